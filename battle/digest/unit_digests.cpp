/*
 * Writes units, players and mobs into the digest as three sections, field by field in a fixed
 * order. The section functions walk the manager's lists, resolve each handle to its unit and pass
 * the live ones to one shared writer, so fight units and mobs have the same layout. The order of
 * the calls is the order of the hash: moving, adding or dropping a field changes the digest, so
 * clients that compare digests must run the same sequence. Push and Pop only name the dump's lines
 * and must stay paired, or later names come out nested wrongly.
 */
#include "battle/digest/unit_digests.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/digest/digest_fields.h"
#include "data/tables/card_talents.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Digest {
namespace {

using Logic::BattleManager;
using Logic::BattleUnit;
using Logic::UnitHandle;

// The handle's own value stays out of the digest: two clients whose handles differ still agree
// when they resolve to units with the same UniqId.
std::int64_t IdOf(const BattleManager& manager, UnitHandle handle) {
    const BattleUnit* unit = manager.Get(handle);
    return unit != nullptr ? unit->UniqId : -1;
}

// A handle whose unit is gone still takes its place in the list as -1, so the count and the
// positions of the others hold.
void Handles(StateDigest& d, const BattleManager& manager, std::string_view name, const std::vector<UnitHandle>& list) {
    d.Count(name, list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        d.Push(name, i);
        d.Int("Id", IdOf(manager, list[i]));
        d.Pop();
    }
}

// Other units are written by id and not by their fields, so two units that target each other cause
// no endless recursion. The caller pushes the element's name first; the fields here are named
// relative to it.
void Unit(StateDigest& d, const BattleManager& manager, const BattleUnit& u) {
    d.Int("UniqId", u.UniqId);
    // A missing card is written as 0 instead of being skipped, so a unit feeds the same number of
    // words up to this point either way. ActiveTalent below follows the same rule.
    d.Int("CardId", u.Card != nullptr ? u.Card->Id : 0);
    d.Int("OwnerId", u.OwnerId);
    d.Int("Team", static_cast<std::int64_t>(u.Team));
    d.Int("OriginalTeam", static_cast<std::int64_t>(u.OriginalTeam));
    d.Int("Source", static_cast<std::int64_t>(u.Source));
    d.Bool("IsStationary", u.IsStationary);
    d.Int("BaseParams.Hp", u.BaseParams.Hp);
    d.Int("BaseParams.Damage", u.BaseParams.Damage);
    d.Float("BaseParams.Speed", u.BaseParams.Speed);
    d.Int("FullHp", u.FullHp());
    d.Int("Hp", u.Hp);
    d.Int("Killer", IdOf(manager, u.Killer));
    d.Float("Speed", u.Speed);
    d.Int("StartWalkingFrame", u.StartWalkingFrame);
    d.Bool("IsRunning", u.IsRunning);
    d.Int("AliveSubunits", u.AliveSubunits);
    d.Int("LastAttackFrame", u.LastAttackFrame);
    d.Int("State", static_cast<std::int64_t>(u.State));
    d.Int("AttackTarget", IdOf(manager, u.AttackTarget));
    d.Int("LastSpawnFrame", u.LastSpawnFrame);
    d.Int("StartBattleCryFrame", u.StartBattleCryFrame);
    d.Int("LastBattleCryFrame", u.LastBattleCryFrame);
    d.Int("StartFightFrame", u.StartFightFrame);
    Handles(d, manager, "TalentTargets", u.TalentTargets);
    d.Int("ActiveTalent", u.ActiveTalent != nullptr ? u.ActiveTalent->Id : 0);
    d.Int("LastTalentFrame", u.LastTalentFrame);
    // Only the second half of each pair, the limit and the timer, is written; the first half is
    // not part of the digest.
    d.Count("TalentCooldowns", u.TalentCooldowns.size());
    for (std::size_t i = 0; i < u.TalentCooldowns.size(); ++i) {
        d.Push("TalentCooldowns", i);
        d.Int("Limit", u.TalentCooldowns[i].second.Limit);
        d.Float("Timer", u.TalentCooldowns[i].second.Timer);
        d.Pop();
    }
    d.Bool("NeedCalcCollision", u.NeedCalcCollision);
    d.Float("CollisionRadius", u.CollisionRadius);
    Handles(d, manager, "Collisions", u.Collisions);
    Handles(d, manager, "NewCollisions", u.NewCollisions);
    d.Bool("IsCharmed", u.IsCharmed);
    DigestCell(d, "LogicCoords", u.LogicCoords);
    DigestCell(d, "LogicTargetCoords", u.LogicTargetCoords);
    DigestVector(d, "LogicPosition", u.LogicPosition);
    DigestVector(d, "LogicDirection", u.LogicDirection);
    // The flag goes before the optional vector and tells the two shapes apart: a set position
    // feeds 1 and then x, y and z, an empty one feeds a single 0.
    d.Bool("HasNextLogicPosition", u.NextLogicPosition.has_value());
    if (u.NextLogicPosition) DigestVector(d, "NextLogicPosition", *u.NextLogicPosition);
    d.Int("SamePositionUnitsCount", u.SamePositionUnitsCount);
    d.Float("NextAttackDistance", u.NextAttackDistance);
    d.Int("LevelIndex", u.LevelIndex);
    d.Int("BuffCount", u.BuffCount);
    d.Int("SummonRoundIndex", u.SummonRoundIndex);
    d.Float("BuffFactor", u.BuffFactor);
    d.Int("StartAttackFrame", u.StartAttackFrame());
    d.Int("ImpactAttackFrame", u.ImpactAttackFrame());
    d.Int("PreImpactAttackFrame", u.PreImpactAttackFrame());
    d.Int("SameVictimAttacksCount", u.SameVictimAttacksCount());
    d.Int("LastVictim", IdOf(manager, u.LastVictim()));
    // Starts at 1, so channel 0 is not written. The bound is a constant, the same for every unit,
    // so no count is needed in front.
    for (std::int32_t channel = 1; channel < Logic::BattleUnitChannelCount; ++channel) {
        d.Push("Disablers", static_cast<std::size_t>(channel));
        d.Int("Count", u.DisablerCount(static_cast<Logic::BattleUnitChannelsE>(channel)));
        d.Pop();
    }
    // The callback captures nothing; the digest and the running index reach it through the void
    // pointer. The struct lives on this stack frame and is used only during the walk.
    struct Numbers {
        StateDigest* Digest;
        std::size_t Index = 0;
    } numbers{&d};
    u.BuffHolder().ForeachBuffNumber(
        [](void* context, std::uint32_t number) {
            auto* n = static_cast<Numbers*>(context);
            n->Digest->Push("Buffs", n->Index++);
            n->Digest->Int("Number", number);
            n->Digest->Pop();
        },
        &numbers);
    // The number of buffs is known only when the walk is over, so this count follows its elements.
    d.Count("BuffsCount", numbers.Index);
    if (d.Full()) {
        d.Bool("IsOpponent", u.IsOpponent);
        d.Bool("IsSelfPlayerUnit", u.IsSelfPlayerUnit);
    }
}

// The Alive flag decides what follows: a live unit's fields, or nothing for a handle that no
// longer resolves. Either way the element keeps its index.
void UnitList(StateDigest& d, const BattleManager& manager, std::string_view name, const std::vector<UnitHandle>& list) {
    d.Count(name, list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        d.Push(name, i);
        const BattleUnit* unit = manager.Get(list[i]);
        d.Bool("Alive", unit != nullptr);
        if (unit != nullptr) Unit(d, manager, *unit);
        d.Pop();
    }
}

}  // namespace

