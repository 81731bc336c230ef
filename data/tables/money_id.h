#pragma once
// The currency codes the client knows by name, and what the widgets make of them.

#include <cstdint>

#include "ui/binding/state_role.h"

namespace ServerData {

enum class MoneyId : std::int32_t { Unknown = 0, Gems = 1, Gold = 2, Token = 3, Undefined = 2147483647 };

struct MoneyIdExt {
    // The same number, unchecked.
    static MoneyId GetMoneyId(std::int32_t code) { return static_cast<MoneyId>(code); }
    // Gems, Gold and Token have their own state; every other value shows the plain money state.
    static Modules::UI::StateRole GetStateRole(MoneyId moneyId);
};

}  // namespace ServerData
