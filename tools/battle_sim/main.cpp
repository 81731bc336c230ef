// The headless battle: battle_sim --content DIR --seed N --squads FILE.json [--facts DIR]
// [--every N] [--dump-frame F] [--bots all] [--stats] [--reply FILE] [--views] [--render DIR]
// [--render-seat K]
// Plays the battle of the squads file on the session's clients, one per seat that no bot plays,
// the master's game controller judging, from the compiled content pack in DIR and the seed; bot
// seats (and with --bots all every scripted seat) are played by the master's bots. Prints each round's digests every N frames (600 by default; 0: none), its end
// digest, winner, last frame and castles, then the battle's winner; with --dump-frame, the
// master's fields at that frame of every round; with --stats, client 0's fight-finish
// statistics as JSON; with --reply, client 0's result flow for that fight-finish reply (JSON);
// with --views, every client also keeps its unit views, field, reveal and sound, which change
// none of the lines; with --render, a PNG of the field every N frames (as seat K sees it, its own
// half at the bottom; seat 0 by default) goes to DIR. Faults go to stderr: exit code 1 when the
// clients computed different frames, 2 on a bad command line or input.

#include <cstdio>
#include <string>

#include "platform/log/log.h"
#include "tools/battle_sim/sim_run.h"

namespace {

// Stdout carries the run's lines only; the battle's warnings and errors go to stderr.
class StderrSink final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel level, std::string_view text) override {
        if (level == Platform::LogLevel::Info) return;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
};

}  // namespace

int main(int argc, char** argv) {
    Tools::BattleSim::SimArgs args;
    Tools::BattleSim::SimCommandLine line(args);
    if (const int code = line.Line().ParseMain(argc, argv); code >= 0) return code;
    if (const std::string missing = line.Missing(); !missing.empty()) {
        std::fprintf(stderr, "battle_sim: %s\n%s\n", missing.c_str(), line.Line().Usage().c_str());
        return 2;
    }
    StderrSink sink;
    Platform::Log::SetSink(&sink);
    const auto output = Tools::BattleSim::RunSim(args);
    Platform::Log::SetSink(nullptr);
    for (const auto& line : output.Lines) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    for (const auto& error : output.Errors) std::fprintf(stderr, "%s\n", error.c_str());
    return output.Code;
}
