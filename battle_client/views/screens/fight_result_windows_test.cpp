// The battle's result windows: the finish window's outcome, plates and hearts, the co-op finish,
// and the rewards window's rows, quest pages and doubling by video, whose grants wait for the
// server's yes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/players/player.h"
#include "battle/results/fight_screen_contexts.h"
#include "battle_client/views/screens/coop_finish_window.h"
#include "battle_client/views/screens/fight_finish_window.h"
#include "battle_client/views/screens/fight_rewards_window.h"
#include "battle_client/views/screens/result_plates.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "battle_client/views/screens/testing/seated_battle.h"
#include "core/amf/amf.h"
#include "core/events/sync_event.h"
#include "core/seams/video_ad_context.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "data/tables/cards.h"
#include "data/tables/quest.h"
#include "net/commands/command_base.h"
#include "platform/ui/slider.h"
#include "ui/binding/container_view.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Logic::FightMode;
using Logic::MoneyId;
using Logic::RewardInfo;
using Logic::Team;
using Logic::WinnerType;
using Modules::UI::ButtonRole;
using Modules::UI::ContainerRole;
using Modules::UI::InnerRefRole;
using Modules::UI::ReferenceView;
using Modules::UI::ScreenType;
using Modules::UI::StateRole;
using Modules::UI::TextRole;
using ORV::Project::VideoAdContext;
using CommandPtr = std::shared_ptr<Modules::ServerConnection::CommandBase>;

// Wins and Fights feed the win rate on the plate: 3 wins in 4 fights show as 75%. The first seat
// of a list is the player whose client is being tested.
struct Seat {
    std::int32_t Id = 0;
    Team Side = Team::Blue;
    std::int32_t Order = 0;
    std::int32_t Wins = 0;
    std::int32_t Fights = 0;
};

// The rows of a container as "state text" lines.
std::vector<std::string> RowTexts(Modules::UI::ContainerView* rows) {
    std::vector<std::string> lines;
    // A missing container reads as no rows, the same as a container whose rows are all hidden.
    if (rows == nullptr) return lines;
    for (const auto& item : rows->Instances()) {
        // Hidden instances are left out, since the player does not see them.
        if (!item->ActiveSelf()) continue;
        auto* view = item->GetComponent<ReferenceView>();
        lines.push_back(Modules::UI::EnumText(view->LastState) + " " + view->GetText(TextRole::MoneyCount)->Value());
    }
    return lines;
}

// Active and Inactive hearts of a container, as "AAI".
std::string Hearts(Modules::UI::ContainerView* row) {
    std::string hearts;
    // "none" sets a missing container apart from an existing one without hearts, which gives an
    // empty string.
    if (row == nullptr) return "none";
    for (const auto& item : row->Instances()) {
        if (!item->ActiveSelf()) continue;
        // Any state other than Active is written as "I".
        hearts += item->GetComponent<ReferenceView>()->LastState == StateRole::Active ? "A" : "I";
    }
    return hearts;
}

