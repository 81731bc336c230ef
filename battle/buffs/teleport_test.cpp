// The teleport on round frames: where it lands, when it moves and reopens, what it draws from the
// shared generator, and what a round's end leaves.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "battle/buffs/testing/buff_rows.h"
#include "battle/buffs/testing/field_rig.h"
#include "battle/logic/frames.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/content/test_amf.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Data::Testing::Flag;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using Channel = Logic::BattleUnitChannelsE;
using Logged = SteppedWaiter::Logged;
using Talents::PendingKind;

// The meaning depends on the selection: "Absolute" takes it as a cell of the field, "FromTarget"
// as steps from the target, so Cell(0, 1) sends a unit at (2, 1) to (2, 2).
Amf Cell(int row, int col) { return Obj({{"row", row}, {"col", col}}); }

Amf Teleport(const char* select, std::initializer_list<Amf> cells, bool instantly, double offset = 0) {
    Amf selection = Kind(select);
    // An empty "Absolute" keeps its key with an empty list, while the other selections lose the
    // key. EmptyCellsDoNothingAndDrawNothing thereby covers both forms.
    if (cells.size() > 0 || std::string(select) == "Absolute") selection["cells"] = List(cells);
    return Kind("teleportImpact", {{"selectType", selection}, {"instantly", Flag(instantly)}, {"offset", offset},
                                   {"allyFx", "fx/ally"}});
}

// 12 frames of fade: 0.205 s / 0.016666668 s, floored.
constexpr float TwelveFrames = 0.205f;

// A field with the teleport applied but no frame run yet. The effect acts in the first Step, so a
// test may still change services or read the generator's count between construction and that step.
struct Teleported {
    FieldRig Rig;
    RigUnit Caster;
    RigUnit Target;
    explicit Teleported(Amf element, std::int32_t seed = 7) : Rig(seed) {
        Rig.Buffs.Services.FadeSeconds = [](const Logic::BattleUnit&) { return TwelveFrames; };
        Caster = Rig.Add({.Team = Logic::Team::Blue, .Cell = {0, 1}});
        Target = Rig.Add({.Team = Logic::Team::Blue, .Cell = {2, 1}});
        Rig.Buffs.Content.AddBuff(BuffRow(1, {std::move(element)}, Kind("effectsNotActive")));
        Rig.Buffs.Apply({1}, *Caster.Unit, *Target.Unit);
    }
    // One shut channel is enough to count as closed, so a false result proves that both walking
    // and attacking are allowed.
    bool Closed() const {
        return !Target.Unit->IsChannelAllow(Channel::Walk) || !Target.Unit->IsChannelAllow(Channel::AttackOwner);
    }
};

TEST(Teleport, MovesOnFramePlusNAndReopensOnPlusTwoNHoweverTheFramesRun) {
    // The frame numbers below all rest on N = 12; if the conversion gave another value they would
    // mean nothing, so the test stops here.
    ASSERT_EQ(Logic::SecondsToFrames(TwelveFrames), 12);
    // Bursts of 7 look at the unit only after frames 6, 13, 20, 27 and 34, never on 12 or 24
    // themselves, yet the log must show the same two frames as single steps do.
    for (std::int32_t burst : {1, 7}) {
        Teleported t(Teleport("FromTarget", {Cell(0, 1)}, false));
        std::vector<std::pair<std::int32_t, Logic::Coords>> cells;
        std::vector<std::pair<std::int32_t, bool>> closed;
        // Frames run in bursts, as a client catching up does; what it sees only between bursts.
        while (t.Rig.Frame() < 35) {
            for (std::int32_t i = 0; i < burst; ++i) t.Rig.Step();
            // Frame() is the next frame to run, so the last one that ran is one less.
            cells.emplace_back(t.Rig.Frame() - 1, t.Target.Unit->LogicCoords);
            closed.emplace_back(t.Rig.Frame() - 1, t.Closed());
        }
        // Each entry holds the frame, the kind and whether the action was cancelled. The move
        // falls on 0 + 12 and the reopening on 12 + 12.
        EXPECT_EQ(t.Rig.Waiter.Log, (std::vector<Logged>{{12, PendingKind::TeleportMove, false},
                                                         {24, PendingKind::TeleportReopen, false}}))
            << "bursts of " << burst;
        for (const auto& [frame, cell] : cells) {
            EXPECT_EQ(cell, frame < 12 ? Logic::Coords(2, 1) : Logic::Coords(2, 2)) << "frame " << frame;
        }
        for (const auto& [frame, shut] : closed) EXPECT_EQ(shut, frame < 24) << "frame " << frame;
        const auto& played = t.Target.View->Played;
        EXPECT_NE(std::find(played.begin(), played.end(), "fade out"), played.end());
        EXPECT_NE(std::find(played.begin(), played.end(), "fade in"), played.end());
        // The coordinates the unit heads for must move along with it, from column 1 to 2, or they
        // would still name the column it left.
        EXPECT_EQ(t.Target.Unit->LogicTargetCoords.Col, 2);
    }
}

