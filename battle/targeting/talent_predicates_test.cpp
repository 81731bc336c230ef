// Predicate conditions as target selection evaluates them, asked on every client of a co-op
// rig: each client marks its own player's units, and every answer must be the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/predicates/testing/predicate_amf.h"
#include "battle/targeting/testing/selection_series.h"
#include "battle/testing/lockstep_rig.h"
#include "battle/units/battle_unit.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/card_buff.h"

namespace ORV::Battle::Logic {
namespace {

using namespace ORV::Data::Testing;
using Testing::SelectionServices;
using PredicateStruct = ServerData::PredicateRecords::PredicateStruct;

using Testing::Condition;
using Testing::PredicateOf;

// The units: the caster (1) and a unit of its own (2) of player 1 (Blue), a Blue teammate's (3,
// player 3), a Red unit (4, player 2), a dead one of the caster's player (5) and a Red unit
// charmed to Blue (6). Card 5 stands for units 2-5.
struct Client {
    // The constructor builds the same six units on every client; selfId changes nothing but the
    // IsSelfPlayerUnit marks. The card pointer is borrowed from the store, so the store has to
    // outlive the client.
    Client(Logic::BattleContext& context, ORV::Data::Storage& store, std::int32_t selfId) : Services(context) {
        const ServerData::Cards* five = store.Cards()->Find(5);
        auto& field = Services.Field;
        // The caster is given no card, so it stays out of every count of card 5.
        field.Add({.Id = 1, .OwnerId = 1});
        field.Add({.Id = 2, .Card = five, .OwnerId = 1});
        field.Add({.Id = 3, .Card = five, .OwnerId = 3});
        field.Add({.Id = 4, .Team = Team::Red, .Card = five, .OwnerId = 2});
        // Zero hit points make this unit dead while it stays in the list. The count rows depend on
        // that: allies with card 5 are units 2, 3 and 5, which gives 3, and adding the Red unit 4
        // gives 4 for All.
        field.Add({.Id = 5, .Hp = 0, .Card = five, .OwnerId = 1});
        // OwnerId and OriginalTeam both point to Red while the current team keeps its default, so
        // a relation check that read either of them would fail the two charmed rows.
        field.Add({.Id = 6, .OwnerId = 2}).OriginalTeam = Team::Red;
        for (const UnitHandle handle : field.Manager.Units) {
            BattleUnit& unit = *field.Manager.Get(handle);
            // This is the one input that differs between clients. Player 1 marks units 1, 2 and 5,
            // player 2 marks 4 and 6, player 3 marks 3, and player 4 marks none.
            unit.IsSelfPlayerUnit = unit.OwnerId == selfId;
        }
        // At takes a zero-based position, so this disables walking on unit 2, the unit that the
        // walk row asks about.
        field.At(1).AddChannelDisabler(BattleUnitChannelsE::Walk, 1);
    }
    // Maps an id to its position, which works only while units are added in id order from 1
    // without gaps.
    BattleUnit& Unit(std::int32_t id) { return Services.Field.At(static_cast<std::size_t>(id - 1)); }
    SelectionServices Services;
};

// Each row has one expected answer for all four clients. A Selfmate check that read
// IsSelfPlayerUnit would hold for unit 2 on client 0 and fail on the others, so the test would
// catch it.
TEST(TalentPredicates, EdgeCasesAnswerAlikeOnEveryClient) {
    ORV::Data::Storage store;
    // Card 6 exists in the table but no unit carries it, which gives the count and parity rows a
    // valid card with zero matches.
    store.AddFileBinary("cards", Rows({Obj({{"id", 5}}), Obj({{"id", 6}})}));
    store.AddFileBinary("buffGroup", Rows({Obj({{"id", 4}})}));
    const Amf all = Obj({{"choice", "All"}});
    struct Row {
        const char* Name;
        Amf Predicate;
        // The unit the predicate is asked about. A value of 5 also makes that unit the caster, so
        // any new row on unit 5 gets the dead caster too.
        std::int32_t Unit;
        bool Holds;
    };
    // Unit 4 is the only enemy, since the charmed unit 6 counts as an ally. That is why HasUnits
    // with count 2 fails here while count 0, which needs one, holds.
    const Row rows[] = {
        {"self whatever its hit points", PredicateOf({Condition("Relative", {{"Value", "Self"}})}), 1, true},
        {"self is identity", PredicateOf({Condition("Relative", {{"Value", "Self"}})}), 2, false},
        {"ally compares the charmed team", PredicateOf({Condition("Relative", {{"Value", "Ally"}})}), 6, true},
        {"enemy not the charmed", PredicateOf({Condition("Relative", {{"Value", "Enemy"}})}), 6, false},
        {"selfmate: the caster's own unit", PredicateOf({Condition("Relative", {{"Value", "Selfmate"}})}), 2, true},
        {"selfmate: not the teammate's", PredicateOf({Condition("Relative", {{"Value", "Selfmate"}})}), 3, false},
        {"teammate: the teammate's unit", PredicateOf({Condition("Relative", {{"Value", "Teammate"}})}), 3, true},
        {"teammate: not the caster's own", PredicateOf({Condition("Relative", {{"Value", "Teammate"}})}), 2, false},
        {"teammate: not an enemy", PredicateOf({Condition("Relative", {{"Value", "Teammate"}})}), 4, false},
        {"count 0 of enemies without any of the card", PredicateOf({Condition("UnitCount", {{"unit", 6}, {"count", 0},
                                                                              {"checkType", "Enemy"}})}),
         1, true},
        {"dead units still listed count", PredicateOf({Condition("UnitCount", {{"unit", 5}, {"count", 3}, {"checkType", "Ally"}})}),
         1, true},
        {"count of all of the card", PredicateOf({Condition("UnitCount", {{"unit", 5}, {"count", 4}, {"checkType", "All"}})}), 1,
         true},
        {"parity without units is even", PredicateOf({Condition("UnitParity", {{"unit", 6}, {"checkType", "All"}})}), 1, true},
        {"count None without units compares 0", PredicateOf({Condition("UnitCount", {{"unit", 6}, {"count", 0}})}), 1, true},
        {"state list empty never holds", PredicateOf({Condition("BattleState", {{"states", List({})}})}), 1, false},
        {"walk enabled fails when disabled", PredicateOf({Condition("Channels", {{"enabled", List({Obj({{"channel", "Walk"}})})}})}),
         2, false},
        {"inverted buff group on no buffs", PredicateOf({Condition("BuffGroup", {{"group", 4}}, true)}), 2, true},
        {"or without conditions", PredicateOf({}, "Or"), 4, true},
        {"has units with count 0 needs one", PredicateOf({Condition("HasUnits", {{"filter", all}, {"count", 0},
                                                                    {"predicates", List({PredicateOf({Condition("Relative", {{"Value", "Enemy"}})})})}})}),
         1, true},
        {"has units counts the dead caster",
         PredicateOf({Condition("HasUnits", {{"filter", Obj({{"choice", "Cells"}, {"cells", List({Obj({{"row", 0}, {"col", 0}})})}})},
                               {"predicates", List({PredicateOf({Condition("Relative", {{"Value", "Self"}})})})}})}),
         5, true},
        {"has units needs all it asks for",
         PredicateOf({Condition("HasUnits", {{"filter", all}, {"count", 2},
                               {"predicates", List({PredicateOf({Condition("Relative", {{"Value", "Enemy"}})})})}})}),
         1, false},
        {"interactor without a context", PredicateOf({Condition("Interactor")}), 2, false},
        {"interactor inverted without a context", PredicateOf({Condition("Interactor", {}, true)}), 2, true},
    };
    // Built once and shared by all clients, in the same order as rows, so one index serves both.
    std::vector<std::shared_ptr<ServerData::Predicate>> predicates;
    for (const Row& row : rows) predicates.push_back(ServerData::Predicate::Create(&store, row.Predicate));

    Testing::LockstepRig rig(4, 99);
    // Every seat gets a fresh set of units on its own context, so nothing done to one client's
    // units carries over to the next.
    for (std::size_t k = 0; k < rig.Size(); ++k) {
        // Seat k is player k + 1: Blue, Red, the Blue teammate, the Red teammate.
        Client client(rig.Context(k), store, static_cast<std::int32_t>(k) + 1);
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const Row& row = rows[i];
            // "has units counts the dead caster" asks with the dead unit as the caster.
            BattleUnit& caster = client.Unit(row.Unit == 5 ? 5 : 1);
            // A failed expectation does not stop the loop, so one run reports every row and client
            // that disagrees. The null argument is passed for all rows, including the two
            // Interactor rows that expect no context.
            EXPECT_EQ(client.Services.Predicates.Check(*predicates[i], client.Unit(row.Unit), caster, nullptr, true),
                      row.Holds)
                << row.Name << " on client " << k;
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Logic
