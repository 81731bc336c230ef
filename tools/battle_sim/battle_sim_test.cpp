// battle_sim on the sample and talents packs: the command line, the squads file, a pinned
// battle, the session's clients computing the same frames whichever side is the master's, and a
// look at the field that changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

#include "battle/loop/testing/field_watch.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/testing/session_rig.h"
#include "battle_client/testing/rig_content.h"
#include "tools/battle_sim/sim_run.h"

namespace Tools::BattleSim {
namespace {

// Runs the parsers and whole battles inside the test process and compares exact strings, so the
// wording of an error or an output line is part of what is checked. The RunSim tests mostly start
// from DuelArgs and change a few fields, then look at the exit code, the lines and the errors. The
// session tests skip RunSim: they load a pack, parse a squads file and drive a SessionRig, which
// lets them compare the digests client by client. The touch tests go one step further and compare
// a battle placed by a script with the same battle read from a squads file.
const std::filesystem::path Assets = CB_ASSETS_DIR;
// parent_path() drops the last path component, so CB_ASSETS_DIR must come without a trailing
// slash: "/a/assets" gives "/a", but "/a/assets/" would give "/a/assets" and the battles would not
// be found.
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

// Returns a fresh copy, so a test may change its fields freely. Every is left at its default of
// 600 frames, and the frame numbers in the pinned duel depend on that default and on seed 1.
SimArgs DuelArgs() {
    SimArgs args;
    args.Content = Assets / "Storage/en";
    args.Squads = Battles / "duel.json";
    args.Seed = 1;
    return args;
}

// ParseArgs reports through its return value: an empty string means the line was accepted,
// "--help" means that help was asked for, and other text is the error.
TEST(BattleSimArgs, RefusesBadLines) {
    struct Case {
        std::vector<std::string> Line;
        std::string Error;
    };
    // An option name is not taken as a value, so "--content --seed" lacks a value, while "-5" does
    // count as one and is then refused by the count check. A flag takes no value in either form:
    // "--views 1" leaves 1 as a stray argument, and "--views=1" is refused by name. Reading goes
    // left to right, so --help ends it before the unknown option behind it. The seed 99999999999
    // has only digits but is far above 2147483647, the largest 32-bit value.
    const std::vector<Case> cases = {
        {{"--content", "c", "--squads", "s"}, "--content, --seed and --squads are required"},
        {{"--content", "c", "--seed", "x1", "--squads", "s"}, "--seed: not a number: x1"},
        {{"--content", "c", "--seed", "1", "--squads", "s", "--every", "-5"}, "--every: not a count: -5"},
        {{"--content", "c", "--seed", "1", "--squads", "s", "--dump-frame"}, "--dump-frame needs a value"},
        {{"--content", "c", "--seed", "1", "--squads", "s", "--view", "1"}, "unknown option: --view"},
        {{"--content", "c", "--seed", "1", "--squads", "s", "--views", "1"}, "unexpected argument: 1"},
        {{"--content", "--seed", "1", "--squads", "s"}, "--content needs a value"},
        {{"--frobnicate"}, "unknown option: --frobnicate"},
        {{"--content", "c", "--seed", "1", "--squads", "s", "-h"}, "--help"},
        {{"--help", "--frobnicate"}, "--help"},
        {{"--content", "c", "--seed", "1", "--squads", "s", "--views=1"}, "--views takes no value"},
        {{"--content", "c", "--seed", "99999999999", "--squads", "s"}, "--seed: not a number: 99999999999"},
    };
    for (const Case& c : cases) {
        // A new SimArgs for each line keeps values parsed from one case from filling in what the
        // next one lacks.
        SimArgs args;
        EXPECT_EQ(ParseArgs(c.Line, args), c.Error);
    }
    SimArgs args;
    // The accepted edge values: a seed may be negative, --every may be 0, and the options may come
    // in another order than in the table above.
    EXPECT_EQ(ParseArgs({"--seed", "-3", "--content", "c", "--squads", "s", "--every", "0", "--dump-frame", "7"}, args),
              "");
    EXPECT_EQ(args.Seed, -3);
    EXPECT_EQ(args.Every, 0);
    EXPECT_EQ(args.DumpFrame, 7);
    EXPECT_FALSE(args.Views);
    // A second, untouched SimArgs, so that Views can only be true because this line set it.
    SimArgs drawn;
    EXPECT_EQ(ParseArgs({"--views", "--content", "c", "--seed", "1", "--squads", "s"}, drawn), "");
    EXPECT_TRUE(drawn.Views);
}

// A fault is named by its path in the JSON, counted from 0: seats[0].rounds[0][1] is the second
// unit of the first seat's first round. Each text holds one intended fault, so the expected
// message does not hang on which of several checks runs first.
TEST(BattleSimSquads, NamesTheFirstFault) {
    // A valid Red seat that fills the second place, which leaves the fault to the seat written
    // before it. The "taken twice" cases rely on its player 2 and its team Red.
    const std::string seat2 = R"({"player": 2, "team": "Red", "rounds": []})";
    struct Case {
        std::string Text;
        std::string Error;
    };
    const std::string unit = R"({"card": 1, "cell": [0, 0]})";
    // One unit to start with and 999 more from the loop make 1000, the smallest count over the
    // limit of 999.
    std::string manyUnits = unit;
    for (int i = 0; i < 999; ++i) manyUnits += ", " + unit;
    // The 32000 brackets are balanced, so the text is refused for its depth and not as broken
    // JSON. Player 2147483647 still fits 32 bits, which shows that the limit of 2147482 is a check
    // of its own. When two seats clash, the later one is blamed: player 2 in both gives
    // seats[1].player, and Red in both gives seats[1] with no field name.
    const std::vector<Case> cases = {
        {"{", "squads: not JSON"},
        {R"({"mode": "duel", "seats": )" + std::string(32000, '[') + std::string(32000, ']') + "}",
         "squads: JSON nested deeper than 256 levels"},
        {R"({"mode": "duel", "seats": [{"player": 2147483647, "team": "Blue", "rounds": []}, )" + seat2 + "]}",
         "seats[0].player: above 2147482"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "rounds": [[)" + manyUnits + "]]}, " + seat2 + "]}",
         "seats[0].rounds[0]: more than 999 units"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "rounds": [[{"card": 1, "level": -1, "cell": [0, 0]}]]}, )" +
             seat2 + "]}",
         "seats[0].rounds[0][0].level: negative"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "rounds": [[{"card": 1, "cell": [0, 0], "uniq": 0}]]}, )" +
             seat2 + "]}",
         "seats[0].rounds[0][0].uniq: not a positive id"},
        {"[]", "squads: not an object"},
        {R"({"seats": []})", "squads.mode: missing"},
        {R"({"mode": "trio", "seats": []})", "squads.mode: neither \"duel\" nor \"coop\""},
        {R"({"mode": "duel", "seats": [)" + seat2 + "]}", "squads.seats: a duel has 2 seats"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Green", "rounds": []}, )" + seat2 + "]}",
         "seats[0].team: neither \"Blue\" nor \"Red\""},
        {R"({"mode": "duel", "seats": [{"player": 0, "team": "Blue", "rounds": []}, )" + seat2 + "]}",
         "seats[0].player: not a positive id"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "rounds": [[{"card": "a", "cell": [0, 0]}]]}, )" +
             seat2 + "]}",
         "seats[0].rounds[0][0].card: not an integer"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "rounds": [[{"card": 1, "cell": [0]}]]}, )" +
             seat2 + "]}",
         "seats[0].rounds[0][0].cell: not [row, col]"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "rounds": [[{"card": 1}]]}, )" + seat2 + "]}",
         "seats[0].rounds[0][0].cell: missing"},
        {R"({"mode": "duel", "seats": [{"player": 2, "team": "Blue", "rounds": []}, )" + seat2 + "]}",
         "seats[1].player: taken twice"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Red", "rounds": []}, )" + seat2 + "]}",
         "seats[1]: seat taken twice"},
        {R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "order": 2, "rounds": []}, )" + seat2 + "]}",
         "seats[0].order: not 0 or 1"},
    };
    for (const Case& c : cases) {
        // ParseSquads throws std::invalid_argument on a fault. If it returns instead, ADD_FAILURE
        // marks the case and the loop still goes on to the next one. An exception of another type
        // is not caught here and fails the test.
        try {
            ORV::Battle::Testing::ParseSquads(c.Text);
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.Error);
        }
    }
}

