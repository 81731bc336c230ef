// One headless client of the battle session, one process per seat: the session's main bindings
// and the test shell over a relay (in process, or nats-server), matched through an event server
// (the fight button, "matchingStart" and its "matchingSuccess" push) or started from a room
// description, until its battle ends; or a bot fight offline (UiEvent.StartBotFight) played on
// the sample pack through the battle's end, the fight-finish reply (a scripted one, or --esrv's),
// the result flow and its screens (the battle scene's real result windows), closed by their
// buttons, to the home scene.
//
//   session_client --user 1 --relay nats://127.0.0.1:4222 --esrv 127.0.0.1:7000
//   session_client --user 1 --room room.json
//   session_client --offline coop --bots all --pace 0
//
// Prints each relay callback and room event ("#photon# ..." lines), every --every frames a
// status line; with --squads the battle's frames are computed and its seat raises the file's
// squads, and the lines battle_sim prints follow for this seat; then
// "session_client: winner Blue, rounds Blue Red Blue" at the end (exit 0), or
// with --until start "session_client: battle started in room NAME" once the master started it;
// exit 1 when the battle ends in an alert or does not end in --seconds, 2 on a bad command line.
// Offline, the seats of the room, the lines battle_sim prints for the own seat, the result, the
// rating change, the screens the result flow opened with their rewards, and "session_client:
// home scene" (exit 0); exit 1 as well when the flow does not reach the home scene in time.
// Online with --esrv, after the result line the same result screens follow, on the real windows,
// as far as the home scene; from a room description (no event server) the run ends at the result.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/time/battle_time_manager.h"
#include "battle_client/matching/install_session_main.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/matching/relay_server_time.h"
#include "battle/views/testing/pack_templates.h"
#include "battle_client/testing/esrv_link.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/test_shell.h"
#include "battle_client/views/screens/testing/shipped_battle_screens.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/facts/battle_settings.h"
#include "data/facts/room_info_config.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tutorial/tutorial_settings.h"
#include "data/tutorial/tutorial_window_context.h"
#include "platform/context/client_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"
#include "platform/random/generator.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/ui/template_components.h"
#include "tools/cli/command_line.h"
#include "tools/session_client/frame_lines.h"
#include "tools/session_client/result_flow.h"
#include "tools/session_client/session_content.h"
#include "tools/session_client/tutorial_lines.h"
#include "ui/screens/ui_controller.h"

namespace {

using Modules::Streams::Core::Streams;
using ORV::Battle::Controllers::InstallSessionMain;
using ORV::Battle::Controllers::ITutorialPhases;
using ORV::Battle::Controllers::SessionSeams;

// Session lines to stdout as they come; other warnings and errors to stderr.
class SessionSink final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel level, std::string_view text) override {
        if (text.rfind("#photon#", 0) == 0 || text.rfind("#regions#", 0) == 0) {
            std::cout << text << "\n";
        } else if (level != Platform::LogLevel::Info) {
            std::cerr << text << "\n";
        }
    }
};

class NoTutorial final : public ITutorialPhases {
public:
    std::shared_ptr<const ORV::Data::TutorialPhaseConf> PhaseAt(int) const override { return nullptr; }
};

struct Args {
    std::string Relay = "local";
    std::string Regions;
    std::string Esrv;
    std::filesystem::path Room;
    std::filesystem::path Content = "assets/Storage/en";
    std::filesystem::path Facts;
    std::filesystem::path Squads;
    std::filesystem::path Touches;
    std::string Mode = "duel";
    std::int32_t User = 0;
    std::int32_t Seed = 1;
    std::int32_t Every = 0;
    std::int32_t Seconds = 120;
    std::int32_t Pace = 16;
    std::string Until = "end";
    std::string Offline;
    std::string Bots;
    std::string Tutorial;
    std::filesystem::path Reply = "tools/session_client/fight_reply.json";
    std::vector<std::string> Faults;
    std::filesystem::path FrameTimes;
    // "start" or "ROUND:prep": the moment a master crashes itself (empty: never).
    std::string CrashAsMaster;
};

