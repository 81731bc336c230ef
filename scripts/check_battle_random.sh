#!/usr/bin/env bash
# Every client of a battle must draw alike: the simulation may use only the battle's own
# room-seeded generator, or one its caller passes. Fails naming each battle source (tests and
# test helpers aside) that reaches the engine's global generator or the helper library's.
set -euo pipefail
case "${1:-}" in
  -h|--help)
    echo "usage: scripts/check_battle_random.sh [ROOT]"
    echo "Fails naming each battle source that reaches a process-wide generator or the formula service."
    echo "  ROOT        the source tree (default: this script's checkout)"
    echo "  -h, --help  print this help and exit"
    exit 0 ;;
  -*) echo "scripts/check_battle_random.sh: unknown option: $1" >&2; exit 2 ;;
esac
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
pattern='Random::Global|Random::(Range|Value|InitState)\b|\bRnd\(\)|platform/random/random\.h|Shuffle\([^,()]*\)'
if hits=$(grep -rnE "$pattern" "$ROOT/battle" --include='*.h' --include='*.cpp' \
            --exclude='*_test.cpp' --exclude-dir=testing); then
  echo "battle: a process-wide generator in simulation code:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "battle: no process-wide generator"
# The fight evaluates no formula: talent formulas fill screens and are checked once at load in
# data/, so no formula error can reach a frame.
formulas='core/env/formula_manager\.h|muParser|muparser'
if hits=$(grep -rnE "#include.*($formulas)" "$ROOT/battle" --include='*.h' --include='*.cpp'); then
  echo "battle: the formula service is reached from the simulation:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "battle: no formula service"
