#include "battle/digest/state_digest.h"

#include <functional>

#include <gtest/gtest.h>

#include "battle/digest/battle_digests.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/shared_state.h"

namespace ORV::Battle::Digest {
namespace {

struct World {
    World() : context(Testing::SampleRules(), clock) {
        context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 5));
        state.States.resize(2);
        state.States[1].SquadInfo.resize(1);
    }
    StateDigest Take(DigestScope scope) const {
        StateDigest digest(scope);
        DigestContext(digest, context);
        DigestSharedState(digest, state);
        return digest;
    }
    Testing::ManualBattleClock clock;
    Logic::BattleContext context;
    Payloads::SharedState state;
};

TEST(StateDigestTest, FlippingOneFieldChangesOnlyItsSection) {
    struct Case {
        const char* Name;
        const char* Section;
        std::function<void(World&)> Flip;
    };
    const Case cases[] = {
        {"round frame", "context", [](World& w) { w.context.Round.Frame = 1; }},
        {"round index", "context", [](World& w) { w.context.Round.Index = 1; }},
        {"unit counter", "context", [](World& w) { w.context.GetNextSpawnedUnitId(); }},
        {"rand draw", "context", [](World& w) { w.context.Rand.NextUInt(); }},
        {"squad cell", "shared", [](World& w) { w.state.States[1].SquadInfo[0].Coords = Logic::Coords(1, 1); }},
        {"summons", "shared", [](World& w) { w.state.States[0].LastSummons = 2; }},
        {"history", "shared", [](World& w) { w.state.RoundHistory.push_back(Logic::WinnerType::Nobody); }},
        {"duration", "shared", [](World& w) { w.state.PrepareDuration = -0.0f; }},  // bits, not value
    };
    for (const auto& c : cases) {
        World base;
        World flipped;
        c.Flip(flipped);
        const auto a = base.Take(DigestScope::Shared);
        const auto b = flipped.Take(DigestScope::Shared);
        EXPECT_NE(a.Value(), b.Value()) << c.Name;
        for (const auto& section : a.Sections()) {
            const bool same = section.Hash == b.SectionHash(section.Name);
            EXPECT_EQ(same, section.Name != c.Section) << c.Name << " in " << section.Name;
        }
    }
}

TEST(StateDigestTest, SharedScopeLeavesOutPerClientFields) {
    World base;
    World other;
    other.context.StartRoundFightTime = 5;
    other.context.DropRoundFrames = 2;
    other.state.States[0].NextUniqId = 3;
    other.state.FightTimer = 1;
    other.state.StartFightTime = 9;
    EXPECT_EQ(base.Take(DigestScope::Shared).Value(), other.Take(DigestScope::Shared).Value());
    EXPECT_NE(base.Take(DigestScope::Full).Value(), other.Take(DigestScope::Full).Value());
}

TEST(StateDigestTest, DumpNamesEveryField) {
    World world;
    std::vector<DigestLine> lines;
    StateDigest digest(DigestScope::Shared, &lines);
    DigestSharedState(digest, world.state);
    bool found = false;
    for (const auto& line : lines) found = found || line.Field == "shared.States[1].SquadInfo[0].UniqId";
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace ORV::Battle::Digest
