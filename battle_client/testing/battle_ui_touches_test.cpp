// The battle's whole UI driven by touches in a headless battle: the sample duel (or co-op battle)
// of session clients, one a seat, on the sample pack in one room of the in-process relay. Every
// client shows the battle's real screens; the first seat's plays by a touch script through the
// real HUD, the squad placement, the ghosts, the mobs, the teammate's mirror and the windows; the
// others play their squads. The battle ends on the real result windows, pressed by the script, and
// leads home.
// What is only shown (information, nicknames, emotes, the escape confirmation closed again, the
// rewards window's pages and video, a mob's information) leaves every frame's digest as the same
// battle without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/loop/testing/headless_pack.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_bench.h"
#include "battle_client/testing/test_shell.h"
#include "battle_client/testing/touch_script.h"
#include "battle_client/views/screens/battle_card_info_context.h"
#include "battle_client/views/screens/testing/shipped_battle_screens.h"
#include "battle_client/views/screens/hud_window.h"
#include "core/env/app_context.h"
#include "core/events/enum_names.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "data/tables/cards.h"
#include "net/commands/command_base.h"
#include "platform/di/di_container.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/ui/template_components.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;

// A sample battle: its squads file and the own half of its field.
struct SampleBattle {
    const char* Squads;
    Logic::FieldSize Half;
};
// 4 rows of 5 columns a side; co-op: 5 rows of 7.
constexpr SampleBattle SampleDuel{"tools/battle_sim/battles/duel.json", {5, 4}};
constexpr SampleBattle SampleCoop{"tools/battle_sim/battles/coop.json", {7, 5}};

// What the scripted seat's client saw of its battle.
struct TouchedBattle {
    std::vector<RigRound> Rounds;
    std::string Result;
    std::vector<ScreenType> Opened;
    // The windows asked for by type (the intro, the turn popup, the waiting overlay).
    std::vector<ScreenType> OpenedByType;
    // The card of each information window opened ("BattleCardInfo 10").
    std::vector<std::string> CardInfos;
    std::vector<std::string> Scenes;
    std::vector<std::string> Commands;
    std::vector<std::string> Videos;
    std::vector<std::string> ProfileEvents;
    // Every squad the seat broadcast, by round: "card@row,col" in its order.
    std::vector<std::vector<std::string>> Squads;
    std::int32_t Smiles = 0;
    bool DeckShown = false;
    bool EscapeOpenAtEnd = true;
    bool Home = false;
    // Per client: it had the real HUD up, and the real fight-finish window.
    std::vector<bool> RealHud;
    std::vector<bool> RealFinish;
    // Per client: the real waiting overlay was up (the master not heard from).
    std::vector<bool> Waited;
};

struct Screens {
    Platform::UI::TemplateComponents Kinds;
    Platform::Engine::Resources Resources;
    std::shared_ptr<Modules::UI::ScreenInstaller> List;

    Screens() {
        List = Views::Screens::Testing::LoadShippedBattleScreens(Resources, Kinds, CB_ASSETS_DIR);
    }
};

// The event server's side of the battle: each "fightFinish" answered with a result, and each
// "videoViewed" with a yes, on the frame after it was sent.
class FightFinishAnswers {
public:
    void Install(Platform::Reactive::CompositeDisposable& into, std::vector<std::string>* commands) {
        into.Add(Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
            SyncEvent::SendEsrvCommand, [this, commands](const std::shared_ptr<Modules::ServerConnection::CommandBase>& command) {
                if (!command) return;
                if (commands != nullptr) commands->push_back(command->CommandEvent());
                if (command->CommandEvent() == "fightFinish" || command->CommandEvent() == "videoViewed") {
                    _pending.push_back(command);
                }
            }));
    }
    void Answer() {
        auto pending = std::move(_pending);
        _pending.clear();
        const Amf reply = Obj({{"ev", List({Obj({{"ec", "fightResult"},
                                                 {"data", Obj({{"rating", 1015}, {"ratingMax", 1015}, {"ratingDiff", 15},
                                                               {"battleScoreDiff", 4}})}})})}});
        for (const auto& command : pending) command->Succeed(command->CommandEvent() == "fightFinish" ? reply : Obj({}));
    }

