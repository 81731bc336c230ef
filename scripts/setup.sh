#!/usr/bin/env bash
# Shared set-up of scripts/test, scripts/run and scripts/bench: installs the Debian packages
# that are missing (only those, quietly) and exposes the build helpers. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache python3 time
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  nlohmann-json3-dev libmuparser-dev libssl-dev zlib1g-dev libcurl4-openssl-dev
  # the benchmarks' comparison of the event hub; no library target links it
  libsigc++-2.0-dev
  libasio-dev libcpp-httplib-dev
  # text metrics and the PNG pictures of screens and battles (optional in CMake)
  libpango1.0-dev libcairo2-dev libpng-dev fonts-dejavu-core fonts-noto-core
  # the networked relay room service and the server its tests start
  nats-server libnats-dev
  # Ed25519 signing and checking of the relay's envelopes, about twice as fast as libcrypto's
  libsodium-dev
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

# What scripts/run builds: everything the README's commands use.
RUN_TARGETS=(client battle_sim content content_check net_peer session_client determinism_probe content_pack battle_sim_packs
             content_check_packs screenshot)

# Compiler caches survive between runs on one machine; a clean clone rebuilds from them.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Room for every configuration CI builds at once, so that one stage's objects don't evict another's.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-16G}"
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

# build_progress DIR [targets...]: a build that shows how far it is: ninja's own status line on a
# terminal, otherwise a line every hundred steps; compiler messages always come through.
build_progress() {
  if [ -t 1 ]; then
    build "$@"
  else
    build "$@" | awk '
      match($0, /^\[[0-9]+\/[0-9]+\]/) {
        split(substr($0, 2, RLENGTH - 2), step, "/")
        if (step[1] > 0 && (step[1] % 100 == 0 || step[1] == step[2])) { printf "build: %d of %d steps\n", step[1], step[2]; fflush() }
        next
      }
      { print; fflush() }'
    return "${PIPESTATUS[0]}"
  fi
}

# run_ctest DIR [ctest args...]
run_ctest() {
  local dir="$1"; shift
  (cd "$ROOT/build/$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 "$@")
}
