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

render_pov vase.pov 160 120
finish
