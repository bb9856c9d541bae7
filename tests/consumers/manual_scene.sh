#!/usr/bin/env bash
# The POV-Ray scene that the user manual prints renders with the vase exported as the manual
# says.
#   manual_scene.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"
need povray
manual="$(cd "$(dirname "$0")/../.." && pwd)/doc/manual.md"

awk '/^```pov$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$manual" >vase.pov
[ -s vase.pov ] || fail "the manual has no POV-Ray scene in a \`\`\`pov block"
grep -q '#include "vase.inc"' vase.pov || fail "the manual's scene does not include vase.inc"
"$vorlan" pov "$examples/vase.vor" vase.inc >/dev/null 2>vase.err || fail "vorlan pov: $(cat vase.err)"

if ! povray +Ivase.pov +Ovase.png +W160 +H120 -D +A0.0 Display=off >povray.out 2>povray.err; then
  fail "povray refused the manual's scene: $(grep -i -A2 error povray.err | head -5)"
fi
grep -q "Parse Error" povray.err && fail "povray: $(grep "Parse Error" povray.err)"
grep -q "Parse Warning" povray.err && fail "povray warned about the manual's scene: $(grep -A1 "Warning" povray.err | head -4)"
[ -s vase.png ] || fail "povray wrote no picture of the manual's scene"
finish
