/*
 * Runs a finished battle's players through a FightResultsManager with the parsed reply, and writes
 * down what that changes and opens. The manager's screens are learned only from UI events, so the
 * subscriptions stand before it is ticked. The finish screen is then closed by calling its
 * callback directly, and whatever that raises decides the closing lines.
 */
#include "tools/battle_sim/reply_flow.h"

#include <any>
#include <utility>

#include "battle/controllers/teams.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"
#include "battle/results/fight_results_manager.h"
#include "battle/results/logic_utils.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/fight_result_info.h"
#include "tools/fight_reply/fight_reply.h"
#include "ui/screens/ui_controller.h"

namespace Tools::BattleSim {

namespace {

using namespace ORV::Battle::Logic;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;

}  // namespace

std::vector<std::string> ReplyLines(ORV::Data::Storage& storage, const ORV::Battle::Controllers::Testing::RigFinish& end,
                                    const std::string& replyJson) {
    const ORV::Data::FightResultInfo info(FightReply::ParseReply("--reply", replyJson));
    Player* self = end.Teams.Self;
    if (self == nullptr) return {"reply: no own player"};
    const auto opponents = end.Teams.GetOpponents();
    // Either opponent place can be null, so the first one filled is taken; null here means there
    // is no opponent at all.
    Player* opponent = opponents[0] != nullptr ? opponents[0] : opponents[1];

    // Each context is kept beside its screen, because the close callback and the rewards are read
    // back from it further down.
    std::vector<std::pair<ScreenType, std::any>> opened;
    bool home = false;
    const auto openSub = Streams::Subscribe<UIController::ScreenQuery>(
        UiEvent::OpenScreen, [&opened](const UIController::ScreenQuery& q) { opened.emplace_back(q.ScreenType, q.Context); });
    const auto homeSub = Streams::Subscribe(UiEvent::ReturnToBase, [&home] { home = true; });

    std::int32_t wonRounds = 0;
    // Counted from the own player's side: a history of three rounds of which IsWinner accepts two
    // gives 2.
    for (WinnerType round : end.Data.RoundHistory) wonRounds += LogicUtils::IsWinner(round, *self) ? 1 : 0;
    FightResultServices services;
    services.Storage = &storage;
    services.HardTutorialFinished = [] { return true; };
    services.ProfileRatingMax = [self] { return self->RatingMax; };
    services.WinRoundsCount = [wonRounds] { return wonRounds; };
    FightResultsManager results(std::move(services));

    std::vector<std::string> lines;
    // Both ratings are noted before OnDuelFinish, since the rating lines compare them with what
    // the players hold afterwards.
    const std::int32_t before = self->Rating;
    const std::int32_t opponentBefore = opponent != nullptr ? opponent->Rating : 0;
    // As every client sets them when the finish arrives: teammates share the own flag.
    self->IsWinner = end.Data.IsBattleWinner;
    if (Player* mate = end.Teams.Teammate()) mate->IsWinner = self->IsWinner;
    for (Player* seat : opponents) {
        if (seat != nullptr) seat->IsWinner = !self->IsWinner;
    }
    const bool duel = opponent != nullptr && end.Teams.Teammate() == nullptr;
    // Only a battle without a teammate gives rating lines; the other branch leaves the list empty
    // up to the screens.
    if (duel) {
        results.OnDuelFinish(*self, *opponent, end.Data, info);
        lines = FightReply::RatingLines(before, self->Rating, info.RatingDiff, opponentBefore, opponent->Rating);
    } else {
        results.OnCoopFinish(end.Data);
    }
    // The finish screen opens after its delay; closing it leads on.
    results.Tick(60.0f);
    // The screen type is tested before the any_cast, which throws when the context is of another
    // type.
    if (opened.empty() || opened.back().first != ScreenType::FightFinish) return lines;
    std::any_cast<FightFinishContext&>(opened.back().second).OnAfterClose();
    // The last entry is looked up anew, as the callback may have added a screen. Rewards take
    // precedence over home, and with neither no screen line is written.
    if (opened.back().first == ScreenType::FightRewards) {
        for (auto& line : FightReply::RewardLines(std::any_cast<FightRewardsContext&>(opened.back().second).Rewards)) {
            lines.push_back(std::move(line));
        }
        lines.push_back("screen FightRewards");
    } else if (home) {
        lines.push_back("screen home");
    }
    return lines;
}

}  // namespace Tools::BattleSim
