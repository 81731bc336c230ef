// The frame's indexed answers against the walks over the whole unit list, on random fields:
// positions (ties, off-field columns, values that are not numbers), teams, channels, cards that
// ignore attacks, bands and reaches, dying units still listed, dead ones gone from the list and
// freed ones whose handles went stale, from 0 to 1,200 units.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "battle/loop/contact_index.h"
#include "battle/loop/same_position_index.h"
#include "battle/loop/testing/full_scan.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/predicates/testing/target_field.h"
#include "battle/targeting/battle_target_manager.h"
#include "core/content/content_table.h"
#include "data/content/content_source.h"
#include "data/tables/card_tables.h"

namespace ORV::Battle::Logic {
namespace {

// A content source with one table, filled by hand in the test, so that a card can point at a class
// that ignores attacks.
class ClassContent final : public Data::ContentSource {
public:
    void NoteUnknownTag(std::string_view, std::string_view) override {}
    Data::ContentTable<ServerData::CardClasses> Classes;

protected:
    // The table goes out as an untyped pointer, so the id and the type of the member behind it
    // must agree; other tables answer null.
    const void* TableAt(Data::TableId table) override {
        return table == Data::TableId::CardClasses ? &Classes : nullptr;
    }
};

// Compares bits, since the indexed search must give the very float of the walk, not a close one: 0
// and -0 differ here. Two values that are not numbers count as equal whatever their bits.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// A random field with the target manager that serves as the reference. One generator makes all the
// choices, so a seed names a whole run: adding, dropping or moving a draw changes everything drawn
// after it.
struct RandomField {
    explicit RandomField(std::uint32_t seed) : Rand(seed), Factory(Field.Manager), Predicates(Factory),
        Targets(Field.Manager, Predicates, Field.Slots, Field.Context, 0.5f) {
        // The factory and the target manager need each other; the factory is built first and gets
        // its selector only once the manager exists.
        Factory.SetSelector(&Targets);
        auto ignoring = std::make_shared<ServerData::CardClasses>();
        ignoring->Id = 1;
        ignoring->IgnoreAttacks = true;
        Content.Classes.Add(1, ignoring);
        const float distances[] = {0, 0.5f, 1, 1.5f, 3};
        const std::int32_t lines[] = {0, 1, 2, 3, 5, -1};
        // Five distances by six bands give 30 cards, and the ignoring card below makes 31, so
        // about one unit in 31 ignores attacks.
        for (float distance : distances) {
            for (std::int32_t band : lines) Cards.push_back(&Field.Card(ServerData::CardType::Unit, distance, band));
        }
        // The field hands out its default card as const; it is changed here, before any unit is
        // added, to look its class up in Content under id 1.
        auto& ignored = const_cast<ServerData::Cards&>(Field.Card());
        ignored.Storage = &Content;
        ignored._CardClass.Id = 1;
        Cards.push_back(&ignored);
    }

    std::int32_t Int(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(Rand);
    }
    bool Chance(std::int32_t percent) { return Int(0, 99) < percent; }
    // Mostly on a coarse grid, so that ties and equal distances are common.
    float Value(float low, float high) {
        // The checks run in turn: 2 in 100 values are not a number, 1 in 100 of the rest is
        // infinite, 70 in 100 of what then remains lies on the grid, and the others fall anywhere
        // in the range.
        if (Chance(2)) return std::numeric_limits<float>::quiet_NaN();
        if (Chance(1)) return Chance(50) ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        // Between -2 and 18 this picks one of 81 steps, from 0 to 80. Quarters are exact in
        // binary, so two units on the same step have equal floats, not nearly equal ones.
        if (Chance(70)) return low + 0.25f * static_cast<float>(Int(0, static_cast<std::int32_t>((high - low) * 4)));
        return std::uniform_real_distribution<float>(low, high)(Rand);
    }