// Input the fight would only drop or misread ends the run with the place of the fault, on the
// error lines, before anything is played.
TEST(BattleSim, ABadInputEndsWithItsReason) {
    // The process id keeps test processes that run side by side out of each other's files, which
    // matters because the folder is removed at the end.
    const auto folder = std::filesystem::temp_directory_path() / ("battle_sim_bad_input_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of its statement, and the
    // file is complete before its path is returned.
    auto write = [&folder](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    };
    // Red comes first in these files and Blue second, so the errors say seats[1]: the index is the
    // place in the file, not the team.
    const std::string red = R"({"player": 2, "team": "Red", "rounds": [[{"card": 1, "cell": [0, 0]}]]})";
    struct Case {
        std::filesystem::path Squads;
        std::filesystem::path Reply;
        std::string Error;
    };
    // The write calls run while this list is built, so the files exist before the first battle is
    // tried. The faults here need more than the squads parser: a card or bot is looked up in the
    // content, and a cell is held against the field, where 8 rows give a half of rows 0..3. The id
    // 400 lies within 400..499, so only its second use in the round is at fault. An empty second
    // path means a run with no reply.
    const std::vector<Case> cases = {
        {Battles / "missing.json", {}, "battle_sim: cannot read " + (Battles / "missing.json").string()},
        {folder, {}, "battle_sim: " + folder.string() + ": a folder, not a file"},
        {write("card.json", R"({"mode": "duel", "seats": [)" + red +
                                R"(, {"player": 1, "team": "Blue", "rounds": [[{"card": 1, "cell": [0, 0]}, {"card": 99999, "cell": [1, 1]}]]}]})"),
         {},
         "battle_sim: seats[1].rounds[0][1].card: no card 99999 in the content"},
        {write("cell.json", R"({"mode": "duel", "seats": [)" + red +
                                R"(, {"player": 1, "team": "Blue", "rounds": [[{"card": 1, "cell": [30, 1]}]]}]})"),
         {},
         "battle_sim: seats[1].rounds[0][0].cell: [30, 1] is outside the 5 x 8 field's own half (rows 0..3, columns 0..4)"},
        {write("uniq.json", R"({"mode": "duel", "seats": [)" + red +
                                R"(, {"player": 1, "team": "Blue", "rounds": [[{"card": 1, "cell": [0, 0], "uniq": 600}]]}]})"),
         {},
         "battle_sim: seats[1].rounds[0][0].uniq: 600 is none of the seat's unique ids (400..499)"},
        {write("twice.json", R"({"mode": "duel", "seats": [)" + red +
                                 R"(, {"player": 1, "team": "Blue", "rounds": [[{"card": 1, "cell": [0, 0], "uniq": 400}, {"card": 2, "cell": [1, 0], "uniq": 400}]]}]})"),
         {},
         "battle_sim: seats[1].rounds[0][1].uniq: 400 twice in the round"},
        {write("bot.json", R"({"mode": "duel", "seats": [)" + red + R"(, {"player": 1, "team": "Blue", "bot": 777}]})"), {},
         "battle_sim: seats[1].bot: no bot 777 in the content"},
        {Battles / "duel.json", write("reply.json", R"({"ev": [{"ec": "other"}]})"),
         "battle_sim: --reply " + (folder / "reply.json").string() +
             R"(: no {"ec": "fightResult", "data": {...}} event in its "ev" list)"},
        {Battles / "duel.json", write("text.json", "{\"ev\": ["), "battle_sim: --reply " + (folder / "text.json").string() + ": not JSON"},
    };
    for (const Case& c : cases) {
        SimArgs args = DuelArgs();
        args.Squads = c.Squads;
        args.Reply = c.Reply;
        const auto output = RunSim(args);
        EXPECT_EQ(output.Code, 2) << c.Error;
        EXPECT_TRUE(output.Lines.empty()) << c.Error;
        // ASSERT and not EXPECT, because the next line reads Errors[0].
        ASSERT_EQ(output.Errors.size(), 1u) << c.Error;
        EXPECT_EQ(output.Errors[0], c.Error);
    }
    std::filesystem::remove_all(folder);
}

// The sample duel, pinned. Change these lines only on purpose, with the reason in the commit.
TEST(BattleSim, TheSampleDuelIsPinned) {
    const auto output = RunSim(DuelArgs());
    // The digest frames follow from the round lengths at a step of 600: round 0 ends at frame 2146
    // and so prints 0, 600, 1200 and 1800, round 1 ends at 852 and prints 0 and 600, and the
    // rounds that end at 172 print frame 0 alone. Red takes three of the five rounds, which agrees
    // with the last line.
    const std::vector<std::string> expected = {
        "round 0 frame 0 digest ef9b20bdfc02b4e5",
        "round 0 frame 600 digest fdf70dde992ff9a2",
        "round 0 frame 1200 digest 36d9251c0655988e",
        "round 0 frame 1800 digest 01699f0c4c11a593",
        "round 0 end digest 4720a521ab5d925b",
        "round 0 winner Blue by castle last frame 2146 castles Blue 771 Red 0",
        "round 1 frame 0 digest 289fa2c7e9899128",
        "round 1 frame 600 digest 94069ee4199c2fc8",
        "round 1 end digest 09d9c2d688e0bbc7",
        "round 1 winner Blue by castle last frame 852 castles Blue 620 Red 0",
        "round 2 frame 0 digest 4d1c0fa6f9ebecb4",
        "round 2 end digest 7db1d89fa6f10cb6",
        "round 2 winner Red by castle last frame 172 castles Blue 0 Red 1500",
        "round 3 frame 0 digest e47cdb53a0d2868e",
        "round 3 end digest b5554adfad592363",
        "round 3 winner Red by castle last frame 172 castles Blue 0 Red 1750",
        "round 4 frame 0 digest 0ddad71f2c024da8",
        "round 4 end digest 16271d4c563588ff",
        "round 4 winner Red by castle last frame 172 castles Blue 0 Red 1992",
        "battle winner Red",
    };
    EXPECT_EQ(output.Code, 0);
    EXPECT_EQ(output.Lines, expected);
    // A second run in the same process must give the same lines, so no state may carry over from
    // one battle to the next.
    EXPECT_EQ(RunSim(DuelArgs()).Lines, output.Lines);
}

// Every client drawing and hearing the battle prints the same lines.
TEST(BattleSim, ViewsChangeNoLine) {
    SimArgs args = DuelArgs();
    const auto plain = RunSim(args);
    args.Views = true;
    const auto drawn = RunSim(args);
    EXPECT_EQ(drawn.Code, 0);
    EXPECT_EQ(drawn.Lines, plain.Lines);
}

TEST(BattleSim, ADumpNamesTheFields) {
    SimArgs args = DuelArgs();
    // Turns the periodic digests off; the dump has its own frame setting and does not need them.
    // Frame 30 is reached in every round of this duel, whose shortest rounds last until frame 172.
    args.Every = 0;
    args.DumpFrame = 30;
    const auto output = RunSim(args);
    std::size_t dumped = 0;
    // rfind with position 0 can match only at the start of the line, so this is a "starts with"
    // test. The other tests here use the same form.
    for (const auto& line : output.Lines) dumped += line.rfind("dump units.", 0) == 0 ? 1 : 0;
    EXPECT_GT(dumped, 10u);
}

namespace Rig = ORV::Battle::Controllers::Testing;

// The sample and talents battles with either side first (the master's): every client digests as
// the master on every frame, and the gates refuse nothing.
TEST(BattleSimSession, ClientsAgreeWhicheverSideIsTheMasters) {
    struct Case {
        const char* File;
        bool Talents;
        bool RedFirst;
    };
    // The duels run in both orders, the co-op files only in the order they are written.
    const std::vector<Case> cases = {
        {"duel.json", false, false},          {"duel.json", false, true},          {"coop.json", false, false},
        {"talents_duel.json", true, false},   {"talents_duel.json", true, true},   {"talents_coop.json", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.File) + (c.RedFirst ? " red first" : " blue first"));
        ORV::Battle::Testing::SimPack pack;
        ORV::Battle::Testing::LoadSimPack(c.Talents ? std::filesystem::path(CB_TALENTS_PACK) : Assets / "Storage/en",
                                          Assets / "Content/Facts", pack);
        auto input = ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(Battles / c.File));
        // Swaps whole seats, so player, team and rounds stay together and only the order changes.
        // It has to happen before RigOf builds the options from the input.
        if (c.RedFirst) std::swap(input.Seats[0], input.Seats[1]);
        const auto options = ORV::Battle::Controllers::Testing::RigOf(pack, input, 7);
        Rig::SessionRig rig(options);
        // Results are read only after Run has returned true; a false one ends the test here.
        ASSERT_TRUE(rig.Run(3600.0));
        const auto results = rig.Results();
        // Difference returns an empty string when the clients agree, so a failure prints the text
        // of the mismatch.
        EXPECT_EQ(Rig::SessionRig::Difference(options, results), "");
        for (std::size_t k = 0; k < results.size(); ++k) {
            EXPECT_EQ(results[k].Refused, 0u) << "client " << k;
            ASSERT_FALSE(results[k].Rounds.empty());
            // Units fought: more than a round's start digest and its end one.
            EXPECT_GT(results[k].Rounds[0].Digests.size(), 2u);
        }
    }
}

