#!/usr/bin/env bash
# Every mesh format in the program it is for: PrusaSlicer reads each STL and 3MF as one
# manifold part with nothing to repair, standing upright on the bed at the measured height,
# and slices it; admesh reads each STL as one closed part with nothing to repair, assimp loads
# the OBJ and the glTF with the expected counts (its 3MF reader refuses the ZIP64 packages
# lib3mf writes, which the slicer reads), and Khronos' validator finds nothing wrong with the
# glTF.
#   mesh_read.sh VORLAN EXAMPLES DOCS WORK NODE_MODULES [MESH_DIR]
# MESH_DIR, when given, holds the meshes the window wrote, NAME.stl, .obj, .glb and .3mf, each
# set beside NAME.args: the document and options, one a line, that `vorlan measure` takes.
source "$(dirname "$0")/common.sh"
node_modules=$5
extra=${6:-}
need admesh
need assimp
need node
need prusa-slicer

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

# The slicer's own settings stay in the work folder.
slicer=(prusa-slicer --datadir "$work/prusa-slicer" --loglevel 1)

# What `prusa-slicer --info` says of a mesh: nothing but its size, place, facets, volume,
# whether it is manifold and its parts, so that any repair it made (open edges, reversed or
# removed facets) shows as a line more.
check_slicer() {
  local file=$1 measure=$2 report
  report=$("${slicer[@]}" --info "$file" 2>&1) || { fail "prusa-slicer cannot read $file"; return; }
  local unexpected
  unexpected=$(grep -v -E '^\[|^(size|min|max)_[xyz] = |^number_of_facets = |^manifold = |^number_of_parts = |^volume = ' <<<"$report" || true)
  [ -z "$unexpected" ] || fail "$file: prusa-slicer repaired it: $unexpected"
  grep -qx 'manifold = yes' <<<"$report" || fail "$file: prusa-slicer finds it not manifold"
  grep -Eqx 'number_of_parts = +1' <<<"$report" || fail "$file: more than one part"
  local facets size_z min_z
  facets=$(awk -F' = ' '$1 == "number_of_facets" { print $2 }' <<<"$report")
  size_z=$(awk -F' = ' '$1 == "size_z" { print $2 }' <<<"$report")
  min_z=$(awk -F' = ' '$1 == "min_z" { print $2 }' <<<"$report")
  [ "$facets" = "$(measured triangles 2 "$measure")" ] || fail "$file: $facets facets"
  [ "$min_z" = 0.000000 ] || fail "$file: stands at z = $min_z, not on the bed"
  awk -v got="$size_z" -v want="$(measured height 3 "$measure")" 'BEGIN {
        d = got - want; if (d < 0) d = -d; exit !(d <= 1e-5 * want + 1e-6) }' ||
    fail "$file: $size_z mm tall along z, the solid $(measured height 3 "$measure") mm"
  "${slicer[@]}" --export-gcode "$file" --output "$file.gcode" >"$file.slice" 2>&1 &&
    [ -s "$file.gcode" ] || fail "$file: prusa-slicer does not slice it: $(tail -3 "$file.slice")"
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
  for format in stl obj glb 3mf; do
    "$vorlan" mesh "$doc" "$name.$format" "$@" || { fail "vorlan mesh $name.$format"; continue; }
  done
  check_stl "$name.stl" "$name.measure"
  check_slicer "$name.stl" "$name.measure"
  check_slicer "$name.3mf" "$name.measure"
  check_assimp "$name.obj" "$name.measure"
  check_assimp "$name.glb" "$name.measure"
  glbs+=("$name.glb")
}

mesh_all vase "$examples/vase.vor"
mesh_all vase_scaled "$examples/vase.vor" --scale 100
mesh_all goblet "$examples/goblet.vor" --sections 200 --steps 12 --height-mm 150
# Hollowed to print in a slicer's normal mode: still one closed part standing on the bed.
mesh_all vase_hollow "$examples/vase.vor" --wall 1.6 --bottom 2.4
mesh_all star_ring "$examples/star.vor" --sections 7 --steps 1 --width-mm 180
mesh_all star_prism "$examples/star.vor" --prism --scale 25.4
mesh_all triangle_prism "$docs/triangle.vor" --prism --steps 40 --width-mm 60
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
    check_slicer "$base.stl" "$name.measure"
    check_slicer "$base.3mf" "$name.measure"
    check_assimp "$base.obj" "$name.measure"
    check_assimp "$base.glb" "$name.measure"
    glbs+=("$base.glb")
  done
  [ "$found" = 1 ] || fail "the window wrote no meshes into $extra"
fi

node "$(dirname "$0")/gltf_validate.js" "$node_modules" "${glbs[@]}" || fail "gltf-validator"
finish
