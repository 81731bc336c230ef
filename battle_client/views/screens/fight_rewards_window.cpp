/*
 * Runs the screen shown after a battle: it lists the rewards, offers a video that doubles some of
 * them, and pages through the quests that moved. OnOpen clears what an earlier opening left,
 * subscribes the buttons, then draws rewards, offer and quests in that order. The offer is a small
 * state machine in _offer that gates the video: a tap starts it, its outcome is reported to the
 * server, and only the server's success redraws the rows and raises the local grants. Callbacks
 * that touch the window go through _opening, while the grants use copies and so do not depend on
 * the window.
 */
#include "battle_client/views/screens/fight_rewards_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/controllers/teams.h"
#include "battle/results/fight_screen_contexts.h"
#include "core/amf/amf.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/seams/video_ad_context.h"
#include "core/utils/text_utils.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus.h"
#include "data/tables/bonuses.h"
#include "data/tables/game_settings.h"
#include "data/tables/quest.h"
#include "data/tables/skills.h"
#include "net/commands/bank_commands.h"
#include "platform/di/di_container.h"
#include "platform/log/log.h"
#include "platform/text/composite_format.h"
#include "platform/ui/slider.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/video_error_notification.h"

namespace ORV::Battle::Views::Screens {

using Modules::Streams::Core::Streams;
using Modules::UI::ButtonRole;
using Modules::UI::ContainerRole;
using Modules::UI::StateRole;
using Modules::UI::TextRole;
using ORV::Project::VideoAdResult;
namespace Commands = Modules::ServerConnection::Commands;

namespace {

std::string Plus(std::int32_t count) { return "+" + std::to_string(count); }

// The battle-pass points a quest's reward carries.
std::int32_t PassScores(const ServerData::Quest& quest) {
    const ServerData::Bonuses* bonuses = quest.BonusId();
    if (bonuses == nullptr) return 0;
    // The first element that carries battle-pass points decides the result and later ones are not
    // added to it. Elements without data, or whose data is no skill, are passed over; a reward
    // with no such element gives 0.
    for (const auto& element : bonuses->Elements) {
        const ServerData::Bonus* bonus = element ? element->Data.get() : nullptr;
        const auto* skill = bonus != nullptr ? bonus->DataAsSkill() : nullptr;
        if (skill == nullptr || skill->Skill() == nullptr) continue;
        if (skill->Skill()->Code == ORV::Data::UserInfo::BATTLE_PASS_SCORES) return skill->Value;
    }
    return 0;
}

}  // namespace

// A copy shares the four services and nothing else: rewards, quests, page, offer and opening guard
// start from their defaults, and OnOpen fills them. A new service field has to be added to this
// list, or copies will hold it empty.
FightRewardsWindow::FightRewardsWindow(const FightRewardsWindow& other)
    : ComponentOf(other),
      _teams(other._teams),
      _storage(other._storage),
      _userInfo(other._userInfo),
      _appContext(other._appContext) {}

void FightRewardsWindow::Construct(std::shared_ptr<Logic::Teams> teams, std::shared_ptr<ORV::Data::Storage> storage,
                                   std::shared_ptr<ORV::Data::UserInfo> userInfo,
                                   std::shared_ptr<ORV::Project::AppContext> appContext) {
    _teams = std::move(teams);
    _storage = std::move(storage);
    _userInfo = std::move(userInfo);
    _appContext = std::move(appContext);
}

// Any of the four services may come back null, so the code below tests each one before
// dereferencing it.
void FightRewardsWindow::Inject(Platform::DI::DiContainer& container) {
    Window::Inject(container);
    Construct(container.TryResolve<Logic::Teams>(), container.TryResolve<ORV::Data::Storage>(),
              container.TryResolve<ORV::Data::UserInfo>(), container.TryResolve<ORV::Project::AppContext>());
}

void FightRewardsWindow::OnOpen(const std::any& context) {
    _opening.Begin();
    _currentQuestIndex = 0;
    _questsWithProgress.clear();
    _rewards.clear();
    _offer = Offer::None;
    if (auto* button = GetButton(ButtonRole::Continue)) {
        WhileOpened->Add(button->Subscribe([] { Streams::Raise(UiEvent::ReturnToBase); }));
    }
    if (auto* button = GetButton(ButtonRole::WatchAd)) WhileOpened->Add(button->Subscribe([this] { WatchAd(); }));
    if (auto* button = GetButton(ButtonRole::Left)) WhileOpened->Add(button->Subscribe([this] { Page(-1); }));
    if (auto* button = GetButton(ButtonRole::Right)) WhileOpened->Add(button->Subscribe([this] { Page(1); }));
    WhileOpened->Add(Streams::Subscribe(SyncEvent::QuestsUpdated, [this] { RefreshQuests(); }));

    // The pointer form of any_cast yields null on an empty or different context instead of
    // throwing. The window then still opens, as a defeat with no rewards and no doubling offer.
    const auto* rewards = std::any_cast<Logic::FightRewardsContext>(&context);
    if (rewards == nullptr) Platform::Log::Error("#ui# FightRewardsWindow opened without a FightRewardsContext: no rewards shown");
    if (rewards != nullptr) _rewards = rewards->Rewards;
    (void)SetState(StateRole::Reset);
    (void)SetState(rewards != nullptr && rewards->IsBattleWinner ? StateRole::Victory : StateRole::Defeat);
    (void)SetState(_rewards.empty() ? StateRole::EmptyReward : StateRole::Reward);
    // The rows start single. The offer and the quests follow the Reset above, because both set
    // further states on this window.
    FillRewards(false);
    OfferDoubling(rewards != nullptr && rewards->VideoAdAllowed);
    RefreshQuests();
}

// Ending the opening detaches the callbacks bound to it, so a late answer does not draw into a
// closed window.
void FightRewardsWindow::OnClose() {
    _opening.End();
    _offer = Offer::None;
}

// Rebuilds all rows from _rewards: with false on opening, with true once the server has confirmed
// the doubling. Clearing first makes the second call replace the rows rather than append to them.
void FightRewardsWindow::FillRewards(bool doubled) {
    Modules::UI::ContainerView* rows = GetContainer(ContainerRole::Rewards);
    if (rows == nullptr) return;
    rows->Clear();
    for (const Logic::RewardInfo& reward : _rewards) {
        auto* row = rows->AddInstance<Modules::UI::ReferenceView>();
        if (row == nullptr) {
            Platform::Log::Warning("#ui# FightRewardsWindow: the reward row has no reference view");
            return;
        }
        if (reward.Type == Logic::RewardType::Rating) {
            (void)row->SetState(StateRole::Rating);
            row->SetText(TextRole::MoneyCount, doubled ? Plus(reward.Count) : ORV::Project::Utils::ToDiffString(reward.Count));
            continue;
        }
        const bool gold = reward.MoneyInfo.Type == Logic::MoneyId::Gold;
        // Only gold and tokens double; rating and gems keep their count. A gold reward of 50 is
        // redrawn as "+100".
        const bool doubles = doubled && (gold || reward.MoneyInfo.Type == Logic::MoneyId::Token);
        (void)row->SetState(gold ? StateRole::Money : StateRole::Points);
        row->SetText(TextRole::MoneyCount,
                     doubles ? Plus(2 * reward.Count) : ORV::Project::Utils::ToDiffString(reward.Count));
    }
}

// The offer needs the fight's permission, an available ad, a daily counter below its limit and
// enough fights played. Failing any of them leaves _offer at None, so WatchAd does nothing.
void FightRewardsWindow::OfferDoubling(bool videoAdAllowed) {
    const bool adAvailable = _appContext && _appContext->IsAdAvail.Value();
    if (videoAdAllowed && adAvailable) {
        // The profile's controller resets a counter of an earlier day first.
        Streams::Raise(UiEvent::ClientHandlerCheckPvpDailyVideo);
        const ServerData::GameSettings* settings = _storage ? _storage->GameSettings() : nullptr;
        if (settings == nullptr || !_userInfo) {
            Platform::Log::Warning("#ui# FightRewardsWindow: no game settings or profile, no doubling offered");
            return;
        }
        // The two limits differ at the edge. With a daily limit of 5, a counter of 5 ends the
        // offers; with 3 fights without ads, the third fight still gets none and the fourth is the
        // first that can.
        if (_userInfo->PvpVideoCounter.Value() >= settings->PvpDailyVideoLimit) return;
        if (_userInfo->FightsCount.Value() <= settings->FightsWithoutAds) return;
        // The offer stands from here on, even if the container or a row view below is absent.
        SetOffer(Offer::Watchable);
        Modules::UI::ContainerView* rows = GetContainer(ContainerRole::DoubleRewards);
        if (rows == nullptr) return;
        rows->Clear();
        for (const Logic::RewardInfo& reward : _rewards) {
            if (reward.Type != Logic::RewardType::Money) continue;
            auto* row = rows->AddInstance<Modules::UI::ReferenceView>();
            if (row == nullptr) break;
            const Logic::MoneyId type = reward.MoneyInfo.Type;
            (void)row->SetState(type == Logic::MoneyId::Gems   ? StateRole::Gems
                                : type == Logic::MoneyId::Gold ? StateRole::Gold
                                                               : StateRole::Token);
            // These rows show what the video adds, not the total: 50 gold reads "+50" here and
            // "+100" in the main list afterwards.
            row->SetText(TextRole::MoneyCount, Plus(reward.Count));
        }
        return;
    }
    // Reported whenever no ad is available, whether or not the fight allowed one. A missing app
    // context counts as no ad.
    if (!adAvailable) std::make_shared<Commands::VideoPlacementNotAvailCommand>(VideoPlacement)->Send();
}

// Only Watchable and Watched have a look of their own. None and Playing change the field alone, so
// the view keeps its last state.
void FightRewardsWindow::SetOffer(Offer offer) {
    _offer = offer;
    if (offer == Offer::Watchable) (void)SetState(StateRole::Watchable);
    if (offer == Offer::Watched) (void)SetState(StateRole::Watched);
}

void FightRewardsWindow::WatchAd() {
    // One video at a time, and only while the offer stands.
    if (_offer != Offer::Watchable) return;
    // Set before the request goes out, since OnVideo ignores an outcome that does not find the
    // offer Playing. It also stops a second tap from starting another video.
    _offer = Offer::Playing;
    auto video = std::make_shared<ORV::Project::VideoAdContext>();
    video->PlacementName = VideoPlacement;
    // Each call makes a separate callback that carries its own result, so the four outcomes all
    // end in OnVideo.
    const auto outcome = [this](VideoAdResult result) {
        return _opening.Bind([this, result] { OnVideo(result); });
    };
    video->OnRewarded = outcome(VideoAdResult::Rewarded);
    video->OnError = outcome(VideoAdResult::Error);
    video->OnCanceled = outcome(VideoAdResult::UserCancel);
    video->OnNotAvailable = outcome(VideoAdResult::NotAvailable);
    Streams::Raise(UiEvent::PlayVideoAd, video);
}

void FightRewardsWindow::OnVideo(VideoAdResult result) {
    // A second answer of the same request counts once.
    if (_offer != Offer::Playing) return;
    ORV::Project::ShowVideoErrorNotificationIfNeeded(result, _storage.get());
    const std::int32_t rating = _teams ? _teams->SelfInitialRating : 0;
    auto command = std::make_shared<Commands::VideoViewedCommand>(
        VideoSource, static_cast<std::int32_t>(result), std::vector<std::pair<std::string, Amf>>{{"rating", Amf(rating)}});
    // The server hears of every outcome, but only a rewarded one waits for an answer. Otherwise
    // the offer can be taken again at once; the field alone is enough, as the view still shows
    // Watchable from before the video.
    if (result != VideoAdResult::Rewarded) {
        _offer = Offer::Watchable;
        command->Send();
        return;
    }
    SetOffer(Offer::Watched);
    // The grant follows the server even when the window has closed; the rows only while open.
    const std::vector<Logic::RewardInfo> rewards = _rewards;
    const std::shared_ptr<ORV::Data::UserInfo> userInfo = _userInfo;
    // Here SetOffer is needed, because the view already shows Watched and has to be turned back.
    const auto refused = _opening.Bind([this] { SetOffer(Offer::Watchable); });
    const auto redraw = _opening.Bind([this] { FillRewards(true); });
    // The handler holds copies of the rewards and the profile pointer instead of this: OnOpen
    // clears _rewards, and the window may be gone when the answer arrives.
    command->OnSuccess.Add([rewards, userInfo, redraw](const Amf& reply) {
        const Amf data = reply.ContainsKey("data") ? reply["data"] : Amf();
        std::int32_t counter = 0;
        // OfferDoubling compares this counter with the daily limit, so the server's number decides
        // whether the next fight gets an offer. A reply without it leaves the profile's value
        // alone.
        if (userInfo && data.TryGetInt("pvpVideoCounter", counter)) userInfo->PvpVideoCounter.SetValue(counter);
        redraw();
        for (const Logic::RewardInfo& reward : rewards) {
            if (reward.Type != Logic::RewardType::Money) continue;
            if (reward.MoneyInfo.Type == Logic::MoneyId::Token) {
                // The grants carry the single count, the part the video added: 50 for a row that
                // now reads "+100".
                Streams::Raise(UiEvent::ClientHandlerAddUserBattlePassScoreIgnoreCap, reward.Count);
            } else if (reward.MoneyInfo.Type == Logic::MoneyId::Gold) {
                Streams::Raise(UiEvent::ClientHandlerAddUserGold, reward.Count);
            }
        }
    });
    command->OnError.Add([refused](const std::string& error) {
        Platform::Log::Warning("#ui# FightRewardsWindow: videoViewed refused (" + error + "), the rewards stay single");
        refused();
    });
    command->OnTransportError.Add([refused](const std::string& error) {
        Platform::Log::Warning("#ui# FightRewardsWindow: videoViewed lost (" + error + "), the rewards stay single");
        refused();
    });
    // Sent last, so that all three handlers are in place before any answer can come.
    command->Send();
}

void FightRewardsWindow::RefreshQuests() {
    _questsWithProgress = _userInfo ? _userInfo->GetQuestsProgress() : std::vector<std::int32_t>{};
    const auto count = static_cast<std::int32_t>(_questsWithProgress.size());
    // An update can shorten the list while a later page is open: at index 3 with two quests left,
    // the index becomes 1. The inner max keeps the upper bound at 0 for an empty list, as clamp
    // requires bounds in order.
    _currentQuestIndex = std::clamp(_currentQuestIndex, 0, std::max(0, count - 1));
    RedrawQuest();
}

void FightRewardsWindow::Page(std::int32_t step) {
    if (_questsWithProgress.empty()) return;
    const auto last = static_cast<std::int32_t>(_questsWithProgress.size()) - 1;
    // Paging stops at both ends instead of wrapping; a step beyond them leaves the index unchanged
    // and skips the redraw.
    const std::int32_t next = std::clamp(_currentQuestIndex + step, 0, last);
    if (next == _currentQuestIndex) return;
    _currentQuestIndex = next;
    RedrawQuest();
}

// Relies on RefreshQuests and Page to keep _currentQuestIndex inside the list. With no quests it
// returns before the Quests state is set.
void FightRewardsWindow::RedrawQuest() {
    if (_questsWithProgress.empty()) return;
    const auto count = static_cast<std::int32_t>(_questsWithProgress.size());
    (void)SetState(StateRole::Quests);
    // Storage is a member inherited from the base, not the _storage field that Construct fills.
    const std::string format = Storage ? Storage->GetPhrase("FightRewards_tmp_06") : std::string("{0}");
    try {
        SetText(TextRole::Count, Platform::Text::Format(format, {count}));
    } catch (const std::exception&) {
        Platform::Log::Warning("#ui# FightRewardsWindow: the phrase FightRewards_tmp_06 is not a format for one value");
        SetText(TextRole::Count, std::to_string(count));
    }
    // The index counts from 0 and the text from 1: index 0 of three quests reads "1/3". Count and
    // page are written before the quest is looked up, so they appear even if it is not found.
    SetText(TextRole::Page, std::to_string(_currentQuestIndex + 1) + "/" + std::to_string(count));

    Modules::UI::ReferenceView* view = GetInnerRef(Modules::UI::InnerRefRole::Quests);
    if (view == nullptr) return;
    const std::int32_t id = _questsWithProgress[static_cast<std::size_t>(_currentQuestIndex)];
    const ORV::Data::QuestInfo* info = _userInfo ? _userInfo->Quests.Find(id) : nullptr;
    const ServerData::Quest* quest = info != nullptr ? info->QuestStatic : nullptr;
    if (quest == nullptr) {
        Platform::Log::Warning("#ui# FightRewardsWindow: quest " + std::to_string(id) + " is not in the profile or the content");
        return;
    }
    (void)view->SetState(StateRole::Reset);
    view->SetText(TextRole::Description, quest->Description);
    if (!quest->Icon.empty()) view->SetImage(Modules::UI::ImageRole::Icon, quest->Icon);
    // A quest counts as premium when it has any Conditions object; what the object holds is not
    // looked at.
    const bool premium = quest->Conditions != nullptr;
    (void)view->SetState(premium ? StateRole::Premium : StateRole::Common);
    Platform::UI::Slider* slider = view->GetSlider(Modules::UI::SliderRole::Progress);
    if (slider != nullptr) {
        slider->MinValue = 0.0F;
        slider->MaxValue = 1.0F;
        // The casts keep the fraction that integer division would drop: 3 of 10 gives 0.3.
        // Progress past the goal, such as 12 of 10, is capped at 1, and a goal of 0 shows a full
        // bar instead of dividing by zero.
        slider->SetValue(info->Goal > 0 ? std::min(static_cast<float>(info->Value) / static_cast<float>(info->Goal), 1.0F)
                                        : 1.0F);
    }
    view->SetText(TextRole::MoneyCount, std::to_string(PassScores(*quest)));
    if (info->Value < info->Goal) {
        view->SetText(TextRole::Progress, std::to_string(info->Value) + "/" + std::to_string(info->Goal));
    } else {
        view->SetText(TextRole::Progress, Storage ? Storage->GetPhrase("QuestItem_tmp_02") : std::string("QuestItem_tmp_02"));
        if (slider != nullptr) slider->SetValue(1.0F);
    }
    // _userInfo needs no test here, because the quest was found through it. Locked is set after
    // Premium, and applies when the pass skill is absent, null or not above 0.
    if (premium) {
        (void)view->SetState(StateRole::Premium);
        // A profile without the pass's skill has no pass.
        const auto pass = _userInfo->Skills.find(ORV::Data::UserInfo::BATTLE_PASS_PREMIUM);
        if (pass == _userInfo->Skills.end() || !pass->second || pass->second->Value() <= 0) (void)view->SetState(StateRole::Locked);
    }
}

}  // namespace ORV::Battle::Views::Screens
