#!/usr/bin/env bash
# POV-Ray 3.7 parses and renders a scene that includes every kind of POV-Ray export.
#   povray_scene.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"
need povray

export_pov() {
  local out=$1
  shift
  "$vorlan" pov "$@" "$out" >/dev/null 2>"$out.err" || fail "vorlan pov $* $out: $(cat "$out.err")"
  grep -q $'\r$' "$out" || fail "$out has no CR LF line ends"
}
export_pov lathe_normalized.inc "$examples/vase.vor" --normalize
export_pov lathe_sturm.inc "$examples/vase.vor" --normalize --sturm
export_pov lathe_proportional.inc "$examples/goblet.vor" --proportional 2
export_pov closed_lathe.inc "$examples/star.vor" --steps 20
export_pov prism.inc "$examples/star.vor" --primitive prism
export_pov prism_conic.inc "$examples/star.vor" --primitive prism --conic-sweep --sweep-height 0.5 --open --sturm
export_pov prism_triangle.inc "$docs/triangle.vor" --primitive prism --normalize
export_pov sor.inc "$docs/sor.vor" --primitive sor --normalize --open --sturm
export_pov sor_plain.inc "$docs/sor.vor" --primitive sor --normalize
export_pov x.inc "$docs/bulge.vor" --yes
export_pov a.b.inc "$docs/point.vor"
"$vorlan" copy "$examples/vase.vor" >copy_lathe.inc || fail "vorlan copy"
"$vorlan" copy "$examples/star.vor" --prism >copy_prism.inc || fail "vorlan copy --prism"

# The lathe carries the Sturm solver only when asked for it.
grep -q $'^\tsturm\r$' lathe_sturm.inc || fail "lathe_sturm.inc has no sturm line"
grep -q sturm lathe_normalized.inc && fail "lathe_normalized.inc has a sturm line"
without_sturm() { grep -v $'^\tsturm\r$' "$1" | sed 1,3d; }
cmp -s <(without_sturm lathe_sturm.inc) <(without_sturm lathe_normalized.inc) ||
  fail "lathe_sturm.inc differs from lathe_normalized.inc by more than its sturm line"

# The object names the scene expects, made from the file names.
grep -q '^#declare sor_ = ' sor.inc || fail "sor.inc does not declare sor_"
grep -q "^#declare prism_ = " prism.inc || fail "prism.inc does not declare prism_"
grep -q '^#declare x_ = ' x.inc || fail "x.inc does not declare x_"
grep -q '^#declare a_b = ' a.b.inc || fail "a.b.inc does not declare a_b"
grep -q '^#declare untitled = ' copy_lathe.inc || fail "the copy does not declare untitled"

cat >scene.pov <<'POV'
#include "lathe_normalized.inc"
object { lathe_normalized pigment { rgb <1, 0.6, 0.2> } translate <-4, 0, 0> }
#include "lathe_sturm.inc"
object { lathe_sturm pigment { rgb <1, 0.6, 0.2> } translate <-3, 0, 0> }
#include "lathe_proportional.inc"
object { lathe_proportional scale <1, -1, 1> pigment { rgb 1 } translate <-2, 2, 0> }
#include "closed_lathe.inc"
object { closed_lathe scale 0.5 pigment { rgb 1 } translate <4, 2, 0> }
#include "prism.inc"
object { prism_ rotate <-90, 0, 0> scale 0.5 pigment { rgb <0.2, 0.4, 1> } translate <-1, 0, 0> }
#include "prism_conic.inc"
object { prism_conic scale 0.5 pigment { rgb 1 } translate <1, 0, 0> }
#include "prism_triangle.inc"
object { prism_triangle pigment { rgb 1 } translate <3, 0, 2> }
#include "sor.inc"
object { sor_ pigment { rgb <0.3, 1, 0.3> } translate <2, 0, 0> }
#include "sor_plain.inc"
object { sor_plain pigment { rgb 1 } translate <3, 0, 0> }
#include "x.inc"
object { x_ scale 0.001 pigment { rgb 1 } translate <0, 1, 0> }
#include "a.b.inc"
object { a_b pigment { rgb 1 } }
#include "copy_lathe.inc"
object { untitled pigment { rgb 1 } translate <0, 2, 0> }
POV
# The clipboard's prism goes into a scene of its own: both copies are named untitled.
cat >copy_scene.pov <<'POV'
#include "copy_prism.inc"
object { untitled pigment { rgb 1 } }
POV

render_test_scene scene.pov
render_test_scene copy_scene.pov
finish
