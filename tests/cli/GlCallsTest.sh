#!/usr/bin/env bash
# `vorlan gl-calls`: golden call streams for the sample documents, and the refusals of
# settings outside the "3D Object" page's ranges.
set -u
vorlan=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

golden() {
  local expected=$1
  shift
  local actual
  actual=$(mktemp)
  if ! "$vorlan" gl-calls "$@" >"$actual"; then
    fail "gl-calls $* exited $?"
  elif ! diff -u "$here/tests/data/gl-calls/$expected" "$actual"; then
    fail "gl-calls $* differs from $expected"
  fi
  rm -f "$actual"
}

refused() {
  local code=$1 message=$2
  shift 2
  local err status
  err=$("$vorlan" gl-calls "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq "$code" ] || fail "gl-calls $* exited $status, not $code"
  [[ "$err" == *"$message"* ]] || fail "gl-calls $* said '$err', not '$message'"
}

golden goblet-lathe.txt "$here/examples/goblet.vor" --steps 1 --sections 3
golden star-prism.txt "$here/examples/star.vor" --prism --steps 2 --height 1
# A crossing outline: the cap takes every kind of tessellator primitive and new crossing vertices.
golden bowtie-prism.txt "$here/tests/data/bowtie.vor" --prism --steps 2 --flip-normals

# The defaults are a fresh document's: 24 sections of 5 steps.
strips=$("$vorlan" gl-calls "$here/examples/vase.vor" | grep -c '^glBegin GL_QUAD_STRIP$')
[ "$strips" -eq 24 ] || fail "the default lathe has $strips strips, not 24"

refused 1 "Please enter an integer between 3 and 200." "$here/examples/vase.vor" --sections 2
refused 1 "Please enter an integer between 3 and 200." "$here/examples/vase.vor" --sections 201
refused 1 "Please enter an integer between 1 and 40." "$here/examples/vase.vor" --steps 0
refused 1 "Please enter a number between 0.001 and 20." "$here/examples/vase.vor" --height 20.5
refused 1 "only a closed curve has a prism" "$here/examples/goblet.vor" --prism
refused 1 "" "$here/no-such-file.vor"
refused 2 "Please enter an integer." "$here/examples/vase.vor" --steps 2.5
refused 2 "Please enter a number." "$here/examples/vase.vor" --height tall
refused 2 "needs a value" "$here/examples/vase.vor" --sections
refused 2 "unknown option" "$here/examples/vase.vor" --colour
refused 2 "needs a document"

[ "$failures" -eq 0 ]
