#!/usr/bin/env bash
# tovrmlx3d reads every kind of VRML export without a complaint, with the cross-section and
# spine point counts the options ask for. tovrmlx3d exits 0 even when it could not parse a
# file, so its standard error is what tells.
#   vrml_read.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"
need tovrmlx3d

# The number of values tovrmlx3d read into a field, one per line in its output.
count_field() {
  awk -v field="$1" '
    $1 == field && $2 == "[" { inside = 1; next }
    inside && /\]/ { if ($0 ~ /[0-9]/) n++; print n; exit }
    inside { n++ }' "$2"
}

check_vrml() {
  local out=$1 sections=$2 spine=$3 name=$4
  shift 4
  if ! "$vorlan" vrml "$@" "$out" >/dev/null 2>"$out.vorlan"; then
    fail "vorlan vrml $* $out: $(cat "$out.vorlan")"
    return
  fi
  tovrmlx3d "$out" >"$out.x3dv" 2>"$out.err" || fail "tovrmlx3d exited with $? on $out"
  [ -s "$out.err" ] && fail "tovrmlx3d complained about $out: $(cat "$out.err")"
  local got_sections got_spine
  got_sections=$(count_field crossSection "$out.x3dv")
  got_spine=$(count_field spine "$out.x3dv")
  [ "$got_sections" = "$sections" ] || fail "$out: $got_sections crossSection points, not $sections"
  [ "$got_spine" = "$spine" ] || fail "$out: $got_spine spine points, not $spine"
  grep -q "^DEF $name Shape" "$out.x3dv" || fail "$out: the reader did not see DEF $name"
  grep -q $'\r$' "$out" || fail "$out has no CR LF line ends"
}

# vase and goblet: 10 nodes, 7 pieces. star: closed, exported by the open rule.
check_vrml vase.wrl 43 17 vase "$examples/vase.vor"
check_vrml goblet.wrl 8 4 goblet "$examples/goblet.vor" --steps 1 --sections 3
check_vrml star.wrl 351 501 star "$examples/star.vor" --steps 50 --sections 500 --flip-normals
check_vrml glass.wrl 43 17 glass "$examples/goblet.vor" --shininess 0 --transparency 0.5 \
  --smoothing-angle 90 --hole-radius 1000 --pigment ff8000 --emissive 102030 --specular 00ff00
check_vrml tiny.wrl 7 17 tiny "$docs/tiny.vor"
check_vrml point.wrl 7 17 point "$docs/point.vor"
check_vrml bulge.wrl 7 17 bulge "$docs/bulge.vor"
check_vrml "1 odd.name.wrl" 7 17 _1_odd_name "$docs/bulge.vor"
check_vrml DEF.wrl 7 17 DEF_ "$docs/tiny.vor"
grep -q "transparency" glass.wrl.x3dv || fail "glass.wrl lost its transparency"
grep -q "shininess" glass.wrl.x3dv && fail "glass.wrl has a shininess at 0"
finish
