#!/usr/bin/env bash
# Installs Khronos' glTF validator from npm into the build tree once; without the registry
# it does with a copy installed before, and fails when there is none.
#   install_gltf_validator.sh PREFIX
set -euo pipefail
prefix=$1
[ -f "$prefix/node_modules/gltf-validator/package.json" ] && exit 0
command -v npm >/dev/null || { echo "FAIL: npm is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
npm install --prefix "$prefix" --no-audit --no-fund gltf-validator