// Opens the result windows over a seated battle and records their effects: commands in Sent, video
// requests in Videos, grants and navigation in Events. SetUp only prepares tables, subscriptions
// and screens. A test must then call Battle or Duel once, which binds the teams and starts the
// scene, before it opens a window.
class FightResultWindowsTest : public Testing::OverlayFixture {
protected:
    void SetUp() override {
        using namespace ORV::Data::Testing;
        OverlayFixture::SetUp();
        // The decks made in Battle use card 1, so both tables need its row. Its Epic rarity is
        // what the plate test later finds as the card's state.
        Storage->AddFileBinary("cardRarity", Encode(Rows({Obj({{"id", 1}, {"rarity", "Epic"}, {"title", "Epic"}})})));
        Storage->AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}, {"title", "Knight"}, {"rarity", "Epic"}})})));
        // These numbers are the edges the tests lean on: three hearts a side, an offer refused
        // once three videos were watched, and refused at two fights.
        Storage->AddFileBinary("gameSettings", Encode(Obj({{"winRoundsCount", 3}, {"pvpDailyVideoLimit", 3},
                                                           {"fightsWithoutAds", 2}})));
        // Ten fights and an available ad are the favourable defaults, so a won battle offers the
        // doubling unless a test changes something.
        User->FightsCount.SetValue(10);
        App->IsAdAvail.SetValue(true);
        // The handler only records the command, so the test itself decides when to answer it with
        // Succeed or Fail.
        Subscriptions.Add(Streams::Subscribe<CommandPtr>(SyncEvent::SendEsrvCommand,
                                                         [this](const CommandPtr& command) { Sent.push_back(command); }));
        // The context is kept so that a test can play the video's part and call one of its outcome
        // callbacks by hand.
        Subscriptions.Add(Streams::Subscribe<std::shared_ptr<VideoAdContext>>(
            UiEvent::PlayVideoAd, [this](const std::shared_ptr<VideoAdContext>& video) { Videos.push_back(video); }));
        // Grants are seen as events such as "gold 40", so the tests check what was asked for and
        // not a changed balance.
        Subscriptions.Add(Streams::Subscribe<int>(UiEvent::ClientHandlerAddUserGold,
                                                  [this](const int& n) { Events.push_back("gold " + std::to_string(n)); }));
        Subscriptions.Add(Streams::Subscribe<int>(UiEvent::ClientHandlerAddUserBattlePassScoreIgnoreCap,
                                                  [this](const int& n) { Events.push_back("tokens " + std::to_string(n)); }));
        Subscriptions.Add(Streams::Subscribe(UiEvent::ClientHandlerCheckPvpDailyVideo, [this] { Events.push_back("check daily"); }));
        Subscriptions.Add(Streams::Subscribe(UiEvent::ReturnToBase, [this] { Events.push_back("to base"); }));
        Scene.BindInstance<ORV::Data::UserInfo>(User);
        // The shell's alert, a plain window here.
        Modules::UI::ScreenData alert;
        // The alert borrows the elements of a screen already in the list: the first one's,
        // replaced by those of BattleUpdate if that screen is present. The list must not be empty
        // here.
        alert.Screen = ScreenType::PopupAlert;
        alert.Elements = ScreenList->Screens.front().Elements;
        for (const auto& row : ScreenList->Screens) {
            if (row.Screen == ScreenType::BattleUpdate) alert.Elements = row.Elements;
        }
        // Added after the loop, as growing the list while walking it could invalidate the
        // iteration.
        ScreenList->Screens.push_back(alert);
    }

    // The battle of these seats seen from the first, then the scene's screens.
    void Battle(FightMode mode, const std::vector<Seat>& seats) {
        std::vector<Testing::TestSeat> seated;
        for (const auto& seat : seats) seated.push_back({seat.Id, seat.Side, seat.Order, false});
        // Seat answers with a text, and an empty one is taken as success; otherwise the text shows
        // up in the failure.
        ASSERT_EQ(Seated.Seat(mode, seated), "");
        Context = Seated.Context;
        Teams = Seated.Teams;
        // The seats carry only id, side and order, so the figures shown on the plates are written
        // to the players afterwards.
        for (const auto& seat : seats) {
            Logic::Player* player = Teams->GetPlayer(seat.Id);
            ASSERT_NE(player, nullptr);
            player->WinsCount = seat.Wins;
            player->FightsCount = seat.Fights;
            // Gives each player a different rating, so a plate filled from the wrong player is
            // noticed: player 1 has 1001, player 2 has 1002.
            player->Rating = 1000 + seat.Id;
            // Two entries of the same card, which the plate test counts as two card views.
            player->Deck.assign(2, Logic::DeckCard{Storage->Cards()->Find(1), 1, 2});
        }
        // Deliberately unlike the current rating of 1001 for player 1, so the rating sent with a
        // viewed video shows which of the two was used.
        Teams->SelfInitialRating = 1200;
        // Both bindings come before Start, so they are there for the windows' Inject to resolve.
        Scene.BindInstance<Logic::Teams>(Teams);
        Scene.BindInstance<Logic::BattleContext>(Context);
        Start();
    }
    void Duel() { Battle(FightMode::Duel, {{1, Team::Blue, 0}, {2, Team::Red, 0}}); }

    // The video permission follows the win, so a defeat opened through this helper refuses the
    // video as well.
    FightRewardsWindow* OpenRewards(bool winner, std::vector<RewardInfo> rewards) {
        Logic::FightRewardsContext context;
        context.IsBattleWinner = winner;
        context.VideoAdAllowed = winner;
        context.Rewards = std::move(rewards);
        return Open<FightRewardsWindow>(ScreenType::FightRewards, context);
    }
    static void Click(Modules::UI::Window& window, ButtonRole role) { window.GetButton(role)->Button->Click(); }
    int Count(const std::string& rc) const {
        int n = 0;
        for (const auto& command : Sent) n += command->CommandEvent() == rc ? 1 : 0;
        return n;
    }
    // Searches from the newest command backwards and gives null if none matches, so the tests
    // check the count first.
    CommandPtr Last(const std::string& rc) const {
        for (auto it = Sent.rbegin(); it != Sent.rend(); ++it) {
            if ((*it)->CommandEvent() == rc) return *it;
        }
        return nullptr;
    }
    // A quest of the profile that advanced by `gain` in this battle.
    void Quest(std::int32_t id, std::int32_t value, std::int32_t goal, bool premium = false) {
        auto row = std::make_shared<ServerData::Quest>();
        row->Id = id;
        row->Description = "quest " + std::to_string(id);
        // An empty set of conditions is enough to make the quest premium, which the page shows as
        // locked without the pass.
        if (premium) row->Conditions = std::make_shared<ServerData::Restrictions>();
        // QuestInfo is handed a bare pointer to the row, so the fixture holds on to the row for as
        // long as the test runs.
        QuestRows.push_back(row);
        ORV::Data::QuestInfo info(id, row.get());
        info.Goal = goal;
        info.Value = value;
        User->Quests.Set(id, info);
    }

    Testing::SeatedBattle Seated;
    // Declared before Teams: members are destroyed in reverse order, so this fixture lets go of
    // its teams first, as the finish window does.
    std::shared_ptr<Logic::BattleContext> Context;
    std::shared_ptr<Logic::Teams> Teams;
    std::shared_ptr<ORV::Data::UserInfo> User = std::make_shared<ORV::Data::UserInfo>();
    std::vector<std::shared_ptr<ServerData::Quest>> QuestRows;
    std::vector<CommandPtr> Sent;
    std::vector<std::shared_ptr<VideoAdContext>> Videos;
};

