#pragma once
// A bullet's buffs as the buff applier puts them on: the bullet row's buffs from the owner to
// the target, in a context at the hit point. The battle scene's simulation and the lockstep
// rigs hand it to their bullet managers.

#include <memory>

#include "battle/buffs/buff_applier.h"
#include "battle/buffs/buff_context.h"
#include "battle/bullets/bullet_buffs.h"
#include "data/tables/card_tables.h"

namespace ORV::Battle::Talents::Effects {

class ApplierBulletBuffs final : public Logic::IBulletBuffs {
public:
    explicit ApplierBulletBuffs(IBuffApplier& applier) : _applier(applier) {}
    void ApplyBuffs(const ServerData::CardBullets& bullet, Logic::BattleUnit& owner, Logic::BattleUnit& target,
                    Platform::Math::Vector3 logicPosition) override {
        const auto rows = bullet.Buffs();
        if (rows.empty()) return;
        auto context = std::make_shared<BuffContext>();
        context->LogicPosition = logicPosition;
        _applier.ApplyBuffs(rows, context, &owner, target, nullptr);
    }

private:
    IBuffApplier& _applier;
};

}  // namespace ORV::Battle::Talents::Effects
