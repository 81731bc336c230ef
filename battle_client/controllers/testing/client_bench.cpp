/*
 * Builds a whole duel around one client controller and lets a test drive it by hand. The
 * constructor prepares content, profile, rules, battle context and teams, attaches the relay,
 * starts recording and only then creates the controller. Tests raise round and battle events
 * through the helpers, advance the clock frame by frame and read back what was heard or opened.
 * Events travel through Streams, whose queue Pump and Frames drain.
 */
#include "battle_client/controllers/testing/client_bench.h"

#include <algorithm>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "core/battle_net/network_utils.h"
#include "core/events/scene_event.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tutorial/tutorial_settings.h"
#include "platform/engine/game_object.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;

ClientBench::ClientBench(const ClientBenchOptions& options) {
    Store = std::make_shared<ORV::Data::Storage>();
    using namespace ORV::Data::Testing;
    Store->AddFileBinary("gameSettings", Encode(Obj({{"id", 1}, {"winRoundsCount", 3}})));
    Store->AddFileBinary("coreSettings", Encode(Obj({{"id", 1}, {"fallbackTimer", FallbackSeconds}})));
    User.Id.SetValue(Self);
    User.Nick.SetValue("me");
    User.CastleLevel.SetValue(2);
    User.GetSkill(ORV::Data::UserInfo::LEAGUE_RATING).SetValue(1200);

    auto rules = ORV::Battle::Testing::SampleRules();
    rules.IsMortalFight = options.Mortal;
    rules.MortalDuel = options.MortalRows;
    Logic::RoundRow tutorial;
    tutorial.SummonSequenceLengths = {4, 0, 0, 0};
    rules.TutorialRounds = {tutorial, tutorial, tutorial};
    Context = std::make_shared<Logic::BattleContext>(rules, BattleClock);
    auto fill = ORV::Battle::Testing::SampleFill(Logic::FightMode::Duel, 1);
    fill.IsTutorialFight = options.Tutorial;
    for (std::int32_t id : {Self, Other}) {
        Logic::RoomPlayerInfo info;
        info.UserId = id;
        // Teams count from 0: player 1 is in team 0 and player 2 in team 1. Seat uses the same
        // rule, and the two must agree.
        info.TeamId = id - 1;
        fill.RoomInfo.Players.push_back(info);
    }
    // Fill reports a failure as a non-empty text. A throw here skips the destructor, but the relay
    // is attached only further down, so no pointer to it is left behind.
    if (const std::string reason = Context->Fill(fill); !reason.empty()) throw std::invalid_argument(reason);
    Teams = std::make_unique<Logic::Teams>(
        Manager, *Context, Factory,
        [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData{}; },
        std::vector<Logic::LeagueBots>{}, Self);

    Phase = std::make_shared<ORV::Data::TutorialPhaseConf>();
    Phase->Rounds.resize(3);
    Phase->Rounds[1].NewRoundBaseValue = 6;
    Phase->Rounds[1].NewRoundBonusValue = 2;

    Modules::Network::NetworkUtils::Attach(&Relay);
    // Comes before the controller is created, so that what it raises while initializing is
    // recorded too.
    Record();
    ClientControllerDeps deps{*Store, User, Context, *Teams, Manager};
    deps.IsRelayMaster = [] { return true; };
    deps.RelayUserId = [] { return std::string("1"); };
    deps.SkipIntro = options.SkipIntro;
    deps.Phase = Phase;
    Controller = std::make_unique<ClientController>(std::move(deps));
    Controller->Initialize();
    Driver.AddTickable(*Controller);
}

ClientBench::~ClientBench() {
    // The controller leaves the driver before it is disposed, so no frame can tick it afterwards.
    // The relay is a member of the bench and is detached last, or NetworkUtils would be left with
    // a pointer to a destroyed object.
    Driver.RemoveTickable(*Controller);
    Controller->Dispose();
    _recorded.Dispose();
    _intro.reset();
    Modules::Network::NetworkUtils::Attach(nullptr);
}