TEST(ResultHearts, EachSideLosesAHeartPerRoundTheOtherWonAndBothOnADraw) {
    // Each side starts with three hearts. In the first case Blue loses one to the draw and one to
    // Red's round, and Red loses one to the draw and one to Blue's round, so one is left to each.
    // The second and third cases are one history seen from both sides, which must swap the
    // numbers.
    const struct {
        std::vector<WinnerType> History;
        Team Own;
        std::int32_t OwnLeft, OpponentsLeft;
    } cases[] = {
        {{WinnerType::Blue, WinnerType::Nobody, WinnerType::Red}, Team::Blue, 1, 1},
        {{WinnerType::Blue, WinnerType::Blue}, Team::Blue, 3, 1},
        {{WinnerType::Blue, WinnerType::Blue}, Team::Red, 1, 3},
        // A history longer than the hearts stops at none.
        {{WinnerType::Nobody, WinnerType::Nobody, WinnerType::Nobody, WinnerType::Nobody, WinnerType::Red}, Team::Red, 0, 0},
        {{}, Team::Red, 3, 3},
    };
    for (const auto& c : cases) {
        const HeartsLeft left = CountHearts(c.History, 3, c.Own);
        EXPECT_EQ(left.Own, c.OwnLeft) << c.History.size();
        EXPECT_EQ(left.Opponents, c.OpponentsLeft) << c.History.size();
    }
    // No fights give 0 rather than a division by zero. The other cases pin rounding to the nearest
    // percent: 33.3 becomes 33 and 66.7 becomes 67.
    EXPECT_EQ(WinRatePercent(0, 0), 0);
    EXPECT_EQ(WinRatePercent(3, 4), 75);
    EXPECT_EQ(WinRatePercent(1, 3), 33);
    EXPECT_EQ(WinRatePercent(2, 3), 67);
}