private:
    std::vector<std::shared_ptr<Modules::ServerConnection::CommandBase>> _pending;
};

// Plays the sample battle, one client a seat: the first seat (player 1, Blue) by `script`, the
// others by the squads file.
struct PlayOptions {
    // The master's mobs.
    std::vector<Payloads::MobData> Mobs{};
    // The second client's relay stops reading for so long once the first fight began (an app in
    // the background).
    std::int32_t FreezeSecondMs = 0;
    // The content in place of the sample pack.
    ORV::Battle::Testing::SimPack* Pack = nullptr;
};

TouchedBattle PlayBattle(const SampleBattle& battle, const std::string& script, const PlayOptions& options = {}) {
    const std::filesystem::path assets = CB_ASSETS_DIR;
    auto& pack = options.Pack != nullptr ? *options.Pack : SharedPack(assets / "Storage/en", assets / "Content/Facts");
    const std::vector<Payloads::MobData>& mobs = options.Mobs;
    const std::int32_t freezeSecondMs = options.FreezeSecondMs;
    const auto input =
        ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(assets.parent_path() / battle.Squads));
    const bool coop = input.Mode == Logic::FightMode::Coop;
    Screens screens;
    TouchedBattle seen;
    if (!screens.List) {
        ADD_FAILURE() << "no battle screens under " << assets;
        return seen;
    }
    SessionBench bench(BenchRelay::InProcess);
    bench.UsePack(pack);
    std::vector<FightFinishAnswers> answers(input.Seats.size());
    Platform::Reactive::CompositeDisposable watch;
    seen.RealHud.assign(input.Seats.size(), false);
    seen.RealFinish.assign(input.Seats.size(), false);
    seen.Waited.assign(input.Seats.size(), false);
    for (std::size_t seat = 0; seat < input.Seats.size(); ++seat) {
        const auto& squads = input.Seats[seat];
        const std::size_t client = bench.AddClient(squads.PlayerId);
        ShellContent content;
        content.Content = {&pack.Storage, &pack.Settings, &pack.Tweaks, {}};
        content.Mobs = mobs;
        for (const auto& round : squads.Rounds) {
            content.Rounds.emplace_back();
            for (const auto& unit : round) content.Rounds.back().push_back({unit.Card, unit.Level, unit.Cell, unit.Stationary});
        }
        bench.In(client, [&] {
            answers[seat].Install(watch, seat == 0 ? &seen.Commands : nullptr);
            // Every client shows the real screens; only the first seat touches them.
            bench.Shell(client).ShowScreens(screens.List);
            if (seat != 0) return;
            // The scripted seat buys from the cards its squads name, as session_client's does.
            ORV::Data::DeckInfo deck;
            for (const auto& round : content.Rounds) {
                for (const auto& unit : round) {
                    const bool known = std::any_of(deck.Cards.begin(), deck.Cards.end(),
                                                   [&unit](const auto& card) { return card->CardId == unit.Card; });
                    if (known) continue;
                    auto card = std::make_shared<ORV::Data::CardInfo>();
                    card->CardId = unit.Card;
                    deck.Cards.push_back(std::move(card));
                }
            }
            auto user = bench.Main(client).Resolve<ORV::Data::UserInfo>();
            user->Decks = {std::move(deck)};
            user->DeckIndex.SetValue(0);
            content.Rounds.clear();
            content.Touches = std::make_shared<const TouchScript>(ParseTouchScript(script, battle.Half));
            bench.Shell(client).VideoAds().Script(ORV::Project::VideoAdResult::Rewarded);
            // Past the fights without ads, with a video to show: a won duel offers the doubling.
            user->FightsCount.SetValue(10);
            bench.Main(client).Resolve<ORV::Project::AppContext>()->IsAdAvail.SetValue(true);
            using Query = Modules::UI::UIController::ScreenQuery;
            auto opened = [&seen](const Query& query) {
                if (query.ScreenType != ScreenType::BattleCardInfo) return;
                const auto* info = std::any_cast<Views::Screens::BattleCardInfoContext>(&query.Context);
                seen.CardInfos.push_back("BattleCardInfo " +
                                         (info != nullptr && info->Card != nullptr ? std::to_string(info->Card->Id) : "?"));
            };
            Streams::AddRange(watch, Streams::Subscribe<Query>(UiEvent::OpenScreen, opened),
                              Streams::Subscribe<Query>(UiEvent::OpenScreenWithType,
                                                        [&seen](const Query& query) { seen.OpenedByType.push_back(query.ScreenType); }),
                              Streams::Subscribe<Query>(UiEvent::OpenScreenUnique, opened),
                              Streams::Subscribe(UiEvent::LocalSmileShown, [&seen] { ++seen.Smiles; }),
                              Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
                                  NetGlobalEvent::RoundStarted,
                                  [&seen, self = squads.PlayerId](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                                      if (data && data->PlayerId == self) seen.Squads.emplace_back();
                                  }),
                              Streams::Subscribe<std::shared_ptr<Payloads::SquadUpdateData>>(
                                  NetGlobalEvent::SquadUpdate,
                                  [&seen, self = squads.PlayerId](const std::shared_ptr<Payloads::SquadUpdateData>& data) {
                                      if (!data || data->PlayerId != self || seen.Squads.empty()) return;
                                      std::string text;
                                      for (const auto& unit : data->Squad) {
                                          text += (text.empty() ? "" : " ") + std::to_string(unit.CardUnitId) + "@" +
                                                  std::to_string(unit.Coords.Row) + "," + std::to_string(unit.Coords.Col);
                                      }
                                      seen.Squads.back().push_back(text);
                                  }));
        });
        bench.Shell(client).PlayContent(std::move(content));
        bench.OnFrame(client, [&answers, &seen, seat] {
            answers[seat].Answer();
            auto* hud = dynamic_cast<Views::Screens::HudWindow*>(Modules::UI::Window::GetWindow(ScreenType::HudNew));
            if (hud != nullptr) seen.RealHud[seat] = true;
            if (Modules::UI::Window::GetWindow(ScreenType::FightFinish) != nullptr) seen.RealFinish[seat] = true;
            if (Modules::UI::Window::GetWindow(ScreenType::BattleUpdate) != nullptr) seen.Waited[seat] = true;
            if (seat != 0) return;
            if (hud != nullptr && hud->CardsDeckShown()) seen.DeckShown = true;
        });
    }
    std::vector<PushSeat> seats;
    for (const auto& seat : input.Seats) seats.push_back({seat.PlayerId, static_cast<std::int32_t>(seat.Team) + 1, seat.Order, 0});
    const Amf push = MatchBody(coop ? "coop-touches" : "duel-touches", "eu", 7, seats);
    for (std::size_t client = 0; client < input.Seats.size(); ++client) {
        if (coop) bench.In(client, [&] { bench.Matching(client).SetFightMode(Logic::FightMode::Coop); });
        bench.Push(client, coop ? "matchingCoopSuccess" : "matchingSuccess", push);
    }
    TestShell& shell = bench.Shell(0);
    bool escapeOpen = false;
    bool frozen = false;
    const bool home = bench.RunUntil(
        [&] {
            if (freezeSecondMs > 0 && !frozen && !shell.Rounds().empty()) {
                frozen = true;
                bench.Faults(1).Set("relay.freeze_ms", freezeSecondMs);
            }
            if (shell.Finished()) {
                bench.In(0, [&] { escapeOpen = Modules::UI::ScreenTypeExt::IsOpened(ScreenType::FightEscape); });
            }
            for (std::size_t client = 1; client < input.Seats.size(); ++client) {
                if (!bench.Shell(client).Finished()) return false;
            }
            return !shell.SceneLoads().empty() && shell.SceneLoads().back() == "Base";
        },
        900);
    seen.Home = home;
    seen.EscapeOpenAtEnd = escapeOpen;
    seen.Rounds = shell.Rounds();
    seen.Result = shell.Result();
    seen.Opened = shell.Opened();
    seen.Scenes = shell.SceneLoads();
    seen.Videos = shell.VideoAds().Placements();
    seen.ProfileEvents = shell.VideoAds().ProfileEvents();
    bench.In(0, [&] { watch.Dispose(); });
    for (std::size_t client = 0; client < input.Seats.size(); ++client) bench.OnFrame(client, nullptr);
    return seen;
}

