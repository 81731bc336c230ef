#pragma once
// The rewards after a battle (FightRewards), opened with a Logic::FightRewardsContext: one row per
// reward, the offer to double the money for a rewarded video (UiEvent.PlayVideoAd, played by the
// shell) and the pages of the quests that progressed in this battle. Continue returns to the base.
//
// The doubled rows and the local grants (UiEvent.ClientHandlerAddUserGold,
// ClientHandlerAddUserBattlePassScoreIgnoreCap) wait for the server's answer to "videoViewed":
// a refused or lost answer leaves the rows as they were and the offer Watchable again, so no
// grant the server did not make is kept. An answer after the close still grants, unseen.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/results/reward_info.h"
#include "battle_client/views/screens/opening_guard.h"
#include "core/seams/video_ad_result.h"
#include "platform/engine/component.h"
#include "ui/screens/window.h"

class Amf;

namespace ORV::Data {
class Storage;
class UserInfo;
}  // namespace ORV::Data
namespace ORV::Project {
class AppContext;
}
namespace ORV::Battle::Logic {
class Teams;
}

namespace ORV::Battle::Views::Screens {

class FightRewardsWindow final : public Platform::Engine::ComponentOf<FightRewardsWindow, Modules::UI::Window> {
public:
    static constexpr const char* VideoPlacement = "duel_double_reward";
    static constexpr const char* VideoSource = "PVP";

    // None: no offer; Playing: the video was asked for and has not answered.
    enum class Offer { None, Watchable, Playing, Watched };

    FightRewardsWindow() = default;
    FightRewardsWindow(const FightRewardsWindow& other);

    void Construct(std::shared_ptr<Logic::Teams> teams, std::shared_ptr<ORV::Data::Storage> storage,
                   std::shared_ptr<ORV::Data::UserInfo> userInfo, std::shared_ptr<ORV::Project::AppContext> appContext);
    void Inject(Platform::DI::DiContainer& container) override;

    Offer OfferState() const { return _offer; }
    std::int32_t CurrentQuestIndex() const { return _currentQuestIndex; }
    const std::vector<std::int32_t>& QuestsWithProgress() const { return _questsWithProgress; }

protected:
    void OnOpen(const std::any& context) override;
    void OnClose() override;

private:
    void FillRewards(bool doubled);
    void OfferDoubling(bool videoAdAllowed);
    void WatchAd();
    void OnVideo(ORV::Project::VideoAdResult result);
    void OnDoubled(const Amf& reply);
    void RefreshQuests();
    void RedrawQuest();
    void Page(std::int32_t step);
    void SetOffer(Offer offer);

    std::shared_ptr<Logic::Teams> _teams;
    std::shared_ptr<ORV::Data::Storage> _storage;
    std::shared_ptr<ORV::Data::UserInfo> _userInfo;
    std::shared_ptr<ORV::Project::AppContext> _appContext;
    std::int32_t _currentQuestIndex = 0;
    std::vector<Logic::RewardInfo> _rewards;
    std::vector<std::int32_t> _questsWithProgress;
    Offer _offer = Offer::None;
    OpeningGuard _opening;
};

}  // namespace ORV::Battle::Views::Screens