TEST_F(FightResultWindowsTest, TheFinishWindowShowsTheOutcomeThePlatesAndTheHeartsLeft) {
    // Player 1 has no fights and must show 0%, while player 2 with 3 wins in 4 must show 75%, so
    // one plate covers the empty record and the other a real one.
    Battle(FightMode::Duel, {{1, Team::Blue, 0, 0, 0}, {2, Team::Red, 0, 3, 4}});
    const struct {
        bool Winner;
        WinnerType Side;
        StateRole Outcome;
    } cases[] = {
        {true, WinnerType::Blue, StateRole::Victory},
        {false, WinnerType::Red, StateRole::Defeat},
        {false, WinnerType::Nobody, StateRole::Draw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Modules::UI::EnumText(c.Outcome));
        int closed = 0;
        // The callback refers to a counter local to this pass. The Ok click below closes the
        // window while the counter still exists.
        Logic::FightFinishContext context{c.Winner, {WinnerType::Blue, WinnerType::Nobody, WinnerType::Red}, [&] { ++closed; },
                                          c.Side};
        auto* window = Open<FightFinishWindow>(ScreenType::FightFinish, context);
        ASSERT_NE(window, nullptr);
        // The outcome is read from the object named after its state, because the layout state is
        // set later and is the one LastState returns.
        EXPECT_TRUE(window->GetTransform().Find(Modules::UI::EnumText(c.Outcome).c_str())->GetGameObject().ActiveSelf());
        EXPECT_EQ(window->LastState(), StateRole::Duel);
        ReferenceView* own = window->GetInnerRef(InnerRefRole::PlatePlayerDuel);
        ReferenceView* opponent = window->GetInnerRef(InnerRefRole::PlateOpponentDuel);
        EXPECT_EQ(own->GetText(TextRole::Name)->Value(), "person 1");
        EXPECT_EQ(own->GetText(TextRole::Rating)->Value(), "1001");
        EXPECT_EQ(own->GetText(TextRole::PlayerWinRate)->Value(), "0%");
        EXPECT_EQ(opponent->GetText(TextRole::Name)->Value(), "person 2");
        EXPECT_EQ(opponent->GetText(TextRole::PlayerWinRate)->Value(), "75%");
        // The history is the same in all three cases: one round for each side and a draw cost
        // either side two of its three hearts.
        EXPECT_EQ(Hearts(own->GetContainer(ContainerRole::PlayerHearts)), "AII");
        EXPECT_EQ(Hearts(opponent->GetContainer(ContainerRole::PlayerHearts)), "AII");
        auto* cards = own->GetContainer(ContainerRole::Cards);
        ASSERT_EQ(cards->Instances().size(), 2U);
        auto* card = cards->Instances()[0]->GetComponent<ReferenceView>();
        EXPECT_EQ(card->LastState, StateRole::Epic);
        EXPECT_EQ(card->GetText(TextRole::Level)->Value(), "3");
        Click(*window, ButtonRole::Ok);
        EXPECT_FALSE(IsOpen(ScreenType::FightFinish));
        // The follow-up has to run exactly once, so a second close notice would fail here as well.
        EXPECT_EQ(closed, 1);
    }
    // Checked after the loop, so it covers the openings of all three outcomes.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(FightResultWindowsTest, CoopPlatesHoldBothSeatsOfASideAndASeatThatLeftIsWarnedAbout) {
    // Seen from player 1 on the Red side. The second Blue seat is left out on purpose to stand for
    // an opponent who has gone.
    Battle(FightMode::Coop, {{1, Team::Red, 0}, {2, Team::Red, 1}, {3, Team::Blue, 0}});
    Logic::FightFinishContext context{false, {WinnerType::Blue, WinnerType::Blue}, {}, WinnerType::Blue};
    auto* window = Open<FightFinishWindow>(ScreenType::FightFinish, context);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LastState(), StateRole::Coop);
    ReferenceView* own = window->GetInnerRef(InnerRefRole::PlatePlayerCoop);
    ReferenceView* opponents = window->GetInnerRef(InnerRefRole::PlateOpponentCoop);
    EXPECT_EQ(own->GetInnerRef(InnerRefRole::Top)->GetText(TextRole::Name)->Value(), "person 1");
    EXPECT_EQ(own->GetInnerRef(InnerRefRole::Bottom)->GetText(TextRole::Name)->Value(), "person 2");
    // The one opponent left stands at both ends.
    EXPECT_EQ(opponents->GetInnerRef(InnerRefRole::Top)->GetText(TextRole::Name)->Value(), "person 3");
    EXPECT_EQ(opponents->GetInnerRef(InnerRefRole::Bottom)->GetText(TextRole::Name)->Value(), "person 3");
    EXPECT_EQ(Hearts(own->GetContainer(ContainerRole::PlayerHearts)), "AII");
    // Blue won both rounds, so Red is down to one heart and Blue keeps its three.
    EXPECT_EQ(Hearts(opponents->GetContainer(ContainerRole::PlayerHearts)), "AAA");
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // The same battle in the co-op window, now with one round won by Red, so only the opponents
    // lose a heart. Tokens take the Points row state and gold the Money state.
    Logic::CoopFinishContext coop{true, {WinnerType::Red}, {{MoneyId::Token, 5}, {MoneyId::Gold, 40}}};
    auto* finish = Open<CoopFinishWindow>(ScreenType::CoopFinish, coop);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->GetText(TextRole::TeammateNick)->Value(), "person 2");
    EXPECT_EQ(finish->GetText(TextRole::SecondOpponentNick)->Value(), "person 3");
    EXPECT_TRUE(finish->GetTransform().Find("Rewards")->GetGameObject().ActiveSelf());
    EXPECT_EQ(RowTexts(finish->GetContainer(ContainerRole::Rewards)), (std::vector<std::string>{"Points +5", "Money +40"}));
    EXPECT_EQ(Hearts(finish->GetContainer(ContainerRole::PlayerHearts)), "AAA");
    EXPECT_EQ(Hearts(finish->GetContainer(ContainerRole::OpponentHearts)), "AAI");
    Click(*finish, ButtonRole::Ok);
    EXPECT_EQ(Events.back(), "to base");
    // Closed here so that the next opening starts afresh. The default context brings no rewards
    // and has to give the Cut state with the money rows switched off.
    Modules::UI::UIController::CloseScreen(ScreenType::CoopFinish);
    finish = Open<CoopFinishWindow>(ScreenType::CoopFinish, Logic::CoopFinishContext{});
    EXPECT_EQ(finish->LastState(), StateRole::Cut);
    EXPECT_FALSE(finish->GetTransform().Find("Rewards")->GetGameObject().ActiveSelf());
}

