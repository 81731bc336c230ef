#include "tools/battle_sim/sim_run.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "battle/loop/testing/headless_battle.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/stats/fight_finish_record.h"
#include "battle/views/testing/headless_views.h"
#include "data/tables/bots.h"
#include "data/tables/game_settings.h"
#include "tools/battle_sim/reply_flow.h"
#if CB_BATTLE_RENDER
#include "battle/render/battlefield_frames.h"
#endif

namespace Tools::BattleSim {

namespace {

using ORV::Battle::Testing::HeadlessBattle;
using ORV::Battle::Testing::HeadlessContent;
using ORV::Battle::Testing::HeadlessOptions;
using ORV::Battle::Testing::WinnerName;

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

const char* ReasonName(ORV::Battle::Testing::RoundEndReason reason) {
    switch (reason) {
        case ORV::Battle::Testing::RoundEndReason::CastleDown:
            return "castle";
        case ORV::Battle::Testing::RoundEndReason::Abort:
            return "abort";
        case ORV::Battle::Testing::RoundEndReason::Outside:
            return "the master";
        default:
            return "time";
    }
}

bool Number(const std::string& text, std::int32_t& out) {
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string ParseArgs(const std::vector<std::string>& args, SimArgs& out) {
    bool seed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--stats") {
            out.Stats = true;
            continue;
        }
        if (flag == "--views") {
            out.Views = true;
            continue;
        }
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& value = args[++i];
        if (flag == "--content") {
            out.Content = value;
        } else if (flag == "--facts") {
            out.Facts = value;
        } else if (flag == "--squads") {
            out.Squads = value;
        } else if (flag == "--seed") {
            if (!Number(value, out.Seed)) return "--seed: not a number: " + value;
            seed = true;
        } else if (flag == "--every") {
            if (!Number(value, out.Every) || out.Every < 0) return "--every: not a count: " + value;
        } else if (flag == "--bots") {
            if (value != "all") return "--bots: only \"all\": " + value;
            out.AllBots = true;
        } else if (flag == "--reply") {
            out.Reply = value;
        } else if (flag == "--render") {
            out.RenderDir = value;
        } else if (flag == "--render-seat") {
            std::int32_t seat = 0;
            if (!Number(value, seat) || seat < 0 || seat > 3) return "--render-seat: not a seat: " + value;
            out.RenderSeat = static_cast<std::size_t>(seat);
        } else if (flag == "--dump-frame") {
            if (!Number(value, out.DumpFrame) || out.DumpFrame < 0) return "--dump-frame: not a frame: " + value;
        } else {
            return "unknown option " + flag;
        }
    }
    if (out.Content.empty() || out.Squads.empty() || !seed) return "--content, --seed and --squads are required";
    return {};
}

SimOutput RunSim(const SimArgs& args) {
    SimOutput output;
    try {
        const auto facts = args.Facts.empty() ? args.Content.parent_path().parent_path() / "Content" / "Facts" : args.Facts;
        ORV::Battle::Testing::SimPack pack;
        ORV::Battle::Testing::LoadSimPack(args.Content, facts, pack);
        auto input = ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(args.Squads));
        if (args.AllBots) {
            const auto* game = pack.Storage.GameSettings();
            const auto* bot = game != nullptr ? game->DefaultBot() : nullptr;
            if (bot == nullptr) throw std::invalid_argument("--bots all: the content has no default bot");
            for (auto& seat : input.Seats) {
                if (seat.Bot == 0) seat.Bot = bot->Id;
            }
        }
        const std::string reply = args.Reply.empty() ? std::string() : ORV::Battle::Testing::ReadTextFile(args.Reply);
        const HeadlessContent content{pack.Storage, pack.Settings, pack.Tweaks, {}};
        HeadlessOptions options;
        options.Seed = args.Seed;
        options.DumpFrame = args.DumpFrame;
        options.Statistics = args.Stats;
        std::vector<std::string> finish;
        options.OnFinish = [&](const ORV::Battle::Testing::HeadlessFinish& end) {
            if (end.Statistics != nullptr) finish.push_back("stats " + ORV::Battle::Logic::FightFinishRecord(*end.Statistics).dump());
            if (!reply.empty()) {
                for (auto& line : ReplyLines(pack.Storage, end, reply)) finish.push_back(std::move(line));
            }
        };
        if (args.Views) {
            const auto* game = pack.Storage.GameSettings();
            options.Views = ORV::Battle::Views::Testing::ViewsOn(
                {.Settings = &pack.Settings, .HpInCell = game != nullptr ? game->HpInCell : 0});
        }
        auto rendered = std::make_shared<std::size_t>(0);
        if (!args.RenderDir.empty()) {
#if CB_BATTLE_RENDER
            if (args.RenderSeat >= input.Seats.size()) throw std::invalid_argument("--render-seat: the battle has no such seat");
            options.Tamper = ORV::Battle::Render::BattlefieldFrameWriter(args.RenderDir, args.RenderSeat, args.Every > 0 ? args.Every : 600, rendered);
#else
            throw std::invalid_argument("--render: this build has no renderer (Cairo and Pango)");
#endif
        }
        HeadlessBattle battle(content, input, options);
        const auto result = battle.Run();
        for (const auto& round : result.Rounds) {
            const std::string name = "round " + std::to_string(round.Index);
            const auto& digests = round.Digests[0];
            for (std::size_t frame = 0; frame + 1 < digests.size(); ++frame) {
                if (args.Every > 0 && frame % static_cast<std::size_t>(args.Every) == 0) {
                    output.Lines.push_back(name + " frame " + std::to_string(frame) + " digest " + Hex(digests[frame]));
                }
            }
            output.Lines.push_back(name + " end digest " + Hex(digests.back()));
            output.Lines.push_back(name + " winner " + WinnerName(round.Verdict.Winner) + " by " +
                                   ReasonName(round.Verdict.Reason) + " last frame " +
                                   std::to_string(round.Verdict.LastFrame) + " castles Blue " +
                                   std::to_string(round.BlueCastles[0]) + " Red " + std::to_string(round.RedCastles[0]));
        }
        if (args.DumpFrame >= 0) {
            for (const auto& line : result.Dump[0]) output.Lines.push_back("dump " + line.Field + " = " + line.Value);
        }
        output.Lines.push_back("battle winner " + WinnerName(result.Winner));
        output.Lines.insert(output.Lines.end(), finish.begin(), finish.end());
        if (!args.RenderDir.empty()) {
            output.Lines.push_back("rendered " + std::to_string(*rendered) + " pictures of seat " + std::to_string(args.RenderSeat) + " into " +
                                   args.RenderDir.string());
        }
        HeadlessOptions again = options;
        again.OnFinish = nullptr;
        again.Tamper = nullptr;  // the pictures are drawn once
        const std::string apart = HeadlessBattle::Difference(content, input, again, result);
        if (!apart.empty()) {
            output.Lines.push_back("desync: " + apart);
            output.Code = 1;
        }
        if (result.Refused > 0) output.Lines.push_back("refused messages: " + std::to_string(result.Refused));
    } catch (const std::exception& e) {
        output.Lines.push_back(std::string("battle_sim: ") + e.what());
        output.Code = 2;
    }
    return output;
}

}  // namespace Tools::BattleSim
