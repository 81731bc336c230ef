#include "tools/battle_sim/reply_flow.h"

#include <any>
#include <stdexcept>
#include <utility>

#include "battle/controllers/teams.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"
#include "battle/results/fight_results_manager.h"
#include "battle/results/logic_utils.h"
#include "core/amf/amf.h"
#include "core/amf/json_utils.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/fight_result_info.h"
#include "platform/text/json_depth.h"
#include "ui/screens/ui_controller.h"

namespace Tools::BattleSim {

namespace {

using namespace ORV::Battle::Logic;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;

const char* MoneyName(MoneyId id) {
    switch (id) {
        case MoneyId::Gems:
            return "Gems";
        case MoneyId::Gold:
            return "Gold";
        case MoneyId::Token:
            return "Token";
        default:
            return "None";
    }
}

std::string Signed(std::int32_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

}  // namespace

std::vector<std::string> ReplyLines(ORV::Data::Storage& storage, const ORV::Battle::Controllers::Testing::RigFinish& end,
                                    const std::string& replyJson) {
    if (::Platform::Text::JsonTooDeep(replyJson)) throw std::invalid_argument("--reply: " + ::Platform::Text::JsonTooDeepMessage());
    const std::any tree = JsonUtils::Deserialize(replyJson);
    if (!tree.has_value()) throw std::invalid_argument("--reply: not JSON");
    const ORV::Data::FightResultInfo info(Amf::Parse(tree));
    Player* self = end.Teams.Self;
    if (self == nullptr) return {"reply: no own player"};
    const auto opponents = end.Teams.GetOpponents();
    Player* opponent = opponents[0] != nullptr ? opponents[0] : opponents[1];

    std::vector<std::pair<ScreenType, std::any>> opened;
    bool home = false;
    const auto openSub = Streams::Subscribe<UIController::ScreenQuery>(
        UiEvent::OpenScreen, [&opened](const UIController::ScreenQuery& q) { opened.emplace_back(q.ScreenType, q.Context); });
    const auto homeSub = Streams::Subscribe(UiEvent::ReturnToBase, [&home] { home = true; });

    std::int32_t wonRounds = 0;
    for (WinnerType round : end.Data.RoundHistory) wonRounds += LogicUtils::IsWinner(round, *self) ? 1 : 0;
    FightResultServices services;
    services.Storage = &storage;
    services.HardTutorialFinished = [] { return true; };
    services.ProfileRatingMax = [self] { return self->RatingMax; };
    services.WinRoundsCount = [wonRounds] { return wonRounds; };
    FightResultsManager results(std::move(services));

    std::vector<std::string> lines;
    const std::int32_t before = self->Rating;
    const std::int32_t opponentBefore = opponent != nullptr ? opponent->Rating : 0;
    // As every client sets them when the finish arrives: teammates share the own flag.
    self->IsWinner = end.Data.IsBattleWinner;
    if (Player* mate = end.Teams.Teammate()) mate->IsWinner = self->IsWinner;
    for (Player* seat : opponents) {
        if (seat != nullptr) seat->IsWinner = !self->IsWinner;
    }
    const bool duel = opponent != nullptr && end.Teams.Teammate() == nullptr;
    if (duel) {
        results.OnDuelFinish(*self, *opponent, end.Data, info);
        lines.push_back("rating " + std::to_string(before) + " -> " + std::to_string(self->Rating) + " (" +
                        Signed(info.RatingDiff) + ")");
        lines.push_back("opponent rating " + std::to_string(opponentBefore) + " -> " +
                        std::to_string(opponent->Rating));
    } else {
        results.OnCoopFinish(end.Data);
    }
    // The finish screen opens after its delay; closing it leads on.
    results.Tick(60.0f);
    if (opened.empty() || opened.back().first != ScreenType::FightFinish) return lines;
    std::any_cast<FightFinishContext&>(opened.back().second).OnAfterClose();
    if (opened.back().first == ScreenType::FightRewards) {
        for (const RewardInfo& reward : std::any_cast<FightRewardsContext&>(opened.back().second).Rewards) {
            lines.push_back(reward.Type == RewardType::Rating
                                ? "reward Rating " + Signed(reward.Count)
                                : std::string("reward ") + MoneyName(reward.MoneyInfo.Type) + " " + Signed(reward.Count));
        }
        lines.push_back("screen FightRewards");
    } else if (home) {
        lines.push_back("screen home");
    }
    return lines;
}

}  // namespace Tools::BattleSim