// A co-op seat that left: its plate and nick stay empty, the warning names it, the rest is shown.
TEST_F(FightResultWindowsTest, ASeatThatLeftLeavesItsPlaceEmptyAndIsNamedInTheWarning) {
    // Here the gap is on the player's own side: no second Blue seat, so there is no teammate,
    // while both opponents are present.
    Battle(FightMode::Coop, {{1, Team::Blue, 0}, {3, Team::Red, 0}, {4, Team::Red, 1}});
    Logic::FightFinishContext context{true, {WinnerType::Blue}, {}, WinnerType::Blue};
    auto* window = Open<FightFinishWindow>(ScreenType::FightFinish, context);
    ASSERT_NE(window, nullptr);
    ReferenceView* own = window->GetInnerRef(InnerRefRole::PlatePlayerCoop);
    EXPECT_EQ(own->GetInnerRef(InnerRefRole::Top)->GetText(TextRole::Name)->Value(), "person 1");
    EXPECT_EQ(Hearts(own->GetContainer(ContainerRole::PlayerHearts)), "AAA");
    auto* finish = Open<CoopFinishWindow>(ScreenType::CoopFinish, Logic::CoopFinishContext{false, {}, {{MoneyId::Gems, 2}}});
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->GetText(TextRole::TeammateNick)->Value(), "");
    // The other nicks must still be filled, so a missing teammate does not stop the window
    // halfway.
    EXPECT_EQ(finish->GetText(TextRole::SecondOpponentNick)->Value(), "person 4");
    const auto warnings = Log.Texts(Platform::LogLevel::Warning);
    // One warning from each window, in the order they were opened. An exact count also catches a
    // seat that is reported twice.
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_NE(warnings[0].find("FightFinishWindow: no teammate"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("CoopFinishWindow: no teammate"), std::string::npos) << warnings[1];
    // A player who left is an expected case, so it may warn but must not be logged as an error.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(FightResultWindowsTest, TheDoublingIsOfferedOnlyAfterAWinWithAVideoUnderTheDailyLimit) {
    // Apart from the loss without a video, each refused case spoils a single condition of the good
    // first one. The limits count as reached at equality: 3 videos with a limit of 3, and 2 fights
    // with 2 free of ads. The not-available command depends on the missing ad alone, so it is sent
    // after a loss too.
    const struct {
        const char* Name;
        bool Winner;
        bool AdAvail;
        std::int32_t VideosToday;
        std::int32_t Fights;
        bool Offered;
        int NotAvailSent;
    } cases[] = {
        {"a win with a video", true, true, 0, 10, true, 0},
        {"a loss", false, true, 0, 10, false, 0},
        {"a loss without a video", false, false, 0, 10, false, 1},
        {"a win without a video", true, false, 0, 10, false, 1},
        {"the daily limit reached", true, true, 3, 10, false, 0},
        {"too few fights for ads", true, true, 0, 2, false, 0},
    };
    // The battle is seated and the scene started once; the cases only reopen the window in it.
    Duel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sent.clear();
        Events.clear();
        // The three profile and ad values are set before the opening, because the offer is checked
        // right after it.
        App->IsAdAvail.SetValue(c.AdAvail);
        User->PvpVideoCounter.SetValue(c.VideosToday);
        User->FightsCount.SetValue(c.Fights);
        auto* window = OpenRewards(c.Winner, {RewardInfo::Rating(c.Winner ? 12 : -7), RewardInfo::Money(MoneyId::Gold, 40)});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->OfferState() == FightRewardsWindow::Offer::Watchable, c.Offered);
        EXPECT_EQ(window->GetTransform().Find("Offer")->GetGameObject().ActiveSelf(), c.Offered);
        EXPECT_EQ(Count("videoPlacementNotAvail"), c.NotAvailSent);
        if (c.NotAvailSent > 0) {
            EXPECT_EQ(Last("videoPlacementNotAvail")->Value("placement").StringValue(), "duel_double_reward");
        }
        // Gains carry a plus sign and a lost rating its minus, and the rows keep the order of the
        // rewards passed in.
        EXPECT_EQ(RowTexts(window->GetContainer(ContainerRole::Rewards)),
                  (std::vector<std::string>{c.Winner ? "Rating +12" : "Rating -7", "Money +40"}));
        if (c.Offered) {
            // The offer lists only money, so the rating is absent. Its rows use the Gold state
            // where the ordinary rows use Money.
            EXPECT_EQ(RowTexts(window->GetContainer(ContainerRole::DoubleRewards)), std::vector<std::string>{"Gold +40"});
        }
        // Watching is asked for only where it is offered.
        Click(*window, ButtonRole::WatchAd);
        // The click is made in the refused cases too, where it must not start a video.
        EXPECT_EQ(Videos.size(), c.Offered ? 1U : 0U);
        Videos.clear();
        Modules::UI::UIController::CloseScreen(ScreenType::FightRewards);
    }
}