bool Opened(const TouchedBattle& battle, ScreenType type) {
    const auto has = [type](const std::vector<ScreenType>& list) {
        return std::find(list.begin(), list.end(), type) != list.end();
    };
    return has(battle.Opened) || has(battle.OpenedByType);
}

std::vector<std::vector<std::uint64_t>> DigestsOf(const TouchedBattle& battle) {
    std::vector<std::vector<std::uint64_t>> digests;
    for (const auto& round : battle.Rounds) digests.push_back(round.Digests);
    return digests;
}

// Each round's gestures: what changes the squad (cards dragged and tapped in, units moved,
// swapped and sold) and what is only shown (a tap and a long press on an own unit, the nicknames'
// decks, the emote plate and an emote, the exit's confirmation cancelled, long presses on the
// opponent's ghosts). Either script ends each round with a press on the folded emote plate
// (nothing) at the same time, so that the seat is ready alike.
struct RoundGestures {
    const char* Changes;
    const char* Shown;
    double End;
};

const std::vector<RoundGestures> DuelRounds = {
    {R"({"at": 0.5, "card": 0, "cell": [3, 1]}, {"at": 1.0, "card": 0, "cell": [1, 1]},
        {"at": 1.5, "buy": 0, "cell": [3, 3]}, {"at": 1.7, "buy": 0}, {"at": 2.0, "drag": [1, 1], "to": [2, 1]})",
     R"({"at": 2.5, "tap": [3, 1]}, {"at": 2.7, "hold": [3, 3], "seconds": 1.0},
        {"at": 4.0, "press": "opponent-nick"}, {"at": 4.3, "press": "ally-nick"}, {"at": 4.6, "press": "chat"},
        {"at": 4.9, "emote": 0}, {"at": 5.2, "press": "exit"}, {"at": 5.6, "press": "escape-cancel"})",
     6.0},
    {R"({"at": 0.5, "card": 0, "cell": [3, 0]}, {"at": 1.0, "card": 0, "cell": [1, 2]}, {"at": 1.2, "buy": 0},
        {"at": 1.5, "drag": [1, 2], "to": [0, 4]}, {"at": 2.0, "drag": [0, 4], "to": [3, 0]},
        {"at": 5.0, "card": 0, "cell": [0, 0]}, {"at": 5.3, "drag": [0, 0], "to": "off"})",
     R"({"at": 2.6, "hold": [0, 3], "seconds": 1.0, "side": "opponent"}, {"at": 4.0, "tap": [0, 1], "side": "opponent"},
        {"at": 4.2, "hold": [2, 1], "seconds": 1.0, "side": "opponent"})",
     6.0},
};