// The tutorial phase PHASE of the facts (Tutorial/PHASE.json); null with `fault` set when missing
// or unreadable.
std::shared_ptr<ORV::Data::TutorialPhaseConf> LoadTutorialPhase(const std::filesystem::path& facts, const std::string& name,
                                                                std::string& fault) {
    const auto path = facts / "Tutorial" / (name + ".json");
    std::ifstream file(path);
    if (!file.good()) {
        fault = "--tutorial " + name + ": no " + path.string();
        return nullptr;
    }
    try {
        auto phase = std::make_shared<ORV::Data::TutorialPhaseConf>();
        phase->ReadFields(nlohmann::json::parse(file).at("Fields"));
        return phase;
    } catch (const std::exception& error) {
        fault = "--tutorial " + name + ": " + error.what();
        return nullptr;
    }
}

const char* TeamName(std::int32_t team) { return team == 0 ? "Blue" : team == 1 ? "Red" : "?"; }

// An offline room's seats as they are printed: "seat Blue 0: player 1", "seat Red 1: bot 5".
std::vector<std::string> SeatLines(const ORV::Battle::Logic::BattleContext& context) {
    std::vector<std::string> lines;
    for (const auto& seat : context.RoomInfo.Players) {
        lines.push_back("session_client: seat " + std::string(TeamName(seat.TeamId)) + " " + std::to_string(seat.Order) +
                        ": " + (seat.BotId != 0 ? "bot " + std::to_string(seat.BotId) : "player " + std::to_string(seat.UserId)));
    }
    return lines;
}

// A seat that is neither the client's own nor a bot ("seat Red 0: player 2"); empty when none.
std::string OtherHumanSeat(const ORV::Battle::Logic::BattleContext& context, std::int32_t self) {
    for (const auto& seat : context.RoomInfo.Players) {
        if (seat.BotId == 0 && seat.UserId != self) {
            return "seat " + std::string(TeamName(seat.TeamId)) + " " + std::to_string(seat.Order) + " (player " +
                   std::to_string(seat.UserId) + ")";
        }
    }
    return {};
}