// The server's answer decides the doubling: rows, offer and local grants follow it.
TEST_F(FightResultWindowsTest, EachVideoOutcomeAndTheServersAnswerLeaveTheirRowsStateAndGrants) {
    using ORV::Project::VideoAdResult;
    // Doubling applies to the money and not to the rating: 5 tokens become 10 and 40 gold become
    // 80, while +12 stays.
    const std::vector<std::string> single{"Rating +12", "Points +5", "Money +40"};
    const std::vector<std::string> doubled{"Rating +12", "Points +10", "Money +80"};
    // Only a rewarded video that the server accepts changes rows, counter and grants. The other
    // outcomes are run with both answers to show that even an accepted report grants nothing for
    // them. An error or an unavailable video raises the alert, and a cancel by the player does
    // not.
    const struct {
        VideoAdResult Outcome;
        bool Accepted;
        std::vector<std::string> Rows;
        FightRewardsWindow::Offer Offer;
        std::vector<std::string> Grants;
        bool Alert;
        std::int32_t Counter;
    } cases[] = {
        {VideoAdResult::Rewarded, true, doubled, FightRewardsWindow::Offer::Watched, {"tokens 5", "gold 40"}, false, 1},
        {VideoAdResult::Rewarded, false, single, FightRewardsWindow::Offer::Watchable, {}, false, 0},
        {VideoAdResult::Error, true, single, FightRewardsWindow::Offer::Watchable, {}, true, 0},
        {VideoAdResult::Error, false, single, FightRewardsWindow::Offer::Watchable, {}, true, 0},
        {VideoAdResult::UserCancel, true, single, FightRewardsWindow::Offer::Watchable, {}, false, 0},
        {VideoAdResult::UserCancel, false, single, FightRewardsWindow::Offer::Watchable, {}, false, 0},
        {VideoAdResult::NotAvailable, true, single, FightRewardsWindow::Offer::Watchable, {}, true, 0},
        {VideoAdResult::NotAvailable, false, single, FightRewardsWindow::Offer::Watchable, {}, true, 0},
    };
    Duel();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Outcome)) + (c.Accepted ? " accepted" : " refused"));
        Sent.clear();
        Videos.clear();
        // An accepted case leaves the counter at 1, so it is put back for the next one.
        User->PvpVideoCounter.SetValue(0);
        auto* window = OpenRewards(true, {RewardInfo::Rating(12), RewardInfo::Money(MoneyId::Token, 5),
                                          RewardInfo::Money(MoneyId::Gold, 40)});
        ASSERT_NE(window, nullptr);
        Click(*window, ButtonRole::WatchAd);
        ASSERT_EQ(Videos.size(), 1U);
        EXPECT_EQ(Videos[0]->PlacementName, "duel_double_reward");
        // A second tap while the video plays asks for nothing.
        Click(*window, ButtonRole::WatchAd);
        EXPECT_EQ(Videos.size(), 1U);
        Events.clear();
        // The array is indexed by the numeric value of VideoAdResult, so its order has to follow
        // that enumeration. Being copies, the callbacks can be called again further down.
        const std::function<void()> outcomes[] = {Videos[0]->OnError, Videos[0]->OnNotAvailable, Videos[0]->OnCanceled,
                                                  Videos[0]->OnRewarded};
        outcomes[static_cast<int>(c.Outcome)]();
        EXPECT_EQ(IsOpen(ScreenType::PopupAlert), c.Alert);
        Modules::UI::UIController::CloseScreen(ScreenType::PopupAlert);
        // Forgets the closing of the alert, so the comparisons below see grants alone.
        Events.clear();
        // Every outcome is reported to the server exactly once, a cancelled or failed video
        // included.
        ASSERT_EQ(Count("videoViewed"), 1);
        const CommandPtr viewed = Last("videoViewed");
        EXPECT_EQ(viewed->Value("source").StringValue(), "PVP");
        // The status is sent as the plain number of the outcome.
        EXPECT_EQ(viewed->Value("status").IntValue(), static_cast<int>(c.Outcome));
        // This is the rating the teams held as the initial one, not the 1001 shown on the plate.
        EXPECT_EQ(viewed->Value("params").GetInt("rating"), 1200);
        // Nothing is granted or doubled before the answer.
        EXPECT_EQ(RowTexts(window->GetContainer(ContainerRole::Rewards)), single);
        EXPECT_EQ(Events, std::vector<std::string>{});
        if (c.Accepted) {
            // The new counter travels inside the "data" object of the answer, and the profile is
            // expected to take it from there.
            viewed->Succeed(ORV::Data::Testing::Obj({{"data", ORV::Data::Testing::Obj({{"pvpVideoCounter", 1}})}}));
        } else {
            viewed->Fail("refused");
        }
        EXPECT_EQ(RowTexts(window->GetContainer(ContainerRole::Rewards)), c.Rows);
        // After a refusal the offer is watchable again, so the player can try once more; only an
        // accepted video ends it.
        EXPECT_EQ(window->OfferState(), c.Offer);
        // The grants are just the added share, 5 and 40, and not the doubled sums 10 and 80, which
        // would pay the first share again.
        EXPECT_EQ(Events, c.Grants);
        EXPECT_EQ(User->PvpVideoCounter.Value(), c.Counter);
        // A late second outcome of the same request is not a second video.
        outcomes[static_cast<int>(c.Outcome)]();
        EXPECT_EQ(Count("videoViewed"), 1);
        Modules::UI::UIController::CloseScreen(ScreenType::FightRewards);
    }
}

