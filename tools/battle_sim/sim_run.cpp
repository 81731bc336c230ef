/*
 * Plays one battle described by files and turns it into printed lines, errors and an exit code.
 * ParseArgs fills a SimArgs through SimCommandLine, and RunSim checks folder, squads and reply
 * before anything is played. It then gathers bots, views, touches and callbacks in one RigOptions,
 * which has to be complete before the SessionRig is made from it. Callbacks collect finish lines
 * and pictures while the battle runs; the results outlive the rig and go to SessionRig::Difference
 * with the same options minus those callbacks. The checks refuse by throwing, and RunSim turns the
 * exception into code 2.
 */
#include "tools/battle_sim/sim_run.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/logic/content_rules.h"
#include "battle/stats/fight_finish_record.h"
#include "battle/views/testing/headless_views.h"
#include "battle/views/testing/pack_templates.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_rig.h"
#include "battle_client/testing/touch_script.h"
#include "battle_client/views/screens/testing/shipped_battle_screens.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "battle/players/player.h"
#include "data/tables/bots.h"
#include "data/tables/game_settings.h"
#include "tools/battle_sim/reply_flow.h"
#include "tools/fight_reply/fight_reply.h"
#if CB_BATTLE_RENDER
#include "battle/render/battlefield_frames.h"
#endif

