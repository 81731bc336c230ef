#pragma once
// One run of battle_sim: the content pack and designer facts loaded, the battle played on the
// session rig (one client per seat that no bot plays, the master's game controller judging), and
// the lines it prints.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/testing/session_rig.h"
#include "tools/cli/command_line.h"

namespace Tools::BattleSim {

struct SimArgs {
    std::filesystem::path Content;
    // The designer facts (BattleSettings.json, Tweaks.json); empty: Content/Facts of the assets
    // folder that holds the pack (DIR/../../Content/Facts).
    std::filesystem::path Facts;
    std::filesystem::path Squads;
    std::int32_t Seed = 1;
    // A digest line every this many frames (0: none).
    std::int32_t Every = 600;
    std::int32_t DumpFrame = -1;
    // Every seat without a "bot" is played by the content's default bot.
    bool AllBots = false;
    // Print the statistics of the fight-finish report (client 0's side).
    bool Stats = false;
    // A fight-finish reply (JSON): print client 0's rating change and rewards.
    std::filesystem::path Reply;
    // Every client draws and hears the battle; the printed lines stay the same.
    bool Views = false;
    // Pictures of seat RenderSeat's field every Every frames go to this folder (none: empty).
    std::filesystem::path RenderDir;
    std::size_t RenderSeat = 0;
    // A touch script (battle_client/testing/touch_script.h) that plays seat TouchSeat through the
    // real placement instead of its squads (none: empty).
    std::filesystem::path Touches;
    std::size_t TouchSeat = 0;
};

struct SimOutput {
    std::vector<std::string> Lines;
    // What went wrong (bad input, clients apart): for stderr, never mixed with the lines.
    std::vector<std::string> Errors;
    // 0 played, 1 clients apart, 2 a bad command line or input.
    int Code = 0;
    // The squad broadcasts each client took, in client order (none when nothing was played).
    std::vector<std::vector<ORV::Battle::Controllers::Testing::RigSquad>> SquadUpdates;
};

// battle_sim's options, read into `out`.
class SimCommandLine {
public:
    explicit SimCommandLine(SimArgs& out);
    Cli::CommandLine& Line() { return _line; }
    // What a line without faults still lacks; empty when nothing.
    std::string Missing() const;

private:
    SimArgs& _out;
    bool _seedGiven = false;
    Cli::CommandLine _line;
};

// "--content DIR --seed N --squads FILE [--facts DIR] [--every N] [--dump-frame F] [--bots all]
// [--stats] [--reply FILE] [--views] [--render DIR] [--render-seat K] [--touches FILE [--touch-seat K]]"; an empty error when the line is
// good, "--help" when it asks for the help.
std::string ParseArgs(const std::vector<std::string>& args, SimArgs& out);

SimOutput RunSim(const SimArgs& args);

}  // namespace Tools::BattleSim
