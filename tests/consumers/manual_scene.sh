#!/usr/bin/env bash
# The POV-Ray scene that the user manual prints is the ready scene that the vase's export
# writes, and renders with it.
#   manual_scene.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"
need povray
manual="$(cd "$(dirname "$0")/../.." && pwd)/doc/manual.md"

awk '/^```pov$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$manual" >manual.pov
[ -s manual.pov ] || fail "the manual has no POV-Ray scene in a \`\`\`pov block"
"$vorlan" pov "$examples/vase.vor" vase.inc --scene >/dev/null 2>vase.err ||
  fail "vorlan pov: $(cat vase.err)"
tr -d '\r' <vase.pov | cmp -s - manual.pov ||
  fail "the manual's scene is not the one vorlan pov --scene writes: $(tr -d '\r' <vase.pov | diff - manual.pov | head -5)"

render_pov vase.pov 160 120
finish
