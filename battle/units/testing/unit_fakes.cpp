/*
 * Builds cards and units for tests out of plain values. MakeUnitCard turns a setup into a card
 * row, and MakeUnit wires a card to a recording view and a fixed holder, which the unit then owns.
 */
#include "battle/units/testing/unit_fakes.h"

#include "data/content/test_amf.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Testing {

std::shared_ptr<ServerData::Cards> MakeUnitCard(const UnitCardSetup& setup) {
    using ORV::Data::Testing::Obj;
    auto card = std::make_shared<ServerData::Cards>();
    Amf attack = Obj({{"choice", setup.Melee ? "melee" : "bullet"}, {"damage", setup.Damage}});
    if (setup.BulletId != 0) attack["cardBullet"] = setup.BulletId;
    // Runs before the assignments below, so the setup's values have the last word on those fields.
    card->UpdateData(setup.Source, Obj({{"attackType", std::move(attack)}}));
    card->Id = setup.Id;
    card->Hp = setup.Hp;
    card->SubunitsNumber = setup.Subunits;
    card->Speed = setup.Speed;
    card->AttackDelay = setup.AttackDelay;
    card->AttackCooldown = setup.AttackCooldown;
    return card;
}

std::unique_ptr<Logic::BattleUnit> MakeUnit(const ServerData::Cards& card, Logic::IBattleUnitEvents* events,
                                            UnitParts* parts, float animationSeconds) {
    auto view = std::make_unique<RecordingUnitView>();
    auto holder = std::make_unique<FixedModifierHolder>();
    // Taken before the moves below, which leave both smart pointers null.
    if (parts != nullptr) *parts = {view.get(), holder.get()};
    Logic::BattleUnitParts unitParts;
    unitParts.View = std::move(view);
    unitParts.BuffHolder = std::move(holder);
    // The length is captured by value, since the function outlives this call.
    unitParts.Skeleton = [animationSeconds](const ServerData::Cards&, std::string_view) { return animationSeconds; };
    unitParts.Events = events;
    return std::make_unique<Logic::BattleUnit>(card, std::move(unitParts));
}

}  // namespace ORV::Battle::Testing