// After the battle: the finish window's Ok, then the rewards window's quest pages and video offer
// (only shown) and its Continue.
constexpr const char* ResultChanges = R"({"at": 1.5, "press": "finish-ok"}, {"at": 2.5, "press": "rewards-continue"})";
constexpr const char* ResultShown =
    R"({"at": 2.0, "press": "rewards-right"}, {"at": 2.1, "press": "rewards-left"}, {"at": 2.2, "press": "rewards-watch"})";

// In co-op the seat also looks at its teammate's unit (the mirror), the teammates' nicknames and
// the second opponent's ghost.
const std::vector<RoundGestures> CoopRounds = {
    {R"({"at": 0.5, "card": 0, "cell": [4, 0]}, {"at": 1.0, "card": 0, "cell": [2, 1]},
        {"at": 1.5, "drag": [2, 1], "to": [3, 2]})",
     R"({"at": 2.0, "hold": [4, 5], "seconds": 1.0}, {"at": 3.5, "press": "mate-nick"},
        {"at": 3.8, "press": "opponent-mate-nick"}, {"at": 4.1, "press": "chat"}, {"at": 4.4, "emote": 1},
        {"at": 4.7, "press": "exit"}, {"at": 5.0, "press": "escape-cancel"})",
     6.0},
    {R"({"at": 0.5, "card": 0, "cell": [4, 1]}, {"at": 1.0, "drag": [4, 1], "to": "off"})",
     R"({"at": 1.5, "hold": [0, 5], "seconds": 1.0, "side": "opponent"},
        {"at": 3.0, "hold": [1, 1], "seconds": 1.0, "side": "opponent"})",
     5.0},
};