namespace Tools::BattleSim {

namespace {

using ORV::Battle::Controllers::Testing::RigClientResult;
using ORV::Battle::Controllers::Testing::RigFinish;
using ORV::Battle::Controllers::Testing::RigOptions;
using ORV::Battle::Controllers::Testing::RigSeat;
using ORV::Battle::Controllers::Testing::SessionRig;

// Far beyond the longest battle the rules allow: every round's preparation and fight, each cut
// by its timer.
constexpr double BattleSeconds = 3600.0;

}  // namespace

namespace {

// The rig's client that plays `seat`: clients are the seats no bot plays, in seat order (in a
// battle of bots only, the first seat's).
std::size_t ClientOfSeat(const RigOptions& options, std::size_t seat) {
    const bool botsOnly = std::all_of(options.Seats.begin(), options.Seats.end(), [](const RigSeat& s) { return s.Bot != 0; });
    // In a battle of bots only, seat 0 is the one seat that passes; otherwise a seat passes when
    // it has no bot. The seat is used as an index here, so the caller checks it against the seat
    // count first.
    if (botsOnly ? seat != 0 : options.Seats[seat].Bot != 0) {
        throw std::invalid_argument("--render-seat: seat " + std::to_string(seat) +
                                    " is a bot's, played on the master without a client of its own");
    }
    // The client's number is the count of seats without a bot before this one. With Bot values 0,
    // 5, 0, 0, seat 2 is client 1 and seat 3 is client 2.
    std::size_t client = 0;
    for (std::size_t s = 0; s < seat; ++s) client += options.Seats[s].Bot == 0 ? 1 : 0;
    return client;
}

// Accepts the text only when all of it is one number in the 32-bit range, and leaves `out`
// untouched otherwise. "12x" fails because stol uses two of its three characters; an empty text or
// a value too big for long makes stol throw, which also ends as false. The explicit range test
// matters where long has 64 bits.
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

// The squads file is read without the content; here every card, bot and cell is checked against
// it, since the fight would only drop such a unit and play on.
void CheckSquads(ORV::Data::Storage& storage, const ORV::Battle::Logic::BattleRules& rules,
                 const ORV::Battle::Testing::HeadlessInput& input) {
    // Stays 0 x 0 when no fight mode matches, which the test after the loop turns into a refusal.
    ORV::Battle::Logic::FieldSize field{0, 0};
    for (const auto& info : rules.FightModes) {
        if (info.FightMode == input.Mode) field = {info.Cols, info.Rows};
    }
    if (field.x <= 0 || field.y <= 0) throw std::invalid_argument("squads.mode: the content has no field for this mode");
    // Cells are checked against one half of the rows and the full width: a field of 8 columns and
    // 10 rows gives rows 0..4 and columns 0..7.
    const ORV::Battle::Logic::FieldSize half{field.x, field.y / 2};
    const auto* cards = storage.Cards();
    const auto* bots = storage.Bots();
    const std::string size = std::to_string(field.x) + " x " + std::to_string(field.y);
    for (std::size_t s = 0; s < input.Seats.size(); ++s) {
        const auto& seat = input.Seats[s];
        const std::string where = "seats[" + std::to_string(s) + "]";
        // A Bot of 0 means that no bot plays the seat, so it is not looked up. A missing bot table
        // refuses every other value.
        if (seat.Bot != 0 && (bots == nullptr || bots->Find(seat.Bot) == nullptr)) {
            throw std::invalid_argument(where + ".bot: no bot " + std::to_string(seat.Bot) + " in the content");
        }
        // The gates take a seat's unique ids from its shop's range or the top of its wide one.
        const std::int32_t group = ORV::Battle::Logic::Player::UniqIdGroup(seat.Team, seat.Order);
        // For group 3 the shop's ids start at 300 and the wide range at 300000. The shop takes the
        // first MaxUniqIndex ids from 300 on; the top takes 300000 + MaxUniqIndex up to 399999.
        // Ids between the two are refused.
        const std::int32_t low = 100 * group;
        const std::int32_t wide = 100000 * group;
        for (std::size_t r = 0; r < seat.Rounds.size(); ++r) {
            for (std::size_t u = 0; u < seat.Rounds[r].size(); ++u) {
                const auto& unit = seat.Rounds[r][u];
                const std::string at = where + ".rounds[" + std::to_string(r) + "][" + std::to_string(u) + "]";
                // An id of 0 counts as not given: it skips the range and duplicate checks, so
                // several units of a round may have it.
                if (unit.UniqId != 0) {
                    const std::int32_t id = unit.UniqId;
                    const bool shop = id >= low && id < low + ORV::Battle::Logic::Player::MaxUniqIndex;
                    const bool top = id >= wide + ORV::Battle::Logic::Player::MaxUniqIndex && id < wide + 100000;
                    if (!shop && !top) {
                        throw std::invalid_argument(at + ".uniq: " + std::to_string(id) + " is none of the seat's unique ids (" +
                                                    std::to_string(low) + ".." +
                                                    std::to_string(low + ORV::Battle::Logic::Player::MaxUniqIndex - 1) + ")");
                    }
                    // Only earlier units of the same round are compared, so the second of a pair
                    // is the one reported, and an id may come back in another round.
                    for (std::size_t v = 0; v < u; ++v) {
                        if (seat.Rounds[r][v].UniqId == id) throw std::invalid_argument(at + ".uniq: " + std::to_string(id) + " twice in the round");
                    }
                }
                if (cards == nullptr || cards->Find(unit.Card) == nullptr) {
                    throw std::invalid_argument(at + ".card: no card " + std::to_string(unit.Card) + " in the content");
                }
                // The unit's cell is measured within half a field, so a row that exists only on
                // the full field is refused.
                if (!unit.Cell.IsInside(half)) {
                    throw std::invalid_argument(at + ".cell: [" + std::to_string(unit.Cell.Row) + ", " +
                                                std::to_string(unit.Cell.Col) + "] is outside the " + size +
                                                " field's own half (rows 0.." + std::to_string(half.y - 1) +
                                                ", columns 0.." + std::to_string(half.x - 1) + ")");
                }
            }
        }
    }
}

// The manifests' folder holds .amf files too; it must not pass for a language folder.
void CheckContentFolder(const std::filesystem::path& folder) {
    // With an error code these calls report failure without throwing. A folder that cannot be
    // opened gives an empty listing and so ends at the last message below.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw std::invalid_argument("--content " + folder.string() + ": not a folder");
    bool tables = false;
    bool manifests = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The prefix tells the two kinds apart: config_en.amf counts as a manifest, any other .amf
        // file as a table. Subfolders are not entered.
        if (!entry.is_regular_file() || entry.path().extension() != ".amf") continue;
        (entry.path().filename().string().rfind("config_", 0) == 0 ? manifests : tables) = true;
    }
    // The hint about language folders is given only when there are manifests and no table; a
    // folder with both kinds passes.
    if (!tables && manifests) {
        throw std::invalid_argument("--content " + folder.string() +
                                    ": holds the manifests (config_LANG.amf); give one of its language folders (" +
                                    (folder / "en").string() + ")");
    }
    if (!tables) {
        throw std::invalid_argument("--content " + folder.string() +
                                    ": no table files (<table>.amf); give a language folder of a compiled pack");
    }
}

// The seat a touch script plays: its client places by touches, the other seats keep theirs.
void PlayByTouches(const SimArgs& args, ORV::Battle::Testing::SimPack& pack,
                   const ORV::Battle::Testing::HeadlessInput& input, RigOptions& options) {
    // This test comes before the first use of TouchSeat as an index. The command line only limits
    // it to 0..3, while a battle may have fewer seats.
    if (args.TouchSeat >= options.Seats.size()) throw std::invalid_argument("--touch-seat: the battle has no such seat");
    if (options.Seats[args.TouchSeat].Bot != 0) {
        throw std::invalid_argument("--touch-seat: seat " + std::to_string(args.TouchSeat) + " is a bot's");
    }
    // The script is parsed against the size of one half, with the rows halved as in CheckSquads.
    // That check has run on the same input and rules by now, so a field for the mode is known to
    // exist.
    const auto rules =
        ORV::Battle::Logic::ReadBattleRules({pack.Storage, pack.Settings, pack.Tweaks}, {.RatingMax = 1000});
    ORV::Battle::Logic::FieldSize half{0, 0};
    for (const auto& info : rules.FightModes) {
        if (info.FightMode == input.Mode) half = {info.Cols, info.Rows / 2};
    }
    std::shared_ptr<const ORV::Battle::Controllers::Testing::TouchScript> script;
    // The refusal is thrown again with the option and file in front, so that the message says
    // which input it is about. Other exceptions pass through as they are.
    try {
        script = std::make_shared<const ORV::Battle::Controllers::Testing::TouchScript>(
            ORV::Battle::Controllers::Testing::ParseTouchScript(ORV::Battle::Testing::ReadTextFile(args.Touches), half));
    } catch (const std::invalid_argument& refused) {
        throw std::invalid_argument("--touches " + args.Touches.string() + ": " + refused.what());
    }
    // Changes the seat inside the options, so it has to happen before a rig is built from them.
    ORV::Battle::Controllers::Testing::PlayByTouches(options.Seats[args.TouchSeat], std::move(script));
}

}  // namespace