    void Fill(std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) {
            const Team teams[] = {Team::Blue, Team::Red, Team::Mob};
            // Braced initializers are evaluated from left to right, so the draws come in a fixed
            // order. About 15 units in 100 get 0 hit points or fewer and stay in the list, as
            // dying units do.
            BattleUnit& unit = Field.Add({.Id = i + 1, .Team = teams[Int(0, 2)], .Cell = {Int(0, 7), Int(-1, 6)},
                                          .Y = Value(-2, 18), .Hp = Chance(15) ? Int(-5, 0) : Int(1, 100),
                                          .Card = Cards[static_cast<std::size_t>(Int(0, static_cast<std::int32_t>(Cards.size()) - 1))]});
            const float directions[] = {1, -1, 0, 0.5f};
            unit.LogicDirection.Y = directions[Int(0, 3)];
            unit.NextAttackDistance = Value(-3, 10);
            unit.SamePositionUnitsCount = Int(0, 3);
            for (BattleUnitChannelsE channel : {BattleUnitChannelsE::AttackOwner, BattleUnitChannelsE::AttackReceiver,
                                                BattleUnitChannelsE::TalentReceiver}) {
                if (Chance(10)) unit.AddChannelDisabler(channel, 7);
            }
        }
        // Some leave the list as the dead do; some are freed and their handles go stale.
        std::vector<UnitHandle>& units = Field.Manager.Units;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (Chance(3)) {
                // A unit moved here keeps its place in the arena, so its handle still resolves
                // although the list no longer holds it.
                Field.Manager.DeadUnits.push_back(units[i]);
                units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (Chance(2)) {
                // The handle stays in the list after its unit is freed, so every walk over the
                // list has to cope with a null unit.
                Field.Manager.Get(units[i])->Dispose();
                Field.Manager.Arena.Free(units[i]);
            }
        }
        // A freed slot may be taken again by a new unit.
        for (std::int32_t i = 0; i < count / 20; ++i) {
            // One new unit for every 20: none below 20 units, 2 at 40 and 60 at 1,200. Ids from
            // 5000 stay clear of those given above, which end at 1,200.
            BattleUnit& unit = Field.Add({.Id = 5000 + i, .Team = Team::Red, .Cell = {1, Int(0, 5)}, .Y = Value(0, 16)});
            unit.NextAttackDistance = Value(-3, 10);
        }
    }

    // The next frame: most units move a little, a few change column, fall or open and close.
    void Step() {
        for (UnitHandle handle : Field.Manager.Units) {
            BattleUnit* unit = Field.Manager.Get(handle);
            if (unit == nullptr) continue;
            // Moves are sixteenths, at most 0.1875 either way, and exact like the grid, so units
            // can meet at equal y again while neighbours also change order.
            if (Chance(70)) unit->LogicPosition.Y += 0.0625f * static_cast<float>(Int(-3, 3));
            if (Chance(5)) unit->LogicCoords.Col += Int(-1, 1);
            if (Chance(3)) unit->Hp = Int(-1, 1);
            if (Chance(3)) unit->AddChannelDisabler(BattleUnitChannelsE::AttackReceiver, 8);
            // Rolled apart from the closing above, so a unit can be closed and opened again within
            // one step.
            if (Chance(3)) unit->RemoveChannelDisabler(BattleUnitChannelsE::AttackReceiver, 8);
            if (Chance(50)) unit->NextAttackDistance += 0.0625f * static_cast<float>(Int(-3, 3));
        }
    }

    // Members are built in this order and each takes references to earlier ones: Field before
    // Factory, Factory before Predicates, and Targets after them all. Moving one changes what the
    // constructors get.
    std::mt19937 Rand;
    ClassContent Content;
    Testing::TargetField Field;
    Talents::Predicates::PredicateConditionFactory Factory;
    Talents::Predicates::PredicateManager Predicates;
    BattleTargetManager Targets;
    std::vector<const ServerData::Cards*> Cards;
};

// The seed picks the size by its remainder over these 11: seed 1 gives 1 unit, seed 10 gives 1,200
// and seed 11 an empty field. With 60 seeds each size comes up at least five times.
const std::int32_t Sizes[] = {0, 1, 2, 3, 5, 8, 13, 40, 150, 300, 1200};

// The target manager's own search is the reference. The index must name the same target and the
// same distance to walk, for each unit, on the field as filled and after each of three steps.
TEST(FrameIndexes, AttackSearchesGiveTheWholeListsTargetAndWalk) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        RandomField field(seed);
        field.Fill(Sizes[seed % std::size(Sizes)]);
        AttackIndex index;
        // Later frames rebuild the same index from the order it kept.
        for (std::int32_t frame = 0; frame < 4; ++frame) {
            if (frame > 0) field.Step();
            index.Build(field.Field.Manager);
            for (std::size_t i = 0; i < field.Field.Manager.Units.size(); ++i) {
                const BattleUnit* unit = field.Field.Manager.Get(field.Field.Manager.Units[i]);
                if (unit == nullptr) continue;
                const auto [target, next] = field.Targets.FilterAttack(*unit);
                const auto [indexed, inSight] = index.FilterAttack(field.Targets.Sight(*unit));
                // The index knows only units: when it gives no distance, the walk comes from the
                // castle rule, which the reference applies within its own call.
                const float indexedNext = inSight ? *inSight : field.Targets.CastleNext(*unit);
                ASSERT_EQ(indexed, target) << "seed " << seed << " frame " << frame << " unit " << unit->UniqId;
                ASSERT_TRUE(SameFloat(indexedNext, next)) << "seed " << seed << " frame " << frame << " unit "
                                                          << unit->UniqId << ": " << indexedNext << " != " << next;
            }
        }
    }
}

