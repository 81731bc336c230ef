/*
 * Runs the ghost controller through scripted battle steps and compares what recorded views show
 * with short expected texts. A rig joins the mirrored battle, a view source that records and the
 * controller under test. Table cases feed their steps to the rig, then read the ghosts left on
 * screen and how many information windows were opened and closed. A second test broadcasts
 * hand-built records to check the values the window receives.
 */
#include "battle_client/controllers/opponent_squad_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_client/controllers/testing/squad_mirror_rig.h"
#include "data/tables/cards.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

// The initialiser runs for its side effect during static initialisation; nothing reads the value.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Testing::MirrorRig;

// The ghosts' pictures: what stands where, and what faded.
class RecordingGhostViews final : public IGhostViews {
public:
    // A count or fade of -1 means the setter was never called, which differs from the 0 a ghost
    // gets when it is first shown. Setters whose values no test reads are left empty.
    struct View final : IGhostView {
        void SetBuffCount(std::int32_t count) override { BuffCount = count; }
        void SetBuffFactor(float) override {}
        void SetMaxHp(std::int32_t) override {}
        void ShowGhost() override { Ghost = true; }
        void SetMergeLevel(std::int32_t) override {}
        void SetUniqId(std::int32_t id) override { UniqId = id; }
        void SetPosition(Platform::Math::Vector3 position) override { Position = position; }
        void SetSortingOrder(std::int32_t order) override { Order = order; }
        float Y() const override { return Position.Y; }
        void FadeOut(float seconds) override { Faded = seconds; }
        const ServerData::Cards* Card = nullptr;
        std::int32_t BuffCount = -1;
        std::int32_t UniqId = 0;
        std::int32_t Order = 0;
        bool Ghost = false;
        float Faded = -1;
        Platform::Math::Vector3 Position{};
    };
    // The view is shared with the list, so a test can still read it while the ghost holds it. New
    // views go to the end, which fixes the order of the expected texts.
    std::shared_ptr<IGhostView> Take(const ServerData::Cards& card) override {
        auto view = std::make_shared<View>();
        // Keeps the address, not a copy: the card must outlive the view, because its id is read
        // when the text is built.
        view->Card = &card;
        Shown.push_back(view);
        ++Taken;
        return view;
    }
    // Finds the view by pointer identity and keeps the order of the rest, so a released ghost
    // simply drops out of the expected text.
    void Release(std::shared_ptr<IGhostView> view) override {
        std::erase_if(Shown, [&](const std::shared_ptr<View>& shown) { return shown == view; });
    }
    std::vector<std::shared_ptr<View>> Shown;
    std::int32_t Taken = 0;
};

struct GhostRig {
    // The controller is built by its member initialiser before this body runs, so the driver gets
    // a finished object.
    explicit GhostRig(bool mortal) : rig(mortal) { rig.driver.AddTickable(controller); }
    // Taken off the driver before the members are destroyed, otherwise the driver would keep a
    // dead tickable.
    ~GhostRig() { rig.driver.RemoveTickable(controller); }
    // "card@row,col(buffs)" of every ghost on screen, in the order they were shown.
    std::string Shown() const {
        std::string out;
        for (const auto& view : views.Shown) {
            // The cell is worked back from the view's position, so the text also checks where the
            // ghost was placed.
            const auto cell = rig.CellAt(view->Position);
            if (!out.empty()) out += " ";
            // A view that was never told to look like a ghost gets a trailing "!", which no
            // expected text contains, so its case fails.
            out += std::to_string(view->Card->Id) + "@" + std::to_string(cell.Row) + "," + std::to_string(cell.Col) +
                   "(" + std::to_string(view->BuffCount) + ")" + (view->Ghost ? "" : "!");
        }
        return out;
    }
    // The controller holds references to the rig and the views, so it is declared after both and
    // destroyed before them.
    MirrorRig rig;
    RecordingGhostViews views;
    OpponentSquadController controller{OpponentSquadDeps{rig.context, rig.manager, rig.slots, rig.input, MirrorRig::Self,
                                                         [](std::int32_t id) { return id == MirrorRig::Mate; },
                                                         rig.Lookup(), &views, &rig.driver, MirrorRig::LongTap}};
};