// Registers each option with a reader that writes straight into `out`, which therefore must
// outlive this object. The seed's reader also holds the address of _seedGiven, so a copied or
// moved object would still report to the first one.
SimCommandLine::SimCommandLine(SimArgs& out)
    : _out(out),
      _line("battle_sim", "--content DIR --seed N --squads FILE.json [options]",
            "Plays the battle of the squads file headless, one client per seat, from a compiled content pack and a\n"
            "seed; prints the master's digests, each round's end and the battle's winner. Exit code 1 when the\n"
            "clients computed different frames, 2 on a bad command line or input.") {
    // Makes the reader of a whole number with a lower bound. An empty string means accepted; a
    // refusal is the fault text followed by the value, so "--every -1" gives "not a count: -1" and
    // leaves the target as it was. `given`, when not null, records that the option was used.
    auto number = [](const char* fault, std::int32_t& target, std::int32_t min, bool* given) -> Cli::Reader {
        return [fault, &target, min, given](const std::string& value) {
            std::int32_t parsed = 0;
            if (!Number(value, parsed) || parsed < min) return std::string(fault) + value;
            target = parsed;
            if (given != nullptr) *given = true;
            return std::string();
        };
    };
    _line.Option("--content", "DIR", "one language folder of a compiled content pack (assets/Storage/en)", "",
                 Cli::Path(out.Content));
    // Any 32-bit number is a valid seed, so no value could stand for a missing one; _seedGiven
    // tells the default 1 from a 1 that was typed.
    _line.Option("--seed", "N", "the room's seed", "", number("not a number: ", out.Seed, INT32_MIN, &_seedGiven));
    _line.Option("--squads", "FILE", "the battle: mode, seats and their units (tools/battle_sim/battles/*.json)", "",
                 Cli::Path(out.Squads));
    _line.Option("--facts", "DIR", "the designer facts (BattleSettings.json, Tweaks.json); the cards' view templates are DIR/../../<prefab>.json", "DIR/../../Content/Facts",
                 Cli::Path(out.Facts));
    _line.Option("--every", "N", "a digest line every N frames of a round; 0: none", "600",
                 number("not a count: ", out.Every, 0, nullptr));
    // The minimum of 0 keeps the default of -1 for "no dump", which RunSim tests with DumpFrame >=
    // 0.
    _line.Option("--dump-frame", "F", "print the master's fields at frame F of every round", "none",
                 number("not a frame: ", out.DumpFrame, 0, nullptr));
    _line.Option("--bots", "all", "the content's default bot plays every scripted seat", "seats play as scripted",
                 [&out](const std::string& value) {
                     if (value != "all") return "only \"all\": " + value;
                     out.AllBots = true;
                     return std::string();
                 });
    _line.Flag("--stats", "print client 0's fight-finish statistics as JSON", out.Stats);
    _line.Option("--reply", "FILE", "a fight-finish reply (JSON): print client 0's rating change, rewards and screen",
                 "none", Cli::Path(out.Reply));
    _line.Flag("--views", "every client also keeps the battle's views (the lines stay the same)", out.Views);
    _line.Option("--render", "DIR", "a PNG of the field every --every frames of each round goes to DIR", "none",
                 Cli::Path(out.RenderDir));
    // The bound of 3 only refuses what no battle here accepts. Whether the battle has that seat is
    // known once the squads are read, so RunSim checks it again, and only with --render.
    _line.Option("--render-seat", "K", "the seat whose view --render draws, its own half at the bottom", "0",
                 [&out](const std::string& value) {
                     std::int32_t seat = 0;
                     if (!Number(value, seat) || seat < 0 || seat > 3) return "not a seat: " + value;
                     out.RenderSeat = static_cast<std::size_t>(seat);
                     return std::string();
                 });
    _line.Option("--touches", "FILE", "a touch script that plays seat --touch-seat through the placement, instead of its squads",
                 "none", Cli::Path(out.Touches));
    // Checked again in PlayByTouches against the battle's seats; without --touches the value has
    // no effect.
    _line.Option("--touch-seat", "K", "the seat --touches plays", "0", [&out](const std::string& value) {
        std::int32_t seat = 0;
        if (!Number(value, seat) || seat < 0 || seat > 3) return "not a seat: " + value;
        out.TouchSeat = static_cast<std::size_t>(seat);
        return std::string();
    });
}

