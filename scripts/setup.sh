#!/usr/bin/env bash
# Shared set-up of scripts/test, scripts/run and scripts/bench: installs the Debian packages
# that are missing (only those, quietly) and exposes the build helpers. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache python3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  nlohmann-json3-dev libmuparser-dev libssl-dev zlib1g-dev libcurl4-openssl-dev
  # the benchmarks' comparison of the event hub; no library target links it
  libsigc++-2.0-dev
  libasio-dev libcpp-httplib-dev
  # the networked relay room service and the server its tests start
  nats-server libnats-dev
)

# install_missing [extra packages...]
install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Compiler caches survive between runs on one machine; a clean clone rebuilds from them.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# The build folder's absolute path differs between clones; ccache keys on relative paths.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

# configure_build DIR [cmake args...]
configure_build() {
  local dir="$1"; shift
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$ROOT" -B "$ROOT/build/$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}

# build DIR [targets...]
build() {
  local dir="$1"; shift
  if [ $# -gt 0 ]; then
    cmake --build "$ROOT/build/$dir" -j "$JOBS" --target "$@"
  else
    cmake --build "$ROOT/build/$dir" -j "$JOBS"
  fi
}

# run_ctest DIR [ctest args...]
run_ctest() {
  local dir="$1"; shift
  (cd "$ROOT/build/$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 "$@")
}
