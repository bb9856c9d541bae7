# Shared by the consumer scripts: the arguments every one gets, a fresh work folder, and
# failing with a message.
set -euo pipefail
vorlan=$1
examples=$2
docs=$3
work=$4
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

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