// Meaningful only after Parse, since the paths and _seedGiven are filled by the readers.
std::string SimCommandLine::Missing() const {
    if (_out.Content.empty() || _out.Squads.empty() || !_seedGiven) return "--content, --seed and --squads are required";
    return {};
}

// The returned text is an error except for "--help", which the caller has to tell apart. Readers
// write as the line is read, so after an error `out` may hold the options that came before the
// fault.
std::string ParseArgs(const std::vector<std::string>& args, SimArgs& out) {
    SimCommandLine line(out);
    switch (line.Line().Parse(args)) {
        case Cli::CommandLine::Outcome::Error:
            return line.Line().Error();
        case Cli::CommandLine::Outcome::Help:
            return "--help";
        case Cli::CommandLine::Outcome::Run:
            break;
    }
    return line.Missing();
}

// Reports failures in the output instead of throwing: a standard exception from any step becomes
// an error line and code 2. Lines gathered before the exception stay in the output.
SimOutput RunSim(const SimArgs& args) {
    SimOutput output;
    try {
        // Comes first, so that a wrong folder gets the message about language folders and not a
        // failure of the loading.
        CheckContentFolder(args.Content);
        const auto facts = args.Facts.empty() ? ORV::Battle::Controllers::Testing::FactsOfContent(args.Content) : args.Facts;
        ORV::Battle::Testing::SimPack pack;
        ORV::Battle::Controllers::Testing::LoadPack(args.Content, facts, pack);
        auto input = ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(args.Squads));
        CheckSquads(pack.Storage,
                    ORV::Battle::Logic::ReadBattleRules({pack.Storage, pack.Settings, pack.Tweaks}, {.RatingMax = 1000}),
                    input);
        // Runs after CheckSquads, which has seen the bots as written, and before RigOf, which
        // takes the changed seats. Seats that already name a bot keep it. With no seat left to a
        // person, --touches is then refused in PlayByTouches.
        if (args.AllBots) {
            const auto* game = pack.Storage.GameSettings();
            const auto* bot = game != nullptr ? game->DefaultBot() : nullptr;
            if (bot == nullptr) throw std::invalid_argument("--bots all: the content has no default bot");
            for (auto& seat : input.Seats) {
                if (seat.Bot == 0) seat.Bot = bot->Id;
            }
        }
        // Read and checked before the battle, so a bad reply ends the run early and not when the
        // finish is reported.
        const std::string reply = args.Reply.empty() ? std::string() : ORV::Battle::Testing::ReadTextFile(args.Reply);
        if (!args.Reply.empty()) FightReply::CheckReply("--reply " + args.Reply.string(), reply);
        // The cards' view templates beside the facts: their animation lengths time the fight.
        const auto templates = std::make_shared<const ORV::Battle::Views::CardViewTemplates>(
            ORV::Battle::Views::Testing::PackTemplates(ORV::Battle::Views::Testing::AssetsOfFacts(facts), pack.Storage));
        RigOptions options = ORV::Battle::Controllers::Testing::RigOf(pack, input, args.Seed);
        // The rig's timings are replaced by those of the templates, whether or not views are kept,
        // so --views alone does not change them.
        options.Content.Skeleton = templates->Durations();
        options.Content.AttackAnimation = templates->AttackAnimations();
        if (args.Views) {
            const auto* game = pack.Storage.GameSettings();
            options.Views = ORV::Battle::Views::Testing::ViewsOn(
                {.Skeleton = options.Content.Skeleton, .Settings = &pack.Settings, .Templates = templates,
                 .HpInCell = game != nullptr ? game->HpInCell : 0});
            // The placement of a seat played by touches shows its units too.
            auto placement = std::make_shared<ORV::Battle::Views::PlacementViewsSetup>();
            placement->Looks = [templates](const ServerData::Cards& card) { return templates->Find(card); };
            placement->Durations = options.Content.Skeleton;
            placement->HpInCell = game != nullptr ? game->HpInCell : 0;
            options.PlacementViews = std::move(placement);
        }
        // The window kinds and templates of the battle's screens outlive the rig.
        Platform::UI::TemplateComponents kinds;
        Platform::Engine::Resources resources;
        // Only a run with a touch script loads the screens; otherwise options.Screens is left as
        // RigOf made it.
        if (!args.Touches.empty()) {
            PlayByTouches(args, pack, input, options);
            // A seat by touches plays with its HUD open, as in a real battle.
            options.Screens = ORV::Battle::Views::Screens::Testing::LoadShippedBattleScreens(
                resources, kinds, ORV::Battle::Views::Testing::AssetsOfFacts(facts).string());
            if (!options.Screens) throw std::invalid_argument("--touches: no battle screens under " + resources.Root().string());
        }
        options.DumpFrame = args.DumpFrame;
        options.Statistics = args.Stats;
        std::vector<std::string> finish;
        // Called back from the rig, it captures this function's locals by reference and must not
        // be called after they are gone. The statistics are written first, because ReplyLines then
        // sets IsWinner on the players and hands them to the results flow.
        options.OnFinish = [&](const RigFinish& end) {
            if (end.Statistics != nullptr) finish.push_back("stats " + ORV::Battle::Logic::FightFinishRecord(*end.Statistics).dump());
            if (!reply.empty()) {
                for (auto& line : ReplyLines(pack.Storage, end, reply)) finish.push_back(std::move(line));
            }
        };
        // The counter is shared with the frame writer, which is copied into the callback; the
        // total is read from here for the last line.
        auto rendered = std::make_shared<std::size_t>(0);
        if (!args.RenderDir.empty()) {
#if CB_BATTLE_RENDER
            // The range test has to precede ClientOfSeat, which indexes the seats.
            if (args.RenderSeat >= input.Seats.size()) throw std::invalid_argument("--render-seat: the battle has no such seat");
            const std::size_t client = ClientOfSeat(options, args.RenderSeat);
            // An Every of 0 turns the digest lines off, but pictures still need a step and fall
            // back to 600.
            auto writer = ORV::Battle::Render::BattlefieldFrameWriter(args.RenderDir, args.RenderSeat, args.Every > 0 ? args.Every : 600, rendered);
            options.Watch = [writer, client, seat = args.RenderSeat](std::size_t from, std::int32_t round, std::int32_t frame,
                                                                     const ORV::Battle::Logic::FieldSnapshot& field) {
                // The callback is given the number of the client a frame comes from; only the
                // chosen client's frames are written, under the seat's number.
                if (from == client) writer(seat, round, frame, field);
            };
#else
            throw std::invalid_argument("--render: this build has no renderer (Cairo and Pango)");
#endif
        }
        std::vector<RigClientResult> results;
        {
            // The inner block ends the rig as soon as its results are taken, before they are
            // compared below.
            SessionRig rig(options);
            // False means the limit was reached; the run then ends with code 2 and without battle
            // lines.
            if (!rig.Run(BattleSeconds)) throw std::runtime_error("the battle did not end within its time limit");
            results = rig.Results();
        }
        for (const auto& client : results) output.SquadUpdates.push_back(client.SquadUpdates);
        // Client 0 supplies the digests, dumps and winner. at() throws when there are no results,
        // which the catch below reports.
        const RigClientResult& master = results.at(0);
        auto lines = ORV::Battle::Controllers::Testing::BattleLines(master.Rounds, master.Winner, args.Every);
        // The winner's line goes after the dumps.
        const std::string winnerLine = lines.back();
        // Taken off here and added again after the dumps, so the order is battle lines, dumps,
        // winner, finish lines and last the count of pictures.
        lines.pop_back();
        output.Lines = std::move(lines);
        if (args.DumpFrame >= 0) {
            for (const auto& round : master.Rounds) {
                for (const auto& line : round.Dump) output.Lines.push_back("dump " + line.Field + " = " + line.Value);
            }
        }
        output.Lines.push_back(winnerLine);
        output.Lines.insert(output.Lines.end(), finish.begin(), finish.end());
        if (!args.RenderDir.empty()) {
            output.Lines.push_back("rendered " + std::to_string(*rendered) + " pictures of seat " + std::to_string(args.RenderSeat) + " into " +
                                   args.RenderDir.string());
        }
        // The finish callback is dropped too, so the statistics and the reply are not handled a
        // second time. Everything else stays equal, or the comparison would not be between like
        // battles.
        RigOptions again = options;
        again.OnFinish = nullptr;
        again.Watch = nullptr;  // the pictures are drawn once
        const std::string apart = SessionRig::Difference(again, results);
        // Clients that differ give code 1, yet the lines already gathered are still returned.
        if (!apart.empty()) {
            output.Errors.push_back("desync: " + apart);
            output.Code = 1;
        }
        // Checked input leaves the gates nothing to refuse: a refusal is a fault of this tool.
        std::size_t refused = 0;
        for (const auto& client : results) refused += client.Refused;
        if (refused > 0) {
            output.Errors.push_back("refused messages: " + std::to_string(refused));
            // A difference between clients keeps its code 1; refused messages alone give 2.
            if (output.Code == 0) output.Code = 2;
        }
    } catch (const std::exception& e) {
        // Replaces any code set before, even the 1 of a difference.
        output.Errors.push_back(std::string("battle_sim: ") + e.what());
        output.Code = 2;
    }
    return output;
}

}  // namespace Tools::BattleSim