// Both window counts default to 0, so a case that leaves them out still proves that no window was
// opened or closed.
struct GhostCase {
    std::string name;
    std::vector<std::string> steps;
    std::string shown;
    std::int32_t opened = 0;
    std::int32_t closed = 0;
    bool mortal = false;
};

// Ghost cells are the opponent's cells mirrored: (row, col) shows at (7 - row, 5 - col).
TEST(OpponentSquadController, GhostsShowTheOpponentsSquadAsItStoodAtTheLastFightStart) {
    // This step stands for the fight start that takes the snapshot. A bare "prep-end" does not:
    // the case that uses it without a fade expects no ghosts.
    const std::string firstFight = "fade 0";
    // In "opp 201:1@1,1" unit 201 of card 1 stands at row 1, column 1, so it is expected as
    // "1@6,4(0)": 7 - 1, 5 - 1 and no buffs. Likewise 0,5 shows at 7,0. The two "dies 202" cases
    // differ only in the mortal flag: with it one ghost remains, without it both do.
    const std::vector<GhostCase> cases = {
        {"none in the first preparation", {"round 0", "opp 201:1@1,1"}, ""},
        {"none before a fight has started", {"round 0", "opp 201:1@1,1", "prep-end", "round 1"}, ""},
        {"mirrored from the second preparation on", {"round 0", "opp 201:1@1,1 202:2@0,5", firstFight, "prep-end", "round 1"},
         "1@6,4(0) 2@7,0(0)"},
        {"as they stood at the fight start, whatever comes later",
         {"round 0", "opp 201:1@1,1", firstFight, "prep-end", "round 1", "opp 201:1@2,2 203:3@3,3"}, "1@6,4(0)"},
        {"the next fight fades them and the next preparation shows that fight's squad",
         {"round 0", "opp 201:1@1,1", firstFight, "prep-end", "round 1", "opp 201:1@2,2", "prep-end", "fade 0.2",
          "frames 12", "round 2"},
         "1@5,3(0)"},
        {"a fading ghost stays until the fade's end",
         {"round 0", "opp 201:1@1,1", firstFight, "prep-end", "round 1", "prep-end", "fade 0.2", "frames 3"}, "1@6,4(0)"},
        {"the buff counts of the ghost formation", {"round 0", "opp 201:4@1,1 202:1@2,1", firstFight, "round 1"},
         "4@6,4(0) 1@5,4(1)"},
        {"own and teammate broadcasts never reach the ghosts",
         {"round 0", "self 101:1@1,1", "mate 301:2@2,2", firstFight, "round 1"}, ""},
        {"an opponent's broadcast keeps the other ghosts",
         {"round 0", "opp 201:1@1,1", "self 101:2@0,0", "mate 301:3@0,1", firstFight, "round 1"}, "1@6,4(0)"},
        {"records repeated, of another owner, off the half or of an unknown card are skipped",
         {"round 0", "opp 201:1@1,1 201:2@2,2 202:3@2,3o7 203:2@6,1 204:99@3,3", firstFight, "round 1"}, "1@6,4(0)"},
        {"ghosts of units that died in a mortal fight are dropped",
         {"round 0", "opp 201:1@1,1 202:2@2,2", firstFight, "dies 202", "round 1"}, "1@6,4(0)", 0, 0, true},
        {"the dead stay in other fights", {"round 0", "opp 201:1@1,1 202:2@2,2", firstFight, "dies 202", "round 1"},
         "1@6,4(0) 2@5,3(0)"},
        {"a long press on a ghost opens its information",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "press 6 4", "hold 6 4 26"}, "1@6,4(0)", 1},
        {"a release after the opening closes it",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "press 6 4", "hold 6 4 26", "release 6 4"}, "1@6,4(0)", 1, 1},
        {"a short tap never opens it, before or after a first opening",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "press 6 4", "release 6 4", "frames 30", "press 6 4",
          "hold 6 4 26", "release 6 4", "press 6 4", "release 6 4", "frames 30"},
         "1@6,4(0)", 1, 1},
        {"sliding off the ghost stops the press",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "press 6 4", "move 5 4", "hold 5 4 26"}, "1@6,4(0)"},
        {"a press on the opponent's own cell finds nothing",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "press 1 1", "hold 1 1 26"}, "1@6,4(0)"},
        {"nothing while waiting for the master",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "master 1", "press 6 4", "hold 6 4 26", "master 0"},
         "1@6,4(0)"},
        {"nothing while unit information is disabled",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "info-off", "press 6 4", "hold 6 4 26"}, "1@6,4(0)"},
        {"nothing after the battle's end",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "finish", "press 6 4", "hold 6 4 26"}, "1@6,4(0)"},
        {"nothing in the fight", {"round 0", "opp 201:1@1,1", firstFight, "round 1", "prep-end", "press 6 4", "hold 6 4 26"},
         "1@6,4(0)"},
        {"the preparation's end closes an open window",
         {"round 0", "opp 201:1@1,1", firstFight, "round 1", "press 6 4", "hold 6 4 26", "prep-end"}, "1@6,4(0)", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Destruction runs in reverse order, so the rig is torn down while this case's context and
        // log capture are still in place.
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        GhostRig ghosts(c.mortal);
        // A refused step ends the whole test at once, since the steps after it would act on a
        // state the case did not mean.
        for (const auto& step : c.steps) ASSERT_TRUE(ghosts.rig.Step(step)) << step;
        EXPECT_EQ(ghosts.Shown(), c.shown);
        EXPECT_EQ(ghosts.rig.opened, c.opened);
        EXPECT_EQ(ghosts.rig.closed, c.closed);
    }
}

