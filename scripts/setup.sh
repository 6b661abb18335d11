#!/usr/bin/env bash
# Installs what the build needs (only what is missing) and configures + builds.
# Usage: source scripts/setup.sh [--asan] [--bench]
set -euo pipefail

KVS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KVS_PACKAGES=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
              libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2
              qt6-multimedia-dev pkg-config libxcb1-dev)

kvs_install_missing() {
  local missing=()
  for p in "${KVS_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

kvs_build() {
  local build_dir="$1"; shift
  cmake -S "$KVS_ROOT" -B "$build_dir" "$@" >/dev/null
  cmake --build "$build_dir" -j"${KVS_JOBS:-$(nproc)}"
}
