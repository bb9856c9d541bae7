#!/usr/bin/env bash
# Every mesh format in the program it is for: admesh reads each STL as one closed part with
# nothing to repair, assimp loads the OBJ and the glTF with the expected counts, and Khronos'
# validator finds nothing wrong with the glTF.
#   mesh_read.sh VORLAN EXAMPLES DOCS WORK NODE_MODULES [MESH_DIR]
# MESH_DIR, when given, holds the meshes the window wrote, NAME.stl, .obj and .glb, each set
# beside NAME.args: the document and options, one a line, that `vorlan measure` takes.
source "$(dirname "$0")/common.sh"
node_modules=$5
extra=${6:-}
need admesh
need assimp
need node

# The value of a "name exact mesh" or "name count" row of `vorlan measure`.
measured() { awk -v row="$1" -v column="$2" '$1 == row { print $column }' "$3"; }

check_stl() {
  local stl=$1 measure=$2 report
  report=$(admesh "$stl") || { fail "admesh cannot read $stl"; return; }
  local facets parts degenerate fixed backwards disconnected volume
  facets=$(awk -F: '/^Number of facets/ { print $2 + 0 }' <<<"$report")
  parts=$(grep -o 'Number of parts *: *[0-9]*' <<<"$report" | awk '{ print $NF }')
  degenerate=$(awk -F: '/^Degenerate facets/ { print $2 + 0 }' <<<"$report")
  fixed=$(awk -F: '/^Edges fixed/ { print $2 + 0 }' <<<"$report")
  backwards=$(awk -F: '/^Backwards edges/ { print $2 + 0 }' <<<"$report")
  disconnected=$(awk -F: '/^Total disconnected facets/ { print $2 + 0 }' <<<"$report")
  volume=$(grep -o 'Volume *: *[-0-9.e+]*' <<<"$report" | awk '{ print $NF }')
  [ "$facets" = "$(measured triangles 2 "$measure")" ] || fail "$stl: $facets facets"
  [ "$parts" = 1 ] || fail "$stl: $parts parts"
  [ "$degenerate" = 0 ] || fail "$stl: $degenerate degenerate facets"
  [ "$fixed" = 0 ] || fail "$stl: $fixed edges fixed"
  [ "$backwards" = 0 ] || fail "$stl: $backwards backwards edges"
  [ "$disconnected" = 0 ] || fail "$stl: $disconnected disconnected facets"
  # admesh adds up the facets' volumes in single precision, so its figure carries about
  # sqrt(facets) float roundings: the bound is that, and never looser than 1e-6 would need.
  awk -v got="$volume" -v want="$(measured volume 3 "$measure")" -v n="$facets" 'BEGIN {
        bound = 4 * sqrt(n) / 16777216; if (bound < 1e-6) bound = 1e-6
        d = (got - want) / want; if (d < 0) d = -d
        exit !(d <= bound) }' ||
    fail "$stl: admesh's volume $volume, the mesh's $(measured volume 3 "$measure")"
}

check_assimp() {
  local file=$1 measure=$2 report
  report=$(assimp info "$file" 2>&1) || { fail "assimp cannot load $file: $report"; return; }
  local vertices faces
  vertices=$(awk -F: '/^Vertices:/ { print $2 + 0 }' <<<"$report")
  faces=$(awk -F: '/^Faces:/ { print $2 + 0 }' <<<"$report")
  [ "$vertices" = "$(measured vertices 2 "$measure")" ] ||
    fail "$file: assimp finds $vertices vertices, not $(measured vertices 2 "$measure")"
  [ "$faces" = "$(measured triangles 2 "$measure")" ] ||
    fail "$file: assimp finds $faces faces, not $(measured triangles 2 "$measure")"
}

glbs=()
# name document options...
mesh_all() {
  local name=$1 doc=$2
  shift 2
  "$vorlan" measure "$doc" "$@" >"$name.measure" || { fail "vorlan measure $name"; return; }
  for format in stl obj glb; do
    "$vorlan" mesh "$doc" "$name.$format" "$@" || { fail "vorlan mesh $name.$format"; continue; }
  done
  check_stl "$name.stl" "$name.measure"
  check_assimp "$name.obj" "$name.measure"
  check_assimp "$name.glb" "$name.measure"
  glbs+=("$name.glb")
}

mesh_all vase "$examples/vase.vor" --scale 100
mesh_all goblet "$examples/goblet.vor" --sections 200 --steps 12
mesh_all star_ring "$examples/star.vor" --sections 7 --steps 1
mesh_all star_prism "$examples/star.vor" --prism --scale 25.4
mesh_all triangle_prism "$docs/triangle.vor" --prism --steps 40
# Prisms on the snapping grid, where outline points lie on one line.
mesh_all in_line_prism "$docs/in_line.vor" --prism
mesh_all grid_l_prism "$docs/grid_l.vor" --prism --steps 40 --scale 25.4

if [ -n "$extra" ]; then
  found=0
  for args in "$extra"/*.args; do
    [ -f "$args" ] || continue
    found=1
    base=${args%.args}
    name=window_$(basename "$base")
    mapfile -t measure_args <"$args"
    "$vorlan" measure "${measure_args[@]}" >"$name.measure" || fail "vorlan measure ${measure_args[*]}"
    check_stl "$base.stl" "$name.measure"
    check_assimp "$base.obj" "$name.measure"
    check_assimp "$base.glb" "$name.measure"
    glbs+=("$base.glb")
  done
  [ "$found" = 1 ] || fail "the window wrote no meshes into $extra"
fi

node "$(dirname "$0")/gltf_validate.js" "$node_modules" "${glbs[@]}" || fail "gltf-validator"
finish
