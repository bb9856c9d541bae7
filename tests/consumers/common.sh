# Shared by the consumer scripts: the arguments every one gets, a fresh work folder, and
# failing with a message.
set -euo pipefail
vorlan=$1
examples=$2
docs=$3
work=$4
test_scene=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)/test-scene.inc
# The scripts' Python reads pictures through netpbm.py beside them.
export PYTHONPATH
PYTHONPATH=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A consumer that is not installed fails the test: nothing here is optional.
need() {
  command -v "$1" >/dev/null || {
    echo "FAIL: $1 is not installed (scripts/setup.sh installs it)" >&2
    exit 1
  }
}

# render_pov SCENE WIDTH HEIGHT [POVRAY OPTION...] renders SCENE into SCENE's name .png and
# fails on a refusal, a parse error or warning, or no picture.
render_pov() {
  local scene=$1 width=$2 height=$3
  shift 3
  local picture=${scene%.pov}.png
  if ! povray +I"$scene" +O"$picture" +W"$width" +H"$height" -D +A0.0 Display=off "$@" \
    >"$scene.out" 2>"$scene.err"; then
    fail "povray refused $scene: $(grep -i -A2 error "$scene.err" | head -5)"
  fi
  grep -q "Parse Error" "$scene.err" && fail "povray: $(grep "Parse Error" "$scene.err")"
  grep -q "Parse Warning" "$scene.err" &&
    fail "povray warned about $scene: $(grep -A1 "Parse Warning" "$scene.err" | head -4)"
  [ -s "$picture" ] || fail "povray wrote no picture for $scene"
}

# render_test_scene SCENE [POVRAY OPTION...] renders a scene of objects alone with the tests'
# shared settings, camera and light, copied beside it: the folder POV-Ray runs in is one its
# file I/O security (restricted in Debian's povray.conf) always permits.
render_test_scene() {
  local scene=$1
  shift
  cp "$test_scene" .
  render_pov "$scene" 64 48 +HI"$(basename "$test_scene")" "$@"
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