// Both lists share one section, each behind its own count, so a unit that moves from Units to
// DeadUnits changes the section's hash.
void DigestUnits(StateDigest& d, const BattleManager& manager) {
    d.BeginSection("units");
    UnitList(d, manager, "Units", manager.Units);
    UnitList(d, manager, "DeadUnits", manager.DeadUnits);
}

void DigestPlayers(StateDigest& d, const BattleManager& manager) {
    d.BeginSection("players");
    d.Count("Players", manager.Players.size());
    // Players join in the order their ready messages arrive, which differs per client: they
    // are written in seat order.
    std::vector<const Logic::Player*> seated;
    // Borrowed pointers are sorted, so the manager's own order stays as it is.
    for (const auto& player : manager.Players) seated.push_back(player.get());
    // Orders by team, then by CoopOrder: seats (1,0), (0,1), (0,0) are written as (0,0), (0,1),
    // (1,0). Two players equal in both would keep their arrival order, so the pair has to be
    // unique for clients to agree.
    std::stable_sort(seated.begin(), seated.end(), [](const Logic::Player* a, const Logic::Player* b) {
        return std::pair(static_cast<std::int32_t>(a->Team), a->CoopOrder) <
               std::pair(static_cast<std::int32_t>(b->Team), b->CoopOrder);
    });
    for (std::size_t i = 0; i < seated.size(); ++i) {
        const Logic::Player& p = *seated[i];
        // The index is the place in seat order, not in manager.Players; nested lists add to it, as
        // in "players.Players[0].Deck[2].CardId".
        d.Push("Players", i);
        d.Int("PlayerId", p.PlayerId);
        d.Int("Team", static_cast<std::int64_t>(p.Team));
        d.Int("CoopOrder", p.CoopOrder);
        d.Bool("IsBot", p.IsBot);
        d.Int("CastleLevel", p.CastleLevel);
        d.Int("CastleHp", p.CastleHp.Value());
        d.Int("Summons", p.Summons.Value());
        d.Int("NextUniqIndex", p.NextUniqIndex);
        d.Count("Deck", p.Deck.size());
        for (std::size_t k = 0; k < p.Deck.size(); ++k) {
            d.Push("Deck", k);
            d.Int("CardId", p.Deck[k].CardId);
            d.Int("LevelIndex", p.Deck[k].LevelIndex);
            d.Pop();
        }
        d.Count("Shop", p.ShopData.Cards.size());
        for (std::size_t k = 0; k < p.ShopData.Cards.size(); ++k) {
            const auto& card = p.ShopData.Cards[k];
            d.Push("Shop", k);
            d.Int("UniqId", card.UniqId);
            d.Int("CardId", card.CardId);
            d.Int("LevelIndex", card.LevelIndex);
            DigestCell(d, "Coords", card.Coords);
            d.Pop();
        }
        d.Bool("EmitUniqueCards", p.EmitUniqueCards());
        d.Count("EmittedCards", p.EmittedCards().size());
        for (std::size_t k = 0; k < p.EmittedCards().size(); ++k) {
            d.Push("EmittedCards", k);
            d.Int("CardId", p.EmittedCards()[k]);
            d.Pop();
        }
        d.Count("CardWeights", p.CardWeights().size());
        for (std::size_t k = 0; k < p.CardWeights().size(); ++k) {
            d.Push("CardWeights", k);
            d.Int("CardId", p.CardWeights()[k].first);
            d.Float("Weight", p.CardWeights()[k].second);
            d.Pop();
        }
        d.Pop();
    }
}

// The mob lists hold handles too, and these are resolved through the battle manager, which is why
// both managers are passed.
void DigestMobs(StateDigest& d, const BattleManager& manager, const Logic::MobsManager& mobs) {
    d.BeginSection("mobs");
    UnitList(d, manager, "Mobs", mobs.Mobs);
    UnitList(d, manager, "DeadMobs", mobs.DeadMobs);
}

}  // namespace ORV::Battle::Digest
