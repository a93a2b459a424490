#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing, and says which.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev
  libbullet-dev librecast-dev libglm-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev
  libstb-dev fonts-dejavu-core librsvg2-dev
  libspdlog-dev libfmt-dev libcli11-dev libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-mesa0 libgl1-mesa-dri
  clang libclang-rt-dev  # the fuzz targets (scripts/fuzz.sh): clang's libFuzzer and sanitizers
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing Debian packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "These packages are missing and this is not root and there is no sudo: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
