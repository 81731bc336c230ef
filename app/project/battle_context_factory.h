#pragma once
// The project context's factory of battle contexts: a new context over the given rules, on the
// project's battle clock. The battle session makes one per battle.

#include <memory>

#include "battle/logic/battle_context.h"

namespace ORV::Project {

class BattleContextFactory {
public:
    explicit BattleContextFactory(std::shared_ptr<Battle::Logic::IBattleClock> clock) : _clock(std::move(clock)) {}
    std::shared_ptr<Battle::Logic::BattleContext> Create(Battle::Logic::BattleRules rules) const {
        return std::make_shared<Battle::Logic::BattleContext>(std::move(rules), *_clock);
    }

private:
    std::shared_ptr<Battle::Logic::IBattleClock> _clock;
};

}  // namespace ORV::Project