void ClientBench::Record() {
    auto hear = [this](auto event, const char* name) {
        _recorded.Add(Streams::Subscribe(event, [this, name] { Hear(name); }));
    };
    hear(SceneEvent::BattleLoaded, "BattleLoaded");
    hear(UiEvent::TeamsReady, "TeamsReady");
    hear(UiEvent::StartIntro, "StartIntro");
    hear(UiEvent::FinishIntro, "FinishIntro");
    hear(UiEvent::MatchingCancel, "MatchingCancel");
    hear(ServerEvent::ClientBecomeMaster, "ClientBecomeMaster");
    hear(UiEvent::BaseScreenTouch, "BaseScreenTouch");
    _recorded.Add(Streams::Subscribe<Logic::FightMode>(UiEvent::StartBotFight,
                                                      [this](const Logic::FightMode&) { Hear("StartBotFight"); }));
    _recorded.Add(Streams::Subscribe<std::shared_ptr<Logic::BattleContext>>(
        UiEvent::RestartOffline, [this](const std::shared_ptr<Logic::BattleContext>& restarted) {
            // Compares pointers, so a separate battle context with equal contents still counts as
            // another battle.
            Hear(restarted == Context ? "RestartOffline" : "RestartOffline of another battle");
        }));
    _recorded.Add(Streams::Subscribe<std::string>(ServerEvent::MasterSwitched,
                                                  [this](const std::string& id) { Hear("MasterSwitched " + id); }));
    RecordScreens();
}

void ClientBench::Hear(const std::string& what) { Heard.push_back(what + " @" + std::to_string(Driver.FrameCount())); }

std::vector<std::string> ClientBench::HeardNames() const {
    std::vector<std::string> names;
    // Cuts off the frame count: "FinishIntro @12" gives "FinishIntro". "MasterSwitched 2 @30"
    // keeps its id, so Has must be asked for "MasterSwitched 2".
    for (const auto& line : Heard) names.push_back(line.substr(0, line.find(" @")));
    return names;
}

bool ClientBench::Has(const std::string& name) const {
    const auto names = HeardNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Repeats until the queue is empty, because a handler can raise further events while the queue is
// processed.
void ClientBench::Pump() {
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
}

void ClientBench::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Time moves before the frame runs, so ticks see the new time. Pumping after each frame
        // records its events under that frame's count instead of the last one's.
        Realtime.Advance(1.0 / 60.0);
        Driver.RunFrame();
        Pump();
    }
}

// Rounds to the nearest frame: 5 seconds give 300, and 0.99 seconds are 59.4 frames, which become
// 59.9 and are cut to 59. The added half also keeps a product just below a whole number from
// losing a frame.
void ClientBench::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

void ClientBench::Seat(std::int32_t id) {
    Payloads::PlayerReadyData data;
    data.PlayerId = id;
    data.PhotonUserId = std::to_string(id);
    data.Team = id - 1;
    Teams->AddPlayer(data);
}

void ClientBench::SeatBoth() {
    Seat(Self);
    Seat(Other);
    Teams->Init(true);
}

void ClientBench::RoundStart(std::int32_t player, std::int32_t round) {
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(player, round, false, {}));
    Pump();
}

void ClientBench::RoundEnd(bool won) {
    Streams::RaiseLocal(NetPlayerEvent::RoundFinished, Payloads::PlayerEndRoundData::Create(won, !won, {}, {}, 0));
    Pump();
}

void ClientBench::BattleEnd() {
    Streams::RaiseLocal(NetPlayerEvent::BattleFinish,
                        Payloads::PlayerBattleFinishData::Create({}, false, "", Logic::WinnerType::Red));
    Pump();
}

// Does not pump, unlike the round and battle helpers; the caller pumps or runs a frame.
void ClientBench::AddTurnPopup(Modules::UI::StateRole role) { Streams::Raise(UiEvent::AddTurnPopup, role); }

// The pointers lead into OpenedScreens and may dangle once another screen is recorded, so use them
// before the battle moves on.
std::vector<const ClientBench::Opened*> ClientBench::OpenedOf(ScreenType type) const {
    std::vector<const Opened*> found;
    for (const auto& o : OpenedScreens)
        if (o.Type == type) found.push_back(&o);
    return found;
}

// Counts round popups only, from 0 in the order they were opened. A missing popup throws from
// at(), and a context of another type throws from any_cast.
const Views::Screens::RoundWindowContext& ClientBench::RoundPopup(std::size_t i) const {
    return std::any_cast<const Views::Screens::RoundWindowContext&>(OpenedOf(ScreenType::RoundPopup).at(i)->Context);
}

}  // namespace ORV::Battle::Controllers::Testing