TEST(BattleSimSession, AWatchSeesTheCastlesAndTheLiveBulletsAndChangesNoDigest) {
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(Assets / "Storage/en", Assets / "Content/Facts", pack);
    const auto input = ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(Battles / "duel.json"));
    auto options = ORV::Battle::Controllers::Testing::RigOf(pack, input, 1);
    // Declared outside the block so that it outlives the first rig, which is gone before the
    // watched one is built. Both rigs get the same options apart from Watch, so a changed digest
    // can only come from watching.
    std::vector<Rig::RigClientResult> reference;
    {
        Rig::SessionRig rig(options);
        ASSERT_TRUE(rig.Run(3600.0));
        reference = rig.Results();
    }
    ORV::Battle::Testing::FieldWatch watch;
    // The callback holds watch by reference, so watch must outlive the rig that calls it. Declared
    // before that rig, it is destroyed after it.
    options.Watch = [&watch](std::size_t client, std::int32_t round, std::int32_t frame,
                             const ORV::Battle::Logic::FieldSnapshot& field) { watch.See(client, round, frame, field); };
    Rig::SessionRig rig(options);
    ASSERT_TRUE(rig.Run(3600.0));
    const auto results = rig.Results();
    ASSERT_EQ(results[0].Rounds.size(), reference[0].Rounds.size());
    // These size checks come first because the loop below uses one index r for the watch, the
    // results and the reference.
    ASSERT_EQ(watch.Rounds.size(), results[0].Rounds.size());
    EXPECT_EQ(watch.Blind, 0u);
    for (std::size_t r = 0; r < watch.Rounds.size(); ++r) {
        SCOPED_TRACE(r);
        for (std::size_t k = 0; k < results.size(); ++k) {
            EXPECT_EQ(results[k].Rounds[r].Digests, reference[k].Rounds[r].Digests) << "client " << k;
        }
        EXPECT_GT(watch.Rounds[r].FirstBlue, 0) << "a round starts with a standing castle";
        // What the look saw lies between the round's start and its end.
        EXPECT_GE(watch.Rounds[r].LowestBlue, results[0].Rounds[r].BlueCastle);
        // Not an equality: the last look may come before the final blow, so a castle that ends at
        // 0 may last have been seen standing.
        EXPECT_GE(watch.Rounds[r].LowestRed, results[0].Rounds[r].RedCastle);
    }
    // Without this the test could pass on a watch that never saw a bullet in flight.
    EXPECT_GT(watch.Bullets, 0u) << "the duel's shooters fire";
}

}  // namespace
}  // namespace Tools::BattleSim

