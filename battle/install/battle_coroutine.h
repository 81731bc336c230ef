#pragma once
// The host of the battle's routines that wait across frames (a delayed round step, a view
// that waits for an animation): a component on the battle scene's "BattleCoroutine" object, so
// every routine started on it stops when the battle scene goes.

#include "platform/engine/component.h"

namespace ORV::Battle {

class BattleCoroutine final : public Platform::Engine::ComponentOf<BattleCoroutine> {
public:
    static constexpr const char* ObjectName = "BattleCoroutine";

    // Routines only: no per-frame callbacks of its own.
    BattleCoroutine() : ComponentOf(false) {}
    BattleCoroutine(const BattleCoroutine& other) = default;
};

}  // namespace ORV::Battle