std::string ScriptOf(const std::vector<RoundGestures>& rounds, bool withShown) {
    std::string text = R"({"rounds": [)";
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        const RoundGestures& gestures = rounds[round];
        if (round > 0) text += ", ";
        text += R"({"round": )" + std::to_string(round) + R"(, "gestures": [)" + gestures.Changes;
        if (withShown) text += std::string(", ") + gestures.Shown;
        text += R"(, {"at": )" + std::to_string(gestures.End) + R"(, "emote": 5}]})";
    }
    text += std::string(R"(], "results": [)") + ResultChanges;
    if (withShown) text += std::string(", ") + ResultShown;
    return text + "]}";
}

TEST(BattleUiByTouches, EveryWindowAndControllerIsDrivenAndWhatIsOnlyShownChangesNoDigest) {
    Platform::LogCapture log;
    const TouchedBattle changes = PlayBattle(SampleDuel, ScriptOf(DuelRounds, false));
    const TouchedBattle shown = PlayBattle(SampleDuel, ScriptOf(DuelRounds, true));
    for (const auto* battle : {&changes, &shown}) {
        SCOPED_TRACE(battle == &changes ? "changes only" : "with what is only shown");
        EXPECT_TRUE(battle->Home) << "the result windows' buttons lead home";
        EXPECT_EQ(battle->Result.rfind("winner ", 0), 0U) << battle->Result;
        ASSERT_EQ(battle->Rounds.size(), 2U) << battle->Result;
        EXPECT_EQ(battle->Result, "winner Blue, rounds Blue Blue") << "the won duel offers the doubling";
        EXPECT_EQ(battle->RealHud, std::vector<bool>(2, true)) << "every client shows the real screens";
        EXPECT_EQ(battle->RealFinish, std::vector<bool>(2, true));
        for (const ScreenType type : {ScreenType::BattleIntro, ScreenType::HudNew, ScreenType::BonusCards, ScreenType::FightFinish,
                                      ScreenType::FightRewards}) {
            EXPECT_TRUE(Opened(*battle, type)) << Modules::Streams::Core::EnumText(type);
        }
    }
    EXPECT_EQ(DigestsOf(shown), DigestsOf(changes)) << "every simulated frame alike";
    EXPECT_EQ(shown.Squads, changes.Squads);
    // Round 0: four cards dragged and tapped in (the untargeted tap lands where the seat's own
    // generator puts it), card 1 moved from 1,1 to 2,1. Round 1: card 6 moved from 1,2 to 0,4 as
    // the tapped 5 lands, then swapped with the 4 at 3,0; card 2 dropped on 0,0 and sold.
    ASSERT_EQ(changes.Squads.size(), 2U);
    const auto had = [&changes](std::size_t round, const std::string& squad) {
        const auto& updates = changes.Squads[round];
        return std::find(updates.begin(), updates.end(), squad) != updates.end();
    };
    EXPECT_TRUE(had(0, "3@3,1 1@1,1 8@3,3 5@0,2"));
    EXPECT_EQ(changes.Squads[0].back(), "3@3,1 1@2,1 8@3,3 5@0,2");
    EXPECT_TRUE(had(1, "3@3,1 1@2,1 8@3,3 5@0,2 4@3,0 6@0,4 5@1,1"));
    EXPECT_TRUE(had(1, "3@3,1 1@2,1 8@3,3 5@0,2 4@0,4 6@3,0 5@1,1 2@0,0"));
    EXPECT_EQ(changes.Squads[1].back(), "3@3,1 1@2,1 8@3,3 5@0,2 4@0,4 6@3,0 5@1,1");
    for (const auto* battle : {&changes, &shown}) {
        EXPECT_EQ(battle->Commands, (battle == &changes ? std::vector<std::string>{"fightStarted", "fightFinish"}
                                                        : std::vector<std::string>{"fightStarted", "fightFinish", "videoViewed"}));
    }
    EXPECT_EQ(shown.Result, changes.Result);

    // Only the shown gestures opened the information, the decks, the emote and the confirmation.
    EXPECT_TRUE(changes.CardInfos.empty());
    EXPECT_FALSE(changes.DeckShown);
    EXPECT_EQ(changes.Smiles, 0);
    EXPECT_FALSE(Opened(changes, ScreenType::FightEscape));
    EXPECT_EQ(shown.CardInfos, (std::vector<std::string>{"BattleCardInfo 8", "BattleCardInfo 10", "BattleCardInfo 4"}))
        << "an own unit, then two of the opponent's ghosts";
    EXPECT_TRUE(shown.DeckShown);
    EXPECT_EQ(shown.Smiles, 1);
    EXPECT_TRUE(Opened(shown, ScreenType::FightEscape));
    EXPECT_FALSE(shown.EscapeOpenAtEnd) << "cancelled, and the battle went on";
    // The won duel's offer: the video, the server's yes and the doubled gold granted.
    EXPECT_TRUE(changes.Videos.empty());
    EXPECT_EQ(shown.Videos, (std::vector<std::string>{"duel_double_reward"}));
    EXPECT_NE(std::find(shown.ProfileEvents.begin(), shown.ProfileEvents.end(), "gold 40"), shown.ProfileEvents.end());
}