namespace Tools::BattleSim {
namespace {

// A seat played by a touch script through the placement: the other seats keep their squads, the
// clients agree and the lines keep their form, for a Blue and a Red seat and a co-op order-1 seat.
TEST(BattleSimTouches, ASeatByTouchesPlaysThroughThePlacement) {
    // One script serves all three seats below, whatever its name says: its cells are meant in the
    // half of the seat that plays it.
    const auto script = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/touches/duel_seat0.json";
    struct Case {
        const char* Squads;
        std::size_t Seat;
    };
    for (const Case& c : {Case{"duel.json", 0}, Case{"duel.json", 1}, Case{"coop.json", 2}}) {
        SCOPED_TRACE(std::string(c.Squads) + " seat " + std::to_string(c.Seat));
        SimArgs args = DuelArgs();
        args.Squads = Battles / c.Squads;
        // The reference run must come before Touches is set, since the same args are then changed
        // for the scripted run.
        const auto squads = RunSim(args);
        args.Touches = script;
        args.TouchSeat = c.Seat;
        const auto touches = RunSim(args);
        EXPECT_EQ(touches.Code, 0);
        EXPECT_TRUE(touches.Errors.empty()) << (touches.Errors.empty() ? "" : touches.Errors[0]);
        ASSERT_FALSE(touches.Lines.empty());
        EXPECT_EQ(touches.Lines.back().rfind("battle winner ", 0), 0U);
        EXPECT_EQ(touches.Lines.front().rfind("round 0 frame 0 digest ", 0), 0U);
        // If the script were ignored, the battle would still end properly and pass the checks
        // above; only a difference from the file's own squads shows that it was played.
        EXPECT_NE(touches.Lines, squads.Lines) << "the script's squads, not the file's";
        EXPECT_EQ(RunSim(args).Lines, touches.Lines) << "the same battle again";
        // The placement then shows its units: no digest changes.
        args.Views = true;
        EXPECT_EQ(RunSim(args).Lines, touches.Lines) << "the placement's views change no line";
    }
}

TEST(BattleSimTouches, ABadScriptOrSeatIsRefused) {
    const auto folder = std::filesystem::temp_directory_path() / ("battle_sim_touches_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto bad = folder / "bad.json";
    // The half field has rows 0..3 and columns 0..4, so in [4, 0] the 4 is the first row past the
    // half.
    std::ofstream(bad) << R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "tap": [4, 0]}]}]})";
    struct Case {
        std::filesystem::path Touches;
        std::size_t Seat;
        std::string Error;
    };
    // The second case passes the bad script too, yet its only error is about the seat, so the seat
    // is checked first. A duel has seats 0 and 1, and only RunSim, which reads the squads file,
    // can tell that 3 is too high.
    const std::vector<Case> cases = {
        {bad, 0, "battle_sim: --touches " + bad.string() + ": rounds[0].gestures[0].tap: off the half field"},
        {bad, 3, "battle_sim: --touch-seat: the battle has no such seat"},
    };
    for (const Case& c : cases) {
        SimArgs args = DuelArgs();
        args.Touches = c.Touches;
        args.TouchSeat = c.Seat;
        const auto output = RunSim(args);
        EXPECT_EQ(output.Code, 2) << c.Error;
        ASSERT_EQ(output.Errors.size(), 1u) << c.Error;
        EXPECT_EQ(output.Errors[0], c.Error);
    }
    SimArgs args;
    // Seat 5 is refused from the command line alone, before a squads file is opened.
    EXPECT_EQ(ParseArgs({"--content", "c", "--seed", "1", "--squads", "s", "--touch-seat", "5"}, args),
              "--touch-seat: not a seat: 5");
    EXPECT_EQ(ParseArgs({"--content", "c", "--seed", "1", "--squads", "s", "--touches", "t.json", "--touch-seat", "1"}, args),
              "");
    EXPECT_EQ(args.TouchSeat, 1U);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Tools::BattleSim

