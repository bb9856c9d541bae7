#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the Debian packages the build needs when they
# are missing, then configures and builds into build/. Quick when nothing changed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev libgl-dev libglu1-mesa-dev
  nlohmann-json3-dev libcgal-dev libgmp-dev libpolyclipping-dev libsvgpp-dev
  libosmesa6-dev libpng-dev
  xvfb xauth xdotool libgl1-mesa-dri
  povray view3dscene locales python3
  admesh assimp-utils nodejs npm desktop-file-utils appstream
  openbox libglib2.0-bin util-linux
  lib3mf-dev lib3mf1 prusa-slicer
  poppler-utils librsvg2-bin
)

# Packages whose command may come from elsewhere: Node.js builds from outside Debian bring
# their own npm, and Debian's npm package then cannot be installed beside them.
declare -A package_commands=([npm]=npm)

missing_packages() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' &&
      continue
    [ -n "${package_commands[$package]:-}" ] && command -v "${package_commands[$package]}" \
      >/dev/null && continue
    missing+=("$package")
  done
  echo "${missing[@]:-}"
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  local apt=(apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      apt=(sudo apt-get)
    else
      echo "These Debian packages are needed: $missing" >&2
      echo "Install them with:  sudo apt-get install $missing" >&2
      exit 1
    fi
  fi
  echo "Installing: $missing"
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends $missing
}

# The libFuzzer build: clang, with the binutils archiver that a fresh machine has (CMake would
# otherwise pick LLVM's where it happens to be installed).
fuzz_configuration=(-DVORLAN_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  -DCMAKE_AR=/usr/bin/ar -DCMAKE_RANLIB=/usr/bin/ranlib)

configure_and_build() {
  local dir=$1
  shift
  if [ ! -f "$here/$dir/build.ninja" ]; then
    cmake -S "$here" -B "$here/$dir" -G Ninja "$@" >/dev/null
  fi
  cmake --build "$here/$dir" --parallel
}

install_packages