TEST_F(FightResultWindowsTest, AGrantAnsweredAfterTheCloseIsStillMadeAndAReopenedWindowStartsSingle) {
    Duel();
    // The money type 7 stands beside ordinary gold to show how an unknown type is handled from the
    // offer to the grant.
    auto* window = OpenRewards(true, {RewardInfo::Money(MoneyId::Gold, 40), RewardInfo::Money(MoneyId{7}, 3)});
    ASSERT_NE(window, nullptr);
    // An unknown money type shows as tokens on the offer and is never doubled.
    EXPECT_EQ(RowTexts(window->GetContainer(ContainerRole::DoubleRewards)), (std::vector<std::string>{"Gold +40", "Token +3"}));
    Click(*window, ButtonRole::WatchAd);
    ASSERT_EQ(Videos.size(), 1U);
    // The video ends while the window is open, which sends the report; the window is then closed
    // before the server answers.
    Videos[0]->OnRewarded();
    Modules::UI::UIController::CloseScreen(ScreenType::FightRewards);
    Events.clear();
    EXPECT_EQ(Count("videoViewed"), 1);
    // The command is still held in Sent, so it can be answered without the window. This answer
    // carries no counter, and the grant must be made all the same.
    Last("videoViewed")->Succeed(ORV::Data::Testing::Obj({{"data", ORV::Data::Testing::Obj({})}}));
    // Comparing the whole list also shows that the 3 of the unknown type are not granted.
    EXPECT_EQ(Events, std::vector<std::string>{"gold 40"});
    // Neither the doubled rows nor the watched state may carry over from the previous opening.
    window = OpenRewards(true, {RewardInfo::Money(MoneyId::Gold, 40)});
    EXPECT_EQ(RowTexts(window->GetContainer(ContainerRole::Rewards)), std::vector<std::string>{"Money +40"});
    EXPECT_EQ(window->OfferState(), FightRewardsWindow::Offer::Watchable);
    Click(*window, ButtonRole::Continue);
    EXPECT_EQ(Events.back(), "to base");
}