namespace Tools::BattleSim {
namespace {

namespace Rig = ORV::Battle::Controllers::Testing;

// Puts a whole unit into one string, so that lists compare in a single check and a failure can be
// read. Id 400, card 1, level 2 in row 0, column 3 gives "400:1.2@0,3", with " stationary" added
// for a unit that has it set.
std::string Described(std::int32_t card, std::int32_t level, const ORV::Battle::Logic::Coords& cell, bool stationary,
                      std::int32_t uniq) {
    return std::to_string(uniq) + ":" + std::to_string(card) + "." + std::to_string(level) + "@" + std::to_string(cell.Row) +
           "," + std::to_string(cell.Col) + (stationary ? " stationary" : "");
}

// A seat placed by touches fights, on every client, with the squads its script placed (written
// beside the script as a squads file, the other seats as in the battle's); that file played by
// squads gives the same digest on every frame and the same result.
TEST(BattleSimTouches, ASeatFightsWithTheSquadsItPlacedAndTheirFilePlaysTheSameBattle) {
    const auto touches = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/touches";
    struct Case {
        const char* Squads;
        std::size_t Seat;
        const char* Placed;
    };
    for (const Case& c : {Case{"duel.json", 0, "duel_seat0.squads.json"}, Case{"duel.json", 1, "duel_seat1.squads.json"},
                          Case{"coop.json", 2, "coop_seat2.squads.json"}}) {
        SCOPED_TRACE(std::string(c.Squads) + " seat " + std::to_string(c.Seat));
        const auto placed = ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(touches / c.Placed));
        // A reference into placed, which lives as long as the loop body. at() throws if the file
        // lacks the seat.
        const auto& seat = placed.Seats.at(c.Seat);
        SimArgs args = DuelArgs();
        // With a step of 1 the output has a digest for each frame, so the comparison of lines at
        // the end would show the first frame that differs.
        args.Every = 1;
        args.Squads = Battles / c.Squads;
        args.Touches = touches / "duel_seat0.json";
        args.TouchSeat = c.Seat;
        const auto byTouches = RunSim(args);
        ASSERT_EQ(byTouches.Code, 0) << (byTouches.Errors.empty() ? "" : byTouches.Errors[0]);
        // The round number is part of each entry, so a unit that fought in the wrong round does
        // not match even when the flat lists are equally long.
        std::vector<std::string> expected;
        for (std::size_t r = 0; r < seat.Rounds.size(); ++r) {
            for (const auto& unit : seat.Rounds[r]) {
                expected.push_back("round " + std::to_string(r) + " " +
                                   Described(unit.Card, unit.Level, unit.Cell, unit.Stationary, unit.UniqId));
            }
        }
        // With five rounds in the file this looks for "round 4 end digest ", which shows that the
        // battle got as far as the last round listed. The file must hold at least one round, as
        // the subtraction is unsigned.
        const std::string lastRound = "round " + std::to_string(seat.Rounds.size() - 1) + " end digest ";
        EXPECT_NE(std::find_if(byTouches.Lines.begin(), byTouches.Lines.end(),
                               [&lastRound](const std::string& line) { return line.rfind(lastRound, 0) == 0; }),
                  byTouches.Lines.end())
            << "the file names every round the battle played";
        // An empty list would let the loop below pass without checking a single client.
        ASSERT_FALSE(byTouches.SquadUpdates.empty());
        for (std::size_t client = 0; client < byTouches.SquadUpdates.size(); ++client) {
            std::vector<std::string> fought;
            // Picks the units of this seat's player out of one client's updates, by round, so that
            // they can be set against the file.
            const auto rounds = Rig::FoughtSquads(byTouches.SquadUpdates[client], seat.PlayerId, seat.Rounds.size());
            for (std::size_t r = 0; r < rounds.size(); ++r) {
                for (const auto& unit : rounds[r]) {
                    fought.push_back("round " + std::to_string(r) + " " +
                                     Described(unit.Card, unit.Level, unit.Cell, unit.Stationary, unit.UniqId));
                }
            }
            EXPECT_EQ(fought, expected) << "client " << client;
        }
        // Starts again from DuelArgs, so no touch script is left in the args: the seat's units now
        // come from the file alone, with the same seed and the same step.
        SimArgs bySquads = DuelArgs();
        bySquads.Every = 1;
        bySquads.Squads = touches / c.Placed;
        const auto replayed = RunSim(bySquads);
        EXPECT_EQ(replayed.Code, 0) << (replayed.Errors.empty() ? "" : replayed.Errors[0]);
        // The lines hold the digests as well as the winners and castles, so equality covers both
        // the course of the battle and its result.
        EXPECT_EQ(replayed.Lines, byTouches.Lines);
    }
}

}  // namespace
}  // namespace Tools::BattleSim