// The escape confirmation's Ok leaves the battle: the seat loses at once, and its result windows
// still lead home.
TEST(BattleUiByTouches, TheEscapeConfirmationsOkLosesTheBattleOnTheResultWindows) {
    Platform::LogCapture log;
    const TouchedBattle escaped = PlayBattle(SampleDuel, R"({"rounds": [{"round": 0, "gestures": [
        {"at": 0.5, "card": 0, "cell": [3, 1]}, {"at": 1.0, "press": "exit"}, {"at": 1.5, "press": "escape-ok"}]}],
        "results": [{"at": 1.5, "press": "finish-ok"}, {"at": 2.5, "press": "rewards-continue"}]})");
    EXPECT_EQ(escaped.Result, "winner Red, rounds") << "left in the first preparation";
    EXPECT_TRUE(escaped.Rounds.empty());
    EXPECT_TRUE(Opened(escaped, ScreenType::BattleIntro));
    EXPECT_TRUE(Opened(escaped, ScreenType::FightEscape));
    EXPECT_FALSE(escaped.EscapeOpenAtEnd);
    EXPECT_TRUE(Opened(escaped, ScreenType::FightFinish));
    EXPECT_TRUE(Opened(escaped, ScreenType::FightRewards));
    EXPECT_TRUE(escaped.Home);
}

