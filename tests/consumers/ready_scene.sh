#!/usr/bin/env bash
# The ready scene that `vorlan pov --scene` writes beside each kind of export renders as it
# is, and stands its object on the floor: seen from the side without the floor, the object's
# lowest pixel row lies just above y = 0, none below it, and its highest at its height.
#   ready_scene.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"
need povray
# Debian's own interpreter, which the set-up installs, whatever else PATH offers.
interpreter=/usr/bin/python3
need "$interpreter"

# side_check SCENE: renders SCENE's object alone from the side, orthographically, with the
# floor line at a known row, and prints what is wrong with where the object lies.
side_check() {
  local scene=$1 check=side_${1%.pov}
  "$interpreter" - "$scene" "$check.pov" <<'PY' || return 1
import re, sys
text = open(sys.argv[1], newline="").read().replace("\r\n", "\n")
# The stand's box is centred on the lights' target; its floor is at y = 0.
x, y, z = (float(v) for v in re.search(r"point_at <([^,]+), ([^,]+), ([^>]+)>", text).groups())
text = re.sub(r"(?ms)^camera \{.*?^\}\n", "", text)
text = re.sub(r"(?ms)^plane \{.*?^\}\n", "", text)
span = 2.5 * y  # the object's height, 2 y, with room above and below
text += ("global_settings { ambient_light 100 }\nbackground { rgb 0 }\n"
         f"camera {{ orthographic location <{x}, {y}, -1000> direction z "
         f"up <0, {span}, 0> right <{2 * span}, 0, 0> }}\n")
open(sys.argv[2], "w").write(text)
PY
  povray +I"$check.pov" +O"$check.ppm" +FP +W240 +H120 -D Display=off >/dev/null 2>"$check.err" ||
    return 1
  "$interpreter" - "$check.ppm" <<'PY'
import netpbm, sys
width, height, pixels = netpbm.read(sys.argv[1])
rows = [r for r in range(height)
        if any(max(pixels[(r * width + c) * 3:(r * width + c) * 3 + 3]) > 40 for c in range(width))]
if not rows:
    sys.exit("no object in the side view")
# Pixel centres: row r is at y = (height / 2 - r - 0.5) * pixel about the view's centre, the
# floor at a fifth of the view below it and the object's top a fifth above.
floor_row = height * 0.9 - 0.5
top_row = height * 0.1 - 0.5
problems = []
if rows[-1] > floor_row:
    problems.append(f"it sinks: row {rows[-1]} lies below the floor at {floor_row}")
if rows[-1] < floor_row - 2:
    problems.append(f"it floats: its lowest row {rows[-1]} lies above the floor at {floor_row}")
if abs(rows[0] - top_row) > 2:
    problems.append(f"its top row {rows[0]} is not at {top_row}")
if problems:
    sys.exit("; ".join(problems))
PY
}

ready() {
  local name=$1
  shift
  "$vorlan" pov "$@" "$name.inc" --scene >/dev/null 2>"$name.err" ||
    fail "vorlan pov $* $name.inc --scene: $(cat "$name.err")"
  [ -s "$name.pov" ] || fail "no $name.pov beside $name.inc"
  grep -q "#include \"$name.inc\"" "$name.pov" || fail "$name.pov does not include $name.inc"
  render_pov "$name.pov" 160 120
  problem=$(side_check "$name.pov" 2>&1) || fail "$name.pov: ${problem:-the side view failed}"
}

ready vase "$examples/vase.vor"
ready goblet "$examples/goblet.vor" --normalize --sturm
ready ring "$examples/star.vor" --yes
ready star "$examples/star.vor" --primitive prism
ready star_up "$examples/star.vor" --primitive prism --normalize --sweep-height 0.3
ready cone "$examples/star.vor" --primitive prism --normalize --conic-sweep --sweep-height 1.5
ready sor "$docs/sor.vor" --primitive sor --normalize --open

# The scene would replace an export named .pov: nothing is written.
"$vorlan" pov "$examples/vase.vor" whole.pov --scene >/dev/null 2>whole.err &&
  fail "vorlan pov --scene wrote over whole.pov"
[ -e whole.pov ] && fail "a refused export left whole.pov"
finish
