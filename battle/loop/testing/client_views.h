#pragma once
// The views a headless client may keep, and what it tells their maker about itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/logic/battle_enums.h"
#include "battle/loop/battle_controller.h"
#include "battle/units/unit_view.h"

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Testing {

// The views of one client: what the loop plays, what the units show, and the owner of both.
struct HeadlessViews {
    std::shared_ptr<void> Owner{};
    std::unique_ptr<Logic::ILoopViews> Loop{};
    std::function<std::unique_ptr<Logic::IUnitView>(const ServerData::Cards&)> UnitViews{};
    // Runs the client's work (messages, ticks) inside the views' own client context; absent: as is.
    std::function<void(const std::function<void()>& work)> Enter{};
    // One engine frame of the views at the client's clock time, before its loop tick.
    std::function<void(std::int32_t nowMs)> Frame{};
};

struct HeadlessClientInfo {
    std::size_t Client = 0;
    std::int32_t PlayerId = 0;
    Logic::Team Team = Logic::Team::Blue;
    const Logic::BattleContext* Context = nullptr;
    const Logic::BattleManager* Manager = nullptr;
    // True while the client plays a round again: its views stay silent.
    std::function<bool()> Replaying{};
};

}  // namespace ORV::Battle::Testing