// "eu=nats://127.0.0.1:4222,us=..." into the relay's regions; empty when it doesn't parse.
std::map<std::string, std::string> ParseRegions(const std::string& text) {
    std::map<std::string, std::string> regions;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto equals = item.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == item.size()) return {};
        regions[item.substr(0, equals)] = item.substr(equals + 1);
    }
    return regions;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    Tools::Cli::CommandLine line(
        "session_client",
        "--user ID [--relay local|nats://HOST:PORT] [--regions CODE=ADDRESS,...] (--esrv HOST:PORT | --room FILE | "
        "--offline duel|coop [--bots all] [--reply FILE] | --tutorial PHASE) [--mode duel|coop] [--squads FILE [--touches FILE]] [--content DIR] [--facts DIR] [--seed N] [--every N] [--seconds N] [--until start|end] [--pace MS] [--fault KNOB=VALUE]... [--frame-times FILE] [--crash-as-master start|ROUND:prep]",
        "One headless client of the battle session (one process per seat) until its battle ends: matched by an\n"
        "event server (the fight button sends \"matchingStart\", the server pushes \"matchingSuccess\"), started\n"
        "from a room description, or a bot fight offline. Prints each relay callback and room event, then the\n"
        "battle's result; offline, the battle of the pack goes on through the fight-finish reply and the result\n"
        "screens (closed by their Ok buttons) to the home scene.");
    line.Option("--user", "ID", "the profile's event-server user id (also its relay user id)", "required; 100 with --offline",
                Tools::Cli::Int(args.User, 1, 2147482646));
    line.Option("--relay", "local|nats://HOST:PORT", "the relay: in this process, or nats-server", "local",
                Tools::Cli::Text(args.Relay));
    line.Option("--regions", "CODE=ADDRESS,...", "the relay's regions", "eu and us, both on --relay's server",
                Tools::Cli::Text(args.Regions));
    line.Option("--esrv", "HOST:PORT",
                "the event server to log in to and match through (e.g. tools/net_peer); with --offline, the one that "
                "answers the battle's commands",
                "none",
                Tools::Cli::Text(args.Esrv));
    line.Option("--room", "FILE", "a room description {\"RoomInfo\": {...}} to start from, as the console's", "none",
                Tools::Cli::Path(args.Room));
    line.Option("--offline", "duel|coop", "a bot fight of the mode in the relay's offline mode, played to the home scene",
                "none", Tools::Cli::Text(args.Offline));
    line.Option("--bots", "all", "offline: every other seat is a bot (checked when the battle scene loads)",
                "the offline room's seats", [&args](const std::string& value) {
                    if (value != "all") return "only \"all\": " + value;
                    args.Bots = value;
                    return std::string();
                });
    line.Option("--tutorial", "PHASE",
                "offline: the tutorial fight of the facts' phase Tutorial/PHASE.json (UiEvent.StartTutorialFight), its "
                "dialogs' openings and closings and the phase's completion printed",
                "none", Tools::Cli::Text(args.Tutorial));
    line.Option("--reply", "FILE", "offline without --esrv: the scripted reply (JSON) to \"fightFinish\"",
                "tools/session_client/fight_reply.json", Tools::Cli::Path(args.Reply));
    line.Option("--mode", "duel|coop", "the fight button's mode", "duel", Tools::Cli::Text(args.Mode));
    line.Option("--squads", "FILE",
                "the battle_sim squads file whose seat of --user this client plays: the frames are computed and "
                "battle_sim's lines for the seat printed (a digest every 600 frames of a round)",
                "no units, rounds end by time (offline, the frames are computed all the same)", Tools::Cli::Path(args.Squads));
    line.Option("--touches", "FILE",
                "a touch script (battle_client/testing/touch_script.h) that plays the --squads seat through the "
                "placement instead of its squads", "none", Tools::Cli::Path(args.Touches));
    line.Option("--content", "DIR", "one language folder of a compiled content pack", "assets/Storage/en",
                Tools::Cli::Path(args.Content));
    line.Option("--facts", "DIR", "the designer facts", "DIR/../../Content/Facts", Tools::Cli::Path(args.Facts));
    line.Option("--seed", "N", "the client's own generator (offline seeds, bots)", "1",
                Tools::Cli::Int(args.Seed, 0, 2147483647));
    line.Option("--every", "N",
                "a status line every N frames (0: none); with the battle's frames computed, battle_sim's digest line of "
                "every N-th simulated frame of a round as it is simulated (1: every frame)",
                "0", Tools::Cli::Int(args.Every, 0, 1000000));
    line.Option("--seconds", "N", "give up after N seconds of real time", "120", Tools::Cli::Int(args.Seconds, 1, 3600));
    line.Option("--until", "start|end", "stop once the battle has started on this client, or once it ended", "end",
                Tools::Cli::Text(args.Until));
    line.Option("--pace", "MS",
                "real time between frames; 0: real-time frames until the battle scene is loaded (the room's waits "
                "are real waits for the other processes), then frames of 1/60 s of game time as fast as they run "
                "(offline on the local relay: from the start)",
                "16",
                Tools::Cli::Int(args.Pace, 0, 1000));
    line.Option("--fault", "KNOB[=VALUE]",
                "a relay fault knob of this client (relay.delay_ms=40, relay.jitter_ms=30, relay.duplicate=5; "
                "platform/relay/relay_fault_plan.h lists them); repeatable",
                "none", [&args](const std::string& value) {
                    if (value.rfind("relay.", 0) != 0 || value.size() <= 6 || value[6] == '=') {
                        return "not a relay knob (relay.NAME[=VALUE]): " + value;
                    }
                    args.Faults.push_back(value);
                    return std::string();
                });
    line.Option("--frame-times", "FILE",
                "each battle frame's work (relay, session and simulation, not the wait for the clock) in "
                "microseconds, one a line, from the battle scene's load to the battle's end",
                "none", Tools::Cli::Path(args.FrameTimes));
    line.Option("--crash-as-master", "start|ROUND:prep",
                "SIGKILL this process, as a crash, when it is the room's first master and master still at that moment: "
                "start, once its "
                "own battle start arrived (before the first round starts); ROUND:prep, once its own start of round "
                "ROUND arrived (in that round's preparation)",
                "never", [&args](const std::string& value) {
                    if (value != "start" && !std::regex_match(value, std::regex("[0-9]{1,4}:prep"))) {
                        return "start or ROUND:prep, not " + value;
                    }
                    args.CrashAsMaster = value;
                    return std::string();
                });
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;
    std::shared_ptr<ORV::Data::TutorialPhaseConf> tutorial;
    if (!args.Tutorial.empty()) {
        if (!args.Offline.empty()) return line.Fail("--tutorial is a fight of its own: give no --offline");
        std::string fault;
        tutorial = LoadTutorialPhase(args.Facts.empty() ? ORV::Battle::Controllers::Testing::FactsOfContent(args.Content) : args.Facts,
                                     args.Tutorial, fault);
        if (!tutorial) return line.Fail(fault);
        // A tutorial fight is an offline one of the phase's mode.
        args.Offline = tutorial->FightMode == ORV::Battle::Logic::FightMode::Coop ? "coop" : "duel";
    }
    const bool offline = !args.Offline.empty();
    if (offline && args.Offline != "duel" && args.Offline != "coop") {
        return line.Fail("--offline is duel or coop, not " + args.Offline);
    }
    if (args.User == 0 && !offline) return line.Fail("--user is required");
    // The offline room's bot seats take the user ids 1 to 3.
    if (args.User == 0) args.User = 100;
    // A tutorial's preparation lasts until every seat is ready: a profile sharing a bot seat's
    // user id makes the two seats one player, and the round's fight never starts.
    if (tutorial && args.User <= 3) {
        return line.Fail("--tutorial: --user " + std::to_string(args.User) +
                         " is a user id of the offline room's bot seats (1 to 3): give another");
    }
    if (args.Mode != "duel" && args.Mode != "coop") return line.Fail("--mode is duel or coop, not " + args.Mode);
    if (args.Until != "start" && args.Until != "end") return line.Fail("--until is start or end, not " + args.Until);
    if (!args.Bots.empty() && !offline) return line.Fail("--bots all is for an offline fight: give --offline duel|coop");
    // Offline the event server only answers the battle's commands.
    const int starts = (offline || args.Esrv.empty() ? 0 : 1) + (args.Room.empty() ? 0 : 1) + (offline ? 1 : 0);
    if (starts != 1) return line.Fail("give one of --esrv, --room and --offline");
    const bool nats = args.Relay != "local";
    if (nats && args.Relay.rfind("nats://", 0) != 0) return line.Fail("--relay is local or nats://HOST:PORT");
    std::map<std::string, std::string> regions;
    if (!args.Regions.empty()) {
        regions = ParseRegions(args.Regions);
        if (regions.empty()) return line.Fail("--regions is CODE=ADDRESS,...: " + args.Regions);
    } else if (nats) {
        regions = {{"eu", args.Relay}, {"us", args.Relay}};
    }
    std::string esrvHost;
    int esrvPort = 0;
    if (!args.Esrv.empty()) {
        const auto colon = args.Esrv.rfind(':');
        std::int32_t port = 0;
        if (colon == std::string::npos || !Tools::Cli::Int(port, 1, 65535)(args.Esrv.substr(colon + 1)).empty()) {
            return line.Fail("--esrv is HOST:PORT: " + args.Esrv);
        }
        esrvHost = args.Esrv.substr(0, colon);
        esrvPort = port;
    }
    const std::string& modeName = offline ? args.Offline : args.Mode;
    const auto mode = modeName == "coop" ? ORV::Battle::Logic::FightMode::Coop : ORV::Battle::Logic::FightMode::Duel;

    SessionSink sink;
    // Kept until everything below is gone: what it logs while it goes is filtered as well.
    struct SinkScope {
        explicit SinkScope(Platform::ILogSink* sink) { Platform::Log::SetSink(sink); }
        ~SinkScope() { Platform::Log::SetSink(nullptr); }
    } sinkScope(&sink);
    try {
        Tools::SessionClient::SessionContent content;
        const std::string fault =
            Tools::SessionClient::LoadSessionContent({args.Content, args.Facts, args.Squads, args.Room,
                                                      offline && args.Esrv.empty() ? args.Reply : std::filesystem::path(),
                                                      args.User, offline, args.Touches},
                                                     content);
        if (!fault.empty()) return line.Fail(fault);

        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        // The window kinds and templates of the battle's screens outlive every scene.
        Platform::UI::TemplateComponents kinds;
        Platform::Engine::Resources resources;
        Platform::SteadyClock clock;
        // The game's clock: real time, or whole frames when the frames are not paced.
        Platform::ManualClock frames{clock.Now()};
        const Platform::IClock& gameClock = args.Pace > 0 ? static_cast<const Platform::IClock&>(clock) : frames;
        Platform::Engine::FrameDriver driver(gameClock);
        std::unique_ptr<Platform::Relay::InProcessRelay> local;
        std::shared_ptr<Platform::Relay::RelayRoomClient> relay;
        Platform::Relay::RelaySettings settings;
        Platform::Relay::RelayFaultPlan faults;
        for (const auto& knob : args.Faults) faults.Apply(knob);
        Platform::Relay::RelayClientOptions relayOptions;
        if (!args.Faults.empty()) relayOptions.Faults = &faults;
        if (nats) {
            settings.Regions = regions;
            relay = Platform::Relay::MakeNatsRelayClient(settings, clock, relayOptions);
        } else {
            // One process: the relay keeps the game's clock, so that unpaced frames play the same battle.
            local = std::make_unique<Platform::Relay::InProcessRelay>(gameClock);
            if (regions.empty()) regions = {{"eu", "eu"}, {"us", "us"}};
            for (const auto& [code, address] : regions) local->AddServer(code, 10);
            settings.Regions = regions;
            relay = local->NewClient(relayOptions, settings);
        }
        auto user = std::make_shared<ORV::Data::UserInfo>();
        user->SetStorage(content.Storage.get());
        user->Id.SetValue(args.User);
        user->CastleLevel.SetValue(1);
        if (content.Shell && !content.Shell->TouchDeck.empty()) {
            // The seat by touches buys from the cards its squads name.
            ORV::Data::DeckInfo deck;
            for (const std::int32_t id : content.Shell->TouchDeck) {
                auto card = std::make_shared<ORV::Data::CardInfo>();
                card->CardId = id;
                deck.Cards.push_back(std::move(card));
            }
            user->Decks = {std::move(deck)};
            user->DeckIndex.SetValue(0);
        }
        ORV::Battle::Controllers::RelayServerTime serverTime(*relay);
        ORV::Battle::Managers::EngineRealTime realTime;
        auto time = std::make_shared<ORV::Battle::Managers::BattleTimeManager>(serverTime, realTime);
        auto app = std::make_shared<ORV::Project::AppContext>();
        Platform::Random::Generator random(static_cast<std::uint32_t>(args.Seed));

        Platform::DI::DiContainer main;
        main.BindInstance(content.Storage);
        main.BindInstance(user);
        main.BindInstance(app);
        main.BindInstance(content.Settings);
        main.BindInstance(content.Tweaks);
        main.BindInstance<Platform::Relay::IRoomClient>(relay);
        main.BindInstance(time);
        SessionSeams seams;
        seams.Tutorial = std::make_shared<NoTutorial>();
        seams.LocalRandom = &random;
        InstallSessionMain(main, seams);
        main.Initialize();
        driver.AddTickable(main);
        // Offline, and online with an event server to answer "fightFinish", the battle ends on the
        // real result windows: the battle's screen list from the assets beside the facts.
        const bool realScreens = offline || !esrvHost.empty();
        std::shared_ptr<Modules::UI::ScreenInstaller> screens;
        if (realScreens) {
            const auto facts = args.Facts.empty() ? ORV::Battle::Controllers::Testing::FactsOfContent(args.Content) : args.Facts;
            screens = ORV::Battle::Views::Screens::Testing::LoadShippedBattleScreens(
                resources, kinds, ORV::Battle::Views::Testing::AssetsOfFacts(facts).string());
            if (!screens) return line.Fail("no battle screens under " + resources.Root().string());
        }
        ORV::Battle::Controllers::Testing::TestShell shell(main, *relay);
        if (content.Shell) shell.PlayContent(std::move(*content.Shell));
        if (screens) shell.ShowScreens(std::move(screens));
        app->AppPhase.SetValue(ORV::Project::AppPhase::Base);

        std::unique_ptr<ORV::Battle::Controllers::Testing::EsrvLink> link;
        bool asked = false;
        if (!esrvHost.empty()) link = std::make_unique<ORV::Battle::Controllers::Testing::EsrvLink>(esrvHost, esrvPort, args.User);
        if (content.Room) Streams::Raise(SyncEvent::RunRoomInfoConf, std::shared_ptr<const ORV::Data::RoomInfoConfig>(content.Room));
        std::unique_ptr<Tools::SessionClient::ResultFlow> results;
        if (realScreens) results = std::make_unique<Tools::SessionClient::ResultFlow>(shell, content.Reply);
        bool fightAsked = false;
        bool seatsShown = false;
        bool endShown = false;
        Tools::SessionClient::FrameLines frameLines(args.Every);
        // Who is master, each time it changes: scripts stop the master's process by it.
        bool wasMaster = false;
        std::vector<std::int32_t> ratingsAtStart;
        // Each of the own seat's round starts, the preparation's beginning (scripts stop a process there).
        // A crash at an exact moment of the master's, which a script watching the output would miss;
        // only the room's first master's: a successor goes on to the end.
        bool masterThroughout = true;
        const auto crashAsMaster = [&args, &relay, &masterThroughout](const std::string& moment) {
            if (args.CrashAsMaster != moment || !masterThroughout || !relay->InRoom() || !relay->IsMasterClient()) return;
            std::cout << "session_client: crashing as the master at " << moment << "\n" << std::flush;
            std::raise(SIGKILL);
        };
        auto roundStarts = Streams::Subscribe<std::shared_ptr<ORV::Battle::Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [&args, crashAsMaster](const std::shared_ptr<ORV::Battle::Payloads::PlayerStartRoundData>& data) {
                if (data && data->PlayerId == args.User) {
                    std::cout << "session_client: round " << data->RoundIndex << " preparation\n" << std::flush;
                    crashAsMaster(std::to_string(data->RoundIndex) + ":prep");
                }
            });
        auto battleStart = Streams::Subscribe<std::shared_ptr<ORV::Battle::Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted,
            [&args, crashAsMaster](const std::shared_ptr<ORV::Battle::Payloads::PlayerStartBattleData>& data) {
                if (data && data->Id == args.User) crashAsMaster("start");
            });
        // A tutorial fight's dialogs as the director opens and closes them, their locks and
        // constraints, and the phase's end.
        std::unique_ptr<Tools::SessionClient::TutorialLines> tutorialLines;
        if (tutorial) tutorialLines = std::make_unique<Tools::SessionClient::TutorialLines>(tutorial, shell);
        // With --every the digests are printed live; at the end only each round's winner follows.
        const std::int32_t endEvery = args.Every > 0 ? 0 : 600;
        // The bot seats as the frame before began: a player who quits once the battle is over,
        // read in the frame of its end, played no seat as a bot.
        std::vector<bool> botsBefore;
        auto resultLine = [&shell, &ratingsAtStart, &botsBefore] {
            std::string text = "session_client: " + shell.Result();
            if (const auto* teams = shell.BattleTeams()) {
                text += ", " + Tools::SessionClient::SeatsText(*teams, ratingsAtStart, botsBefore);
            }
            return text;
        };

        std::ofstream frameTimes;
        if (!args.FrameTimes.empty()) {
            frameTimes.open(args.FrameTimes);
            if (!frameTimes) return line.Fail("--frame-times " + args.FrameTimes.string() + ": cannot write");
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(args.Seconds);
        int code = 1;
        for (std::int64_t frame = 0; std::chrono::steady_clock::now() < until; ++frame) {
            if (link) {
                link->Frame();
                if (link->Failed()) {
                    std::cerr << "session_client: the event server refused the login or the connection\n";
                    break;
                }
                // The fight button, then the search screen's start of real matching.
                if (link->LoggedIn() && !asked && !offline) {
                    asked = true;
                    Streams::Raise(UiEvent::FightButtonClick, mode);
                    Streams::Raise(UiEvent::StartEsrvMatchingClick);
                }
            }
            // Offline with an event server, its commands wait for the login.
            if (offline && !fightAsked && (!link || link->LoggedIn())) {
                fightAsked = true;
                if (tutorial) {
                    Streams::Raise(UiEvent::StartTutorialFight, std::shared_ptr<const ORV::Data::TutorialPhaseConf>(tutorial));
                } else {
                    Streams::Raise(UiEvent::StartBotFight, mode);
                }
            }
            if (results) results->BeforeFrame();
            if (!shell.Finished()) {
                if (const auto* teams = shell.BattleTeams()) botsBefore = Tools::SessionClient::SeatBots(*teams);
            }
            const auto workStart = std::chrono::steady_clock::now();
            relay->Service();
            time->Tick();
            driver.RunFrame();
            while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
            if (frameTimes.is_open() && !shell.SceneLoads().empty() && !shell.Finished()) {
                frameTimes << std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - workStart)
                                  .count()
                           << "\n";
            }
            if (tutorialLines) {
                for (const auto& text : tutorialLines->Take()) std::cout << text << "\n";
            }
            if (const auto lines = frameLines.Take(shell.Rounds()); !lines.empty()) {
                for (const auto& text : lines) std::cout << text << "\n";
                std::cout << std::flush;
            }
            if (relay->InRoom() && !relay->IsMasterClient()) masterThroughout = false;
            if (relay->InRoom() && relay->IsMasterClient() != wasMaster) {
                wasMaster = !wasMaster;
                std::cout << "session_client: master " << (wasMaster ? "yes" : "no") << "\n" << std::flush;
            }
            if (shell.Started() && ratingsAtStart.empty()) {
                if (const auto* teams = shell.BattleTeams()) ratingsAtStart = Tools::SessionClient::SeatRatings(*teams);
            }
            if (offline && !seatsShown && !shell.SceneLoads().empty()) {
                seatsShown = true;
                const auto context = main.Resolve<ORV::Battle::Logic::BattleContext>();
                for (const auto& text : SeatLines(*context)) std::cout << text << "\n";
                if (!args.Bots.empty()) {
                    const std::string human = OtherHumanSeat(*context, args.User);
                    if (!human.empty()) {
                        std::cout << "session_client: --bots all, but " << human << " is not a bot\n";
                        break;
                    }
                }
            }
            if (args.Every > 0 && frame % args.Every == 0) {
                const auto& loads = shell.SceneLoads();
                std::cout << "session_client: frame " << frame << ", scene " << (loads.empty() ? "none" : loads.back())
                          << ", in room " << (relay->InRoom() ? "yes" : "no") << ", master "
                          << (relay->IsMasterClient() ? "yes" : "no");
                if (const auto context = main.TryResolve<ORV::Battle::Logic::BattleContext>()) {
                    std::cout << ", waiting for the master " << (context->WaitingForMaster.Value() ? "yes" : "no")
                              << ", round frame " << context->Round.Frame << " of "
                              << context->GetActualFrame();
                }
                std::cout << "\n";
            }
            if (args.Until == "start" && shell.Started()) {
                std::cout << "session_client: battle started in room " << relay->CurrentRoom()->Name << "\n";
                code = 0;
                break;
            }
            if (results && shell.Finished()) {
                if (!endShown) {
                    endShown = true;
                    // Online the seat's battle lines follow only its squads, as without the windows.
                    const bool seatLines = offline || !args.Squads.empty();
                    for (const auto& text : seatLines ? Tools::SessionClient::SeatBattleLines(shell.Rounds(), shell.Winner(), endEvery)
                                                      : std::vector<std::string>{}) {
                        if (args.Every == 0 || text.find(" end digest ") == std::string::npos) std::cout << text << "\n";
                    }
                    std::cout << resultLine() << "\n";
                }
                for (const auto& text : results->AfterFrame()) std::cout << text << "\n";
                if (results->Home()) {
                    code = 0;
                    break;
                }
            } else if (shell.Finished()) {
                if (!args.Squads.empty()) {
                    for (const auto& text : Tools::SessionClient::SeatBattleLines(shell.Rounds(), shell.Winner(), endEvery)) {
                        if (args.Every == 0 || text.find(" end digest ") == std::string::npos) std::cout << text << "\n";
                    }
                }
                std::cout << resultLine() << "\n";
                code = 0;
                break;
            }
            if (!shell.Alerts().empty()) {
                std::cout << "session_client: alert: " << shell.Alerts().back().Description << "\n";
                break;
            }
            if (args.Pace > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(args.Pace));
            } else if (offline && !nats && fightAsked) {
                // No other process to wait for: every frame is 1/60 s of game time from the start.
                frames.Advance(1.0 / 60.0);
            } else if (shell.SceneLoads().empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
                frames.Set(clock.Now());
            } else {
                frames.Advance(1.0 / 60.0);
            }
        }
        if (code != 0 && !shell.Finished() && shell.Alerts().empty()) std::cout << "session_client: no battle end in time\n";
        if (code != 0 && results && shell.Finished()) std::cout << "session_client: no home scene in time\n";
        results.reset();
        if (tutorialLines) std::cout << tutorialLines->WindowLine() << "\n";
        tutorialLines.reset();
        std::cout << std::flush;
        driver.RemoveTickable(main);
        main.Dispose();
        link.reset();
        return code;
    } catch (const std::exception& error) {
        std::cerr << "session_client: " << error.what() << "\n";
        return 2;
    }
}