TEST(Teleport, TheMoveFollowsTheTemplateNotTheView) {
    // The same fight with and without anything drawn: the view's fades never report back, and
    // without template data the move is at once.
    struct Case {
        const char* Name;
        bool Template;
        // Without a fade N is 0, so the move and the reopening both land on frame 0, still in that
        // order.
        std::vector<Logged> Log;
    } cases[] = {
        {"with template data", true, {{12, PendingKind::TeleportMove, false}, {24, PendingKind::TeleportReopen, false}}},
        {"without", false, {{0, PendingKind::TeleportMove, false}, {0, PendingKind::TeleportReopen, false}}},
    };
    for (const auto& c : cases) {
        Teleported t(Teleport("FromTarget", {Cell(0, 1)}, false));
        // Works after construction because the fade length is read only when the effect activates,
        // in the first step.
        if (!c.Template) t.Rig.Buffs.Services.FadeSeconds = nullptr;
        t.Rig.StepTo(30);
        EXPECT_EQ(t.Rig.Waiter.Log, c.Log) << c.Name;
        EXPECT_EQ(t.Target.Unit->LogicCoords, Logic::Coords(2, 2)) << c.Name;
        EXPECT_FALSE(t.Closed()) << c.Name;
    }
}

// The generator is shared by the whole fight, so a draw that one client makes and another does not
// would shift every later random result. Hence the checks on the count and the state as well as on
// the cell.
TEST(Teleport, ClientsWithOneSeedPickTheSameCellAndDrawOnlyAmongSeveral) {
    auto cells = {Cell(5, 0), Cell(6, 3), Cell(7, 5), Cell(8, 2), Cell(4, 4)};
    for (std::int32_t seed : {1, 7, 99}) {
        Teleported blue(Teleport("Absolute", cells, true), seed);
        Teleported red(Teleport("Absolute", cells, true), seed);
        // Counted after the buff is applied and before the frame, so the difference belongs to the
        // teleport's frame.
        const auto before = blue.Rig.Context.Rand.Draws();
        blue.Rig.Step();
        red.Rig.Step();
        EXPECT_EQ(blue.Target.Unit->LogicCoords, red.Target.Unit->LogicCoords) << "seed " << seed;
        EXPECT_EQ(blue.Rig.Context.Rand.Draws(), before + 1) << "one draw for several cells";
        // Equal cells could come from different draws by chance; equal states show that later
        // draws will match too.
        EXPECT_EQ(blue.Rig.Context.Rand.State(), red.Rig.Context.Rand.State());
    }
    Teleported one(Teleport("Absolute", {Cell(6, 3)}, true));
    const auto before = one.Rig.Context.Rand.Draws();
    one.Rig.Step();
    EXPECT_EQ(one.Target.Unit->LogicCoords, Logic::Coords(6, 3));
    EXPECT_EQ(one.Rig.Context.Rand.Draws(), before) << "no draw for one cell";
}

