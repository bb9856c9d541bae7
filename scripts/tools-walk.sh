#!/usr/bin/env bash
# The long random walk through the editing tools, under AddressSanitizer and UBSan:
#   scripts/tools-walk.sh [EVENTS] [SEED]     (defaults: 1000000 events, seed 1102)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$here/build" --target core_tests_sanitized
VORLAN_WALK_EVENTS=${1:-1000000} VORLAN_WALK_SEED=${2:-1102} \
  "$here/build/bin/core_tests_sanitized" --gtest_filter='ToolsWalk.*'