// The window's values come from the ghost formation and the broadcast level.
TEST(OpponentSquadController, TheInformationOfAGhostIsItsCellsBuffsAndItsLevel) {
    GhostRig ghosts(false);
    auto& rig = ghosts.rig;
    Payloads::SquadUnitInfo buffer;
    buffer.UniqId = 201;
    buffer.CardUnitId = 4;
    buffer.OwnerId = MirrorRig::Opponent;
    buffer.Coords = Logic::Coords(1, 1);
    // Copied after the owner is set, so both records belong to the opponent and differ in id,
    // card, level and cell.
    Payloads::SquadUnitInfo buffed = buffer;
    buffed.UniqId = 202;
    buffed.CardUnitId = 1;
    buffed.LevelIndex = 3;
    buffed.Coords = Logic::Coords(2, 1);
    rig.Step("round 0");
    // Broadcast by hand because the "opp" steps used above name no level, and the level is one of
    // the values checked.
    rig.Broadcast(MirrorRig::Opponent, {buffer, buffed});
    // The buffed unit stands at 2,1 and so shows at 7 - 2 = 5, 5 - 1 = 4, which is the cell
    // pressed here.
    for (const auto& step : {"fade 0", "round 1", "press 5 4", "hold 5 4 26"}) ASSERT_TRUE(rig.Step(step));
    ASSERT_EQ(rig.opened, 1);
    EXPECT_EQ(rig.lastInfo.Card, rig.CardOf(1));
    EXPECT_EQ(rig.lastInfo.LevelIndex, 3);
    EXPECT_EQ(rig.lastInfo.BuffCount, 1);
    // The factor belongs to the single buff that the card 4 unit gives from the neighbouring cell.
    EXPECT_FLOAT_EQ(rig.lastInfo.BuffFactor, 1.25f);
    // Nearer the own castle draws above.
    ASSERT_EQ(ghosts.views.Shown.size(), 2u);
    // Views are listed in the order they were taken, so the first belongs to the first record of
    // the broadcast.
    EXPECT_EQ(ghosts.views.Shown[0]->UniqId, 201);
    EXPECT_LT(ghosts.views.Shown[0]->Order, rig.slots.SortingOrderAt(0));
}

}  // namespace
}  // namespace ORV::Battle::Controllers
