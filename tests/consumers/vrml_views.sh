#!/usr/bin/env bash
# The VRML world of every sample and of a seeded table of random open profiles looks in
# view3dscene as the mesh of the same curve does, from one side view under one light: the
# world shows its outside whichever way the profile was drawn, and Flip Normals turns it
# inside out. Runs on a display.
#   vrml_views.sh VORLAN EXAMPLES DOCS WORK VRML_VIEWS
source "$(dirname "$0")/common.sh"
views=$5
need view3dscene
# Both solids sampled and smoothed alike (the mesh keeps a crease where its profile turns by
# more than 45 degrees), so that only their triangles' split tells them apart.
steps=6
sampling=(--steps "$steps" --sections 64)
# The right way out: at most this share of the solid's pixels differ. Inside out: over this.
alike=1
unlike=25

names=()
# export_views NAME WORLD_DOC MESH_DOC: the world of WORLD_DOC, and flipped, and the mesh of
# MESH_DOC, each with its view.
export_views() {
  local name=$1 world_doc=$2 mesh_doc=$3
  for flip in "" --flip-normals; do
    "$vorlan" vrml "$world_doc" "$name$flip.wrl" "${sampling[@]}" --shininess 0 \
      --smoothing-angle 45 --pigment e0e0e0 $flip >/dev/null 2>"$name.err" || {
      fail "vorlan vrml $world_doc: $(cat "$name.err")"
      return
    }
  done
  "$vorlan" mesh "$mesh_doc" "$name.obj" "${sampling[@]}" 2>"$name.err" || {
    fail "vorlan mesh $mesh_doc: $(cat "$name.err")"
    return
  }
  if "$views" worlds "$name.wrl" "$name.obj" &&
    "$views" worlds "$name--flip-normals.wrl" "$name.obj"; then
    names+=("$name")
  else
    fail "$name: no views to picture"
  fi
}

# The rows of a world's cross-section but the first, which the open curve over every piece
# reaches by stepping, on one line.
cross_section() {
  tr -d '\r' <"$1" | sed -n '/crossSection/,/\]/p' | sed '1,2d;$d' | paste -sd' '
}

for doc in "$examples"/*.vor; do
  name=$(basename "$doc" .vor)
  if "$vorlan" info "$doc" | grep -qx "closed 1"; then
    # A closed curve's world sweeps its pieces as an open curve's, without the closing ones:
    # the whole ring is pictured from the open curve over every piece, and the closed curve's
    # own cross-section must run as the part of it that it is.
    "$views" unwrap "$doc" "$name-whole.vor" || fail "cannot unwrap $doc"
    export_views "$name" "$name-whole.vor" "$doc"
    "$vorlan" vrml "$doc" "$name-own.wrl" "${sampling[@]}" >/dev/null 2>&1 ||
      fail "vorlan vrml $doc"
    [[ "$(cross_section "$name.wrl")" == *"$(cross_section "$name-own.wrl")"* ]] ||
      fail "$name: the closed curve's cross-section runs the other way from its ring's"
  else
    export_views "$name" "$doc" "$doc"
  fi
done

mkdir profiles
"$views" profiles profiles 30 "$steps" || fail "vrml_views wrote no profiles"
for doc in profiles/*.vor; do
  export_views "random-$(basename "$doc" .vor)" "$doc" "$doc"
done

# view3dscene keeps its settings and its log, where it tells what it could not read, in the
# home folder: each picture gets one of its own, so that four can be taken at a time. Under
# a loaded machine it now and then fails to reach the display at its start and pictures
# nothing; it is then asked twice more, and what it pictures is checked as ever.
picture() {
  for _ in 1 2 3; do
    HOME=$work/home/$1 view3dscene "$1.x3dv" --screenshot 0 "$1.png" --geometry 256x256 \
      >"$1.out" 2>&1 || true
    [ -s "$1.png" ] && break
  done
  cp "$work/home/$1/.config/view3dscene/view3dscene.log" "$1.log" 2>/dev/null || true
}
for name in "${names[@]}"; do
  for view in "$name.obj" "$name.wrl" "$name--flip-normals.wrl"; do
    [ "$(jobs -rp | wc -l)" -lt 4 ] || wait -n || true
    picture "$view" &
  done
done
wait

pictured() {
  [ -s "$1.png" ] || fail "view3dscene pictured nothing of $1.x3dv: $(tail -3 "$1.out")"
  [ -f "$1.log" ] && ! grep "VRML/X3D" "$1.log" || fail "view3dscene could not read all of $1.x3dv"
}
for name in "${names[@]}"; do
  pictured "$name.obj"
  pictured "$name.wrl"
  pictured "$name--flip-normals.wrl"
  status=0
  share=$("$views" differ "$name.obj.png" "$name.wrl.png" "$alike" 2>&1) || status=$?
  echo "$name: $share"
  [ "$status" = 0 ] || fail "$name: the VRML world does not look like the mesh: $share"
  status=0
  share=$("$views" differ "$name.obj.png" "$name--flip-normals.wrl.png" "$unlike" 2>&1) ||
    status=$?
  echo "$name flipped: $share"
  [ "$status" = 1 ] || fail "$name: flipped, the VRML world still looks like the mesh: $share"
done
finish