TEST_F(FightResultWindowsTest, TheQuestPagesStopAtTheirEndsAndFollowTheProfile) {
    Duel();
    // No quest progressed: the block stays as Reset left it.
    auto* window = OpenRewards(false, {});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetTransform().Find("NoRewards")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window->GetTransform().Find("QuestBlock")->GetGameObject().ActiveSelf());
    // With no quests to turn, both buttons must leave the index at 0 instead of stepping below or
    // past the empty list.
    Click(*window, ButtonRole::Left);
    Click(*window, ButtonRole::Right);
    EXPECT_EQ(window->CurrentQuestIndex(), 0);
    Modules::UI::UIController::CloseScreen(ScreenType::FightRewards);

    // The starting values: 1 of 5, a premium quest at 0 of 2, and one already full at 3 of 3.
    Quest(4, 1, 5);
    Quest(6, 0, 2, true);
    Quest(9, 3, 3);
    // Called between the starting values and the raised ones, so that all three quests count as
    // having advanced in this battle. Raising them first would leave nothing to compare.
    User->PushQuestsState();
    User->Quests.Find(4)->Value = 2;
    User->Quests.Find(6)->Value = 1;
    // Goes one past the goal of 3 to test how the page shows an overfilled quest.
    User->Quests.Find(9)->Value = 4;
    window = OpenRewards(true, {RewardInfo::Rating(3)});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetTransform().Find("QuestBlock")->GetGameObject().ActiveSelf());
    ReferenceView* quest = window->GetInnerRef(InnerRefRole::Quests);
    // Reads the label anew at each call, so it can be used again after every turn of the page.
    const auto page = [&] { return window->GetText(TextRole::Page)->Value(); };
    EXPECT_EQ(page(), "1/3");
    EXPECT_EQ(quest->GetText(TextRole::Description)->Value(), "quest 4");
    EXPECT_EQ(quest->GetText(TextRole::Progress)->Value(), "2/5");
    // 2 of 5 is 0.4 of the slider.
    EXPECT_FLOAT_EQ(quest->GetSlider(Modules::UI::SliderRole::Progress)->Value(), 0.4F);
    EXPECT_EQ(quest->LastState, StateRole::Common);
    // Already on the first page, so Left must not wrap round to the last.
    Click(*window, ButtonRole::Left);
    EXPECT_EQ(page(), "1/3");
    Click(*window, ButtonRole::Right);
    EXPECT_EQ(page(), "2/3");
    // A premium quest without the pass is locked.
    EXPECT_EQ(quest->LastState, StateRole::Locked);
    // The first click reaches page 3 and the second has nowhere to go, so the page stays 3/3.
    Click(*window, ButtonRole::Right);
    Click(*window, ButtonRole::Right);
    EXPECT_EQ(page(), "3/3");
    // 4 of 3 would be about 1.33, so the slider has to stop at its full value.
    EXPECT_FLOAT_EQ(quest->GetSlider(Modules::UI::SliderRole::Progress)->Value(), 1.0F);
    // The label must not show the excess over the goal either.
    EXPECT_NE(quest->GetText(TextRole::Progress)->Value(), "4/3");
    // The profile drops a quest: the page stays within the shorter list.
    User->Quests.Erase(9);
    // The event tells the open window that the profile changed. It stood on page 3 of 3, and with
    // two quests left it must fall back to the second.
    Streams::Raise(SyncEvent::QuestsUpdated);
    EXPECT_EQ(page(), "2/2");
    EXPECT_EQ(quest->GetText(TextRole::Description)->Value(), "quest 6");
    // A quest row the content lacks is warned about by id; the pages still turn.
    Log.Clear();
    // Removes the quest's content row while the quest itself stays in the profile, so the page
    // count remains 2.
    User->Quests.Find(4)->QuestStatic = nullptr;
    Click(*window, ButtonRole::Left);
    EXPECT_EQ(page(), "1/2");
    // One warning for one turn of the page. The log was cleared just before, so earlier messages
    // do not count.
    ASSERT_EQ(Log.Texts(Platform::LogLevel::Warning).size(), 1U);
    EXPECT_NE(Log.Texts(Platform::LogLevel::Warning)[0].find("quest 4"), std::string::npos);
}

// The roles and states each window reaches for are in its shipped template.
TEST_F(FightResultWindowsTest, EachResultTemplateHasTheRolesAndStatesItsWindowUses) {
    // Loads a template by its path and checks the roles on its reference view. A template that
    // cannot be loaded ends only this call, and the ones after it are still checked.
    const auto has = [&](const char* path, const std::vector<ButtonRole>& buttons, const std::vector<StateRole>& states) {
        SCOPED_TRACE(path);
        auto asset = Resources.Load<Platform::Engine::GameObject>(path);
        ASSERT_NE(asset, nullptr);
        auto* view = asset->GetComponent<ReferenceView>();
        for (const ButtonRole role : buttons) EXPECT_TRUE(view->HasButton(role)) << Modules::UI::EnumText(role);
        for (const StateRole role : states) EXPECT_TRUE(view->HasState(role)) << Modules::UI::EnumText(role);
    };
    // These are the states the finish window sets itself: one of three outcomes, then one of two
    // layouts.
    has("ui/windows/battle/fight_finish", {ButtonRole::Ok},
        {StateRole::Victory, StateRole::Defeat, StateRole::Draw, StateRole::Duel, StateRole::Coop});
    has("ui/windows/battle/fight_rewards", {ButtonRole::Continue, ButtonRole::WatchAd, ButtonRole::Left, ButtonRole::Right},
        {StateRole::Reset, StateRole::Victory, StateRole::Defeat, StateRole::EmptyReward, StateRole::Reward,
         StateRole::Watchable, StateRole::Watched, StateRole::Quests});
    has("ui/windows/battle/coop_finish", {ButtonRole::Ok}, {StateRole::Victory, StateRole::Defeat, StateRole::Full, StateRole::Cut});
    // The row templates have no buttons. An ordinary row knows Money and Points where the offer's
    // row knows Gold, Gems and Token, so the two are not interchangeable.
    has("ui/windows/battle/reward_row", {}, {StateRole::Rating, StateRole::Money, StateRole::Points});
    has("ui/windows/battle/double_reward_row", {}, {StateRole::Gems, StateRole::Gold, StateRole::Token});
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