// A co-op battle of four clients: the teammate's mirror and its unit's information, the
// teammates' nicknames and both opponents' ghosts, with the digests as without them.
TEST(BattleUiByTouches, ACoopSeatDrivesTheMirrorAndTheGhostsOfBothOpponents) {
    Platform::LogCapture log;
    const TouchedBattle changes = PlayBattle(SampleCoop, ScriptOf(CoopRounds, false));
    const TouchedBattle shown = PlayBattle(SampleCoop, ScriptOf(CoopRounds, true));
    for (const auto* battle : {&changes, &shown}) {
        SCOPED_TRACE(battle == &changes ? "changes only" : "with what is only shown");
        EXPECT_TRUE(battle->Home);
        EXPECT_EQ(battle->Result.rfind("winner ", 0), 0U) << battle->Result;
        EXPECT_GE(battle->Rounds.size(), 2U) << battle->Result;
        EXPECT_TRUE(Opened(*battle, ScreenType::FightFinish));
        EXPECT_EQ(battle->RealHud, std::vector<bool>(4, true)) << "every client shows the real screens";
        EXPECT_EQ(battle->RealFinish, std::vector<bool>(4, true));
        // The intro, and the turn popup of the round the seat picks after its teammate.
        EXPECT_TRUE(Opened(*battle, ScreenType::BattleIntro));
        EXPECT_TRUE(Opened(*battle, ScreenType::YourTurn));
    }
    EXPECT_EQ(DigestsOf(shown), DigestsOf(changes));
    EXPECT_EQ(shown.Squads, changes.Squads);
    EXPECT_TRUE(changes.CardInfos.empty());
    EXPECT_EQ(shown.CardInfos, (std::vector<std::string>{"BattleCardInfo 3", "BattleCardInfo 10", "BattleCardInfo 7"}))
        << "the teammate's unit, then a ghost of each opponent";
    EXPECT_TRUE(shown.DeckShown);
    EXPECT_EQ(shown.Smiles, 1);
    EXPECT_TRUE(Opened(shown, ScreenType::FightEscape));
    EXPECT_FALSE(shown.EscapeOpenAtEnd);
    // Round 0: the card on 2,1 moved to 3,2; round 1: the card dropped on 4,1 sold again.
    ASSERT_GE(changes.Squads.size(), 2U);
    EXPECT_EQ(changes.Squads[0], (std::vector<std::string>{"3@4,0", "3@4,0 6@2,1", "3@4,0 6@3,2"}));
    EXPECT_EQ(changes.Squads[1], (std::vector<std::string>{"3@4,0 6@3,2 2@4,1", "3@4,0 6@3,2"}));
}

// A duel whose master places two mobs (a boulder of card 9): one on the seat's half, one on the
// opponent's. Each row is a gesture on a mob during the first preparation and whether it opens the
// mob's information: a long press does, sliding off its cell or lifting the finger before the
// delay does not.
struct MobGesture {
    const char* Gesture;
    bool Opens;
    const char* What;
};

const std::vector<MobGesture> MobGestures = {
    {R"({"at": 1.0, "hold": [2, 3], "seconds": 1.0})", true, "a long press on the mob of the own half"},
    {R"({"at": 2.5, "drag": [2, 3], "to": [2, 4]})", false, "a slide off the mob's cell, lifted at once"},
    {R"({"at": 3.5, "hold": [2, 3], "seconds": 0.2})", false, "lifted before the delay"},
    {R"({"at": 4.0, "hold": [2, 2], "seconds": 1.0, "side": "opponent"})", true, "a long press on the opponent's mob"},
};