// A count depends on walks that change during the pass, so the index has to follow each change
// without a new build.
TEST(FrameIndexes, SamePositionCountsFollowTheWalksChangedOnTheWay) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        RandomField field(seed);
        field.Fill(Sizes[seed % std::size(Sizes)]);
        BattleManager& manager = field.Field.Manager;
        SamePositionIndex index;
        for (std::int32_t frame = 0; frame < 4; ++frame) {
            if (frame > 0) field.Step();
            index.Build(manager);
            // As in the state steps: each unit counts, then its own walk changes.
            for (std::size_t i = 0; i < manager.Units.size(); ++i) {
                BattleUnit* unit = manager.Get(manager.Units[i]);
                if (unit == nullptr) continue;
                // The full scan reads the units as they are now, while the index knows only what
                // Build and Update told it, so a change it missed shows up here.
                ASSERT_EQ(index.Count(i, *unit), Testing::FullScanSamePosition(manager, *unit))
                    << "seed " << seed << " frame " << frame << " unit " << unit->UniqId;
                if (field.Chance(60)) unit->NextAttackDistance = field.Value(-3, 10);
                // Update comes after the change and before the next unit counts. It is also called
                // for the units whose walk stayed the same.
                index.Update(i, *unit);
            }
            // In the first pass a unit was counted before the later ones changed; this second pass
            // checks every count against the final walks.
            for (std::size_t i = 0; i < manager.Units.size(); ++i) {
                const BattleUnit* unit = manager.Get(manager.Units[i]);
                if (unit == nullptr) continue;
                ASSERT_EQ(index.Count(i, *unit), Testing::FullScanSamePosition(manager, *unit))
                    << "seed " << seed << " frame " << frame << " unit " << unit->UniqId << " after the walks changed";
            }
        }
    }
}

// One build serves the whole field, because the loop rewrites only contact lists, which the build
// does not read.
TEST(FrameIndexes, ContactListsChangeAsTheWholeListsWalkChangesThem) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        RandomField field(seed);
        field.Fill(Sizes[seed % std::size(Sizes)]);
        BattleManager& manager = field.Field.Manager;
        // Known contacts of earlier frames: listed units, dead ones, stale handles and the unit itself.
        std::vector<UnitHandle> pool = manager.Units;
        pool.insert(pool.end(), manager.DeadUnits.begin(), manager.DeadUnits.end());
        ContactIndex index;
        index.Build(manager);
        std::vector<std::uint32_t> contacts;
        for (std::size_t i = 0; i < manager.Units.size(); ++i) {
            BattleUnit* unit = manager.Get(manager.Units[i]);
            if (unit == nullptr || pool.empty()) continue;
            unit->Collisions.clear();
            for (std::int32_t k = field.Int(0, 6); k > 0; --k) {
                const UnitHandle known = pool[static_cast<std::size_t>(field.Int(0, static_cast<std::int32_t>(pool.size()) - 1))];
                // A handle goes in once at most, as in the lists the update itself leaves;
                // repeated picks are dropped, so a unit may get fewer than the number drawn.
                if (std::find(unit->Collisions.begin(), unit->Collisions.end(), known) == unit->Collisions.end()) {
                    unit->Collisions.push_back(known);
                }
            }
            // An empty handle is planted as a leftover, so either way of updating fails the
            // comparison if it does not clear the old list first.
            unit->NewCollisions = {UnitHandle{}};
            // A reach of -1 touches nobody, and Value adds zero, infinite and not-a-number reaches
            // to the ordinary ones.
            const float reach = field.Chance(3) ? -1.0f : field.Value(0, 4);
            const std::vector<UnitHandle> before = unit->Collisions;
            Testing::FullScanCollisions(manager, i, *unit, reach);
            const std::vector<UnitHandle> collisions = unit->Collisions;
            const std::vector<UnitHandle> fresh = unit->NewCollisions;
            // The full scan has changed the unit, so both lists go back to their earlier state and
            // the index starts from the same input.
            unit->Collisions = before;
            unit->NewCollisions = {UnitHandle{}};
            index.Contacts(i, *unit, reach, contacts);
            index.UpdateCollisions(i, *unit, contacts);
            ASSERT_EQ(unit->Collisions, collisions) << "seed " << seed << " unit " << unit->UniqId;
            ASSERT_EQ(unit->NewCollisions, fresh) << "seed " << seed << " unit " << unit->UniqId;
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Logic