TEST(Teleport, ARoundEndingBeforeTheMoveLeavesTheUnitInPlaceAndOpen) {
    Teleported t(Teleport("FromTarget", {Cell(3, 0)}, false));
    t.Rig.StepTo(5);
    EXPECT_TRUE(t.Closed());
    t.Rig.Waiter.ClearRound();
    // The entry carries frame 6, when the round was cleared, not the 12 the move was waiting for.
    // No reopening is logged, as that is only queued once the move has run; cancelling the move
    // opens the channels itself.
    EXPECT_EQ(t.Rig.Waiter.Log, (std::vector<Logged>{{6, PendingKind::TeleportMove, true}}));
    // Runs past both 12 and 24 to show that nothing of the dropped teleport still fires.
    t.Rig.StepTo(40);
    EXPECT_EQ(t.Target.Unit->LogicCoords, Logic::Coords(2, 1));
    EXPECT_FALSE(t.Closed());
    // Ending between the move and the reopening reopens too.
    Teleported late(Teleport("FromTarget", {Cell(3, 0)}, false));
    // By frame 15 the move of frame 12 is done, 2 + 3 = row 5, and only the reopening for frame 24
    // is left to cancel.
    late.Rig.StepTo(15);
    late.Rig.Waiter.ClearRound();
    EXPECT_EQ(late.Target.Unit->LogicCoords, Logic::Coords(5, 1));
    EXPECT_FALSE(late.Closed());
}

TEST(Teleport, ATargetDyingDuringTheFadeIsNotMovedAndReopensOnThePlusNFrame) {
    Teleported t(Teleport("FromTarget", {Cell(3, 0)}, false));
    t.Rig.StepTo(5);
    t.Target.Unit->Hp = 0;
    t.Rig.StepTo(30);
    // The move action still runs on frame 12, finds the target dead and reopens in that same frame
    // instead of waiting until 24.
    EXPECT_EQ(t.Rig.Waiter.Log, (std::vector<Logged>{{12, PendingKind::TeleportMove, false},
                                                     {12, PendingKind::TeleportReopen, false}}));
    EXPECT_EQ(t.Target.Unit->LogicCoords, Logic::Coords(2, 1));
    EXPECT_FALSE(t.Closed());
}

TEST(Teleport, EmptyCellsDoNothingAndDrawNothing) {
    for (const char* select : {"Absolute", "FromTarget", "FromCaster"}) {
        Teleported t(Teleport(select, {}, false));
        t.Rig.Buffs.Content.Buffs.Find(1);
        const auto before = t.Rig.Context.Rand.Draws();
        t.Rig.StepTo(30);
        EXPECT_EQ(t.Target.Unit->LogicCoords, Logic::Coords(2, 1)) << select;
        EXPECT_FALSE(t.Closed()) << select;
        EXPECT_TRUE(t.Target.View->Fx.empty()) << select;
        // Nothing was ever handed to the waiter, so no channel change or move can follow on a
        // later frame.
        EXPECT_TRUE(t.Rig.Waiter.Log.empty()) << select;
        EXPECT_EQ(t.Rig.Context.Rand.Draws(), before) << select;
    }
}

// The subscription names no rig, so one list hears both teleports. The first goes from column 1 to
// 3 and reports 1; the second changes only the row, 2 to 4, and must stay silent.
TEST(Teleport, AColumnChangeIsRaisedOnceWithThePreviousColumn) {
    std::vector<std::int32_t> previous;
    auto subscription = Modules::Streams::Core::Streams::Subscribe<Logic::UnitChangeColInfo>(
        SyncEvent::UnitChangeCol, [&](const Logic::UnitChangeColInfo& info) { previous.push_back(info.PrevCol); });
    Teleported across(Teleport("FromTarget", {Cell(0, 2)}, true));
    across.Rig.Step();
    Teleported along(Teleport("FromTarget", {Cell(2, 0)}, true));
    along.Rig.Step();
    EXPECT_EQ(previous, (std::vector<std::int32_t>{1}));
}

}  // namespace