TEST(BattleUiByTouches, ALongPressOnAMobShowsItsCardAndNoMobGestureChangesADigest) {
    Platform::LogCapture log;
    constexpr std::int32_t Boulder = 1;
    const std::vector<Payloads::MobData> mobs = {{Logic::Coords(2, 3), Boulder}, {Logic::Coords(6, 2), Boulder}};
    const auto script = [](bool withShown) {
        std::string gestures = R"({"at": 0.5, "card": 0, "cell": [3, 1]})";
        if (withShown) {
            for (const auto& row : MobGestures) gestures += std::string(", ") + row.Gesture;
        }
        return R"({"rounds": [{"round": 0, "gestures": [)" + gestures + R"(, {"at": 6.0, "emote": 5}]}], "results": [)" +
               ResultChanges + "]}";
    };
    const TouchedBattle changes = PlayBattle(SampleDuel, script(false), {.Mobs = mobs});
    const TouchedBattle shown = PlayBattle(SampleDuel, script(true), {.Mobs = mobs});
    for (const auto* battle : {&changes, &shown}) {
        SCOPED_TRACE(battle == &changes ? "changes only" : "with the mob gestures");
        EXPECT_TRUE(battle->Home);
        EXPECT_EQ(battle->Result.rfind("winner ", 0), 0U) << battle->Result;
        EXPECT_FALSE(battle->Rounds.empty()) << battle->Result;
    }
    EXPECT_EQ(DigestsOf(shown), DigestsOf(changes)) << "the mobs' information changes no frame";
    EXPECT_EQ(shown.Squads, changes.Squads);
    EXPECT_TRUE(changes.CardInfos.empty());
    std::vector<std::string> expected;
    for (const auto& row : MobGestures) {
        if (row.Opens) expected.push_back("BattleCardInfo 9");
    }
    EXPECT_EQ(shown.CardInfos, expected) << "only the long presses held past the delay";
    // The same battle without mobs is another battle: the mobs stood on its field.
    const TouchedBattle bare = PlayBattle(SampleDuel, script(false));
    EXPECT_NE(DigestsOf(bare), DigestsOf(changes));
}

// The second client stops hearing the room in the first fight, as an app sent to the background:
// it shows the real waiting overlay until the master is heard again, and the battle still ends
// on the seat's result windows.
TEST(BattleUiByTouches, AClientThatStopsHearingTheMasterShowsTheWaitingOverlay) {
    Platform::LogCapture log;
    const TouchedBattle battle = PlayBattle(SampleDuel, ScriptOf(DuelRounds, false), {.FreezeSecondMs = 3000});
    EXPECT_TRUE(battle.Home);
    EXPECT_EQ(battle.Result.rfind("winner ", 0), 0U) << battle.Result;
    EXPECT_EQ(battle.Waited, (std::vector<bool>{false, true})) << "only the client that heard nothing waited";
    EXPECT_TRUE(Opened(battle, ScreenType::FightFinish));
    EXPECT_EQ(DigestsOf(battle), DigestsOf(PlayBattle(SampleDuel, ScriptOf(DuelRounds, false)))) << "the master's frames alike";
}

// The sample pack whose core settings take the resurrections away: a mortal battle.
ORV::Battle::Testing::SimPack& MortalPack() {
    static ORV::Battle::Testing::SimPack pack;
    static const bool loaded = [] {
        const std::filesystem::path assets = CB_ASSETS_DIR;
        ORV::Battle::Testing::LoadSimPack(assets / "Storage/en", assets / "Content/Facts", pack);
        const auto units = [](std::int32_t first) {
            return List({Obj({{"roundIndex", 0}, {"units", first}}), Obj({{"roundIndex", 1}, {"units", first + 2}}),
                         Obj({{"roundIndex", 2}, {"units", first + 4}})});
        };
        pack.Storage.AddFileBinary("coreSettings", Obj({{"id", 1},
                                                        {"fallbackTimer", 5.0},
                                                        {"disableResurrections", ORV::Data::Testing::Flag(true)},
                                                        {"roundUnits", Obj({{"duel", units(4)}, {"coop", units(6)}})}}));
        return true;
    }();
    (void)loaded;
    return pack;
}

// In a mortal duel the round's bonus cards come in the mortal popup, not the usual one.
TEST(BattleUiByTouches, AMortalDuelShowsTheMortalBonusCards) {
    Platform::LogCapture log;
    const TouchedBattle battle = PlayBattle(SampleDuel, ScriptOf(DuelRounds, false), {.Pack = &MortalPack()});
    EXPECT_TRUE(battle.Home);
    EXPECT_EQ(battle.Result.rfind("winner ", 0), 0U) << battle.Result;
    EXPECT_TRUE(Opened(battle, ScreenType::BonusCardsMortal));
    EXPECT_FALSE(Opened(battle, ScreenType::BonusCards));
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
