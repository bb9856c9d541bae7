#!/usr/bin/env bash
# POV-Ray renders every imported object, written out again by the export, to the picture of
# the original: the export's own text of each primitive (read back to the same bytes, or for a
# normalized one to within its rounding) and objects written by hand in every spline type
# (fitted within the import's tolerance).
#   import_render.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"
need povray
cp "$test_scene" .

# picture INC OBJECT: OBJECT of INC rendered near, as INC's name with .ppm.
picture() {
  local inc=$1 object=$2 scene=${1%.inc}
  printf '#include "%s"\nobject { %s pigment { rgb 1 } }\n' "$inc" "$object" >"$scene.pov"
  povray +I"$scene.pov" +O"$scene.ppm" +FP +W160 +H120 -D +A0.0 Display=off Declare=Near=1 \
    +HI"$(basename "$test_scene")" >"$scene.out" 2>"$scene.err" ||
    fail "povray refused $scene.pov: $(grep -i -A2 error "$scene.err" | head -5)"
  grep -q "Parse Warning" "$scene.err" && fail "povray warned about $scene.pov"
  [ -s "$scene.ppm" ] || fail "povray wrote no picture for $scene.pov"
}

# same_picture A B: at most one byte in 200 of the two pictures' pixels differs by more than
# 32, and the object shows at all (the picture is not all background). The pixels are the
# last bytes of the file, after a header with POV-Ray's comments.
same_picture() {
  local total=$((160 * 120 * 3)) differing
  tail -c "$total" "$1" >"$1.pixels"
  tail -c "$total" "$2" >"$2.pixels"
  differing=$({ cmp -l "$1.pixels" "$2.pixels" || true; } | awk '
    function octal(text,  i, n) { n = 0; for (i = 1; i <= length(text); i++) n = n * 8 + substr(text, i, 1); return n }
    { d = octal($2) - octal($3); if (d > 32 || d < -32) n++ } END { print n + 0 }')
  [ "$differing" -le $((total / 200)) ] || fail "$1 and $2 differ in $differing of $total bytes"
  [ "$(tr -d '\000' <"$1.pixels" | wc -c)" -gt $((total / 50)) ] || fail "$1 shows no object"
}

# round_trip NAME ORIGINAL.inc OBJECT [IMPORT OPTION...] -- [POV OPTION...]: imports the
# original, exports it again under the object's name and renders both.
round_trip() {
  local name=$1 original=$2 object=$3
  shift 3
  local import=() pov=()
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do import+=("$1"); shift; done
  [ "$#" -gt 0 ] && shift
  pov=("$@")
  "$vorlan" import "$original" "$name.vor" "${import[@]}" 2>"$name.import.err" ||
    fail "vorlan import $original: $(cat "$name.import.err")"
  "$vorlan" pov "$name.vor" "$name-again.inc" --name "$object" --yes "${pov[@]}" \
    2>"$name.pov.err" || fail "vorlan pov $name.vor: $(cat "$name.pov.err")"
  picture "$original" "$object"
  picture "$name-again.inc" "$object"
  same_picture "${original%.inc}.ppm" "$name-again.ppm"
}

# The export's own text: the proportional ones come back to the same bytes.
"$vorlan" pov "$examples/vase.vor" vase.inc --yes || fail "vorlan pov vase.vor"
"$vorlan" pov "$examples/star.vor" star.inc --primitive prism --sturm || fail "vorlan pov star.vor"
"$vorlan" pov "$docs/sor.vor" turned.inc --primitive sor --normalize --open || fail "vorlan pov sor.vor"
round_trip vase vase.inc vase
round_trip star star.inc star -- --primitive prism --sturm
round_trip turned turned.inc turned -- --primitive sor --normalize --open
cmp -s <(sed 1,3d vase.inc) <(sed 1,3d vase-again.inc) || fail "vase.inc came back changed"
cmp -s <(sed 1,3d star.inc) <(sed 1,3d star-again.inc) || fail "star.inc came back changed"

# Objects as people write them, in every spline type.
cat >hand_linear.inc <<'POV'
// A linear profile, written by hand.
#declare Linear = lathe { linear_spline 5, <0.0, 0.1>, <0.4,0.1> <0.45, .7>,<0.2,0.85>,<0.25 , 0.9> }
POV
cat >hand_quadratic.inc <<'POV'
#declare Quadratic = lathe {
  quadratic_spline 6,
  <0, 0.05>, <0.1, 0.1>, <0.4, 0.2>, <0.35, 0.6>, <0.2, 0.9>, <0.3, 1>
}
POV
cat >hand_bezier.inc <<'POV'
/* Two Bezier pieces that meet. */
#declare Bezier = lathe { bezier_spline 8,
  <0.1, 0.1>, <0.6, 0.1>, <0.0, 0.5>, <0.3, 0.5>,
  <0.3, 0.5>, <0.5, 0.5>, <0.2, 0.9>, <0.25, 0.95> }
POV
cat >hand_cubic.inc <<'POV'
#declare Cubic = lathe { cubic_spline 5, <0,0>, <0.2,0.1>, <0.45,0.4>, <0.15,0.8>, <0.2,1> sturm }
POV
cat >hand_prism.inc <<'POV'
#declare Outline = prism { linear_spline 0, 1, 5, <0.1,0.1>, <0.9,0.1>, <0.7,0.9>, <0.2,0.7>, <0.1,0.1> }
POV
cat >hand_bezier_prism.inc <<'POV'
#declare Drop = prism { bezier_spline 0, 1, 8,
  <0.5,0.1>, <0.9,0.1>, <0.9,0.6>, <0.5,0.9>,  <0.5,0.9>, <0.1,0.6>, <0.1,0.1>, <0.5,0.1> }
POV
round_trip linear hand_linear.inc Linear
round_trip quadratic hand_quadratic.inc Quadratic
round_trip bezier hand_bezier.inc Bezier
round_trip cubic hand_cubic.inc Cubic
round_trip prism hand_prism.inc Outline -- --primitive prism
round_trip bezier_prism hand_bezier_prism.inc Drop -- --primitive prism
finish
