/*
 * Connects quest events, the profile's quest list and the server commands. A one-second timer
 * leads from UpdateResetTime through OnCheckUpdateTimer to OnReset, which clears the list and asks
 * the server, and a success starts the cycle again. Claims and videos send a command first and
 * finish in its reply handlers, which do nothing once Dispose has replaced _alive. The push
 * handlers raise the counter in _questPushes, which is handed to the undo of a locally erased
 * quest so that an old copy does not overwrite newer data.
 */
#include "app/meta/quest_controller.h"

// First: these headers name ::Platform from inside ORV::Project, which BuildConfig's enumeration
// Platform would hide.
#include "ui/screens/screen_type_ext.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/seams/video_ad_context.h"
#include "core/seams/video_ad_result.h"
#include "ui/screens/video_error_notification.h"
#include "app/seams/replace_quest_context.h"
#include "core/amf/amf.h"
#include "core/battle_net/fight_mode.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/quest.h"
#include "net/commands/bank_commands.h"
#include "net/commands/progress_commands.h"
#include "platform/engine/frame_streams.h"
#include "platform/log/log.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;

namespace {

// A number, or the default 0 read leniently; a value of another kind is warned about.
std::int32_t QuestNumber(const Amf& quest, std::string_view key, std::int32_t questId) {
    // A missing key gives 0 without a warning. A double is accepted as a number, and a value of
    // another kind is logged and still read through GetInt.
    const Amf value = quest[key];
    if (!value.IsUndef() && !value.IsInteger() && value.GetAmfType() != Amf::AmfType::Double)
        ::Platform::Log::Warning("#quest# questIsUpdated: \"" + std::string(key) + "\" of quest " + std::to_string(questId) +
                                 " is not a number");
    return quest.GetInt(key);
}

// Guards the cast to QuestStatus, so a number outside 1 to 3 never becomes a status.
bool KnownStatus(std::int32_t status) { return status >= 1 && status <= 3; }

}  // namespace

QuestController::QuestController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage)
    : _userInfo(std::move(userInfo)), _storage(std::move(storage)) {}

QuestController::~QuestController() { Dispose(); }

void QuestController::Initialize() {
    _disposable.Add(Streams::Subscribe(SyncEvent::QuestsUpdated, [this] {
        // A push of the whole list counts like a single-quest push: after it, a failed video must
        // not bring the erased quest back.
        NextQuestPush();
        UpdateResetTime();
    }));
    _disposable.Add(Streams::Subscribe<Amf>(SyncEvent::QuestIsUpdated, [this](const Amf& data) { OnQuestUpdated(data); }));
    _disposable.Add(Streams::Subscribe<std::pair<std::int32_t, std::function<void()>>>(
        UiEvent::TakeQuest,
        [this](const std::pair<std::int32_t, std::function<void()>>& request) { TakeQuest(request.first, request.second); }));
    _disposable.Add(Streams::Subscribe<std::int32_t>(UiEvent::RerollQuest, [this](const std::int32_t& id) { RerollQuest(id); }));
    _disposable.Add(Streams::Subscribe<QuestRerollContext>(UiEvent::ShowAdForQuestReroll,
                                                           [this](const QuestRerollContext& context) { ShowAdForReroll(context); }));
    _disposable.Add(Streams::Subscribe<Battle::Logic::FightMode>(UiEvent::FightButtonClick,
                                                         [this](const Battle::Logic::FightMode&) { _userInfo->PushQuestsState(); }));
    UpdateResetTime();
}

void QuestController::Dispose() {
    _disposable.Dispose();
    _disposableForReset = {};
    _checkArmed = false;
    // Drops the undos still pending, so a command that fails after this does not change the
    // profile.
    _rollbacks.Clear();
    _alive = std::make_shared<char>();
}

void QuestController::UpdateResetTime() {
    const auto now = ServerTime::UtcNow();
    const auto daily = _userInfo->GetQuestsUpdateTime(Data::QuestInfo::QuestTypeE::Daily, now);
    const auto season = _userInfo->GetQuestsUpdateTime(Data::QuestInfo::QuestTypeE::Season, now);
    // The earlier of the two times wins: with the daily reset in 3 hours and the season's in 2
    // days, the daily one is kept. After a reset both are read again.
    _updateTime = daily <= season ? daily : season;
    StartCheckTimer(1.0);
}

void QuestController::StartCheckTimer(double seconds) {
    // One timer: arming replaces the one before.
    _checkArmed = true;
    _disposableForReset = ::Platform::Reactive::TimerRealtime(seconds).Subscribe([this](const ::Platform::Reactive::Unit&) {
        OnCheckUpdateTimer();
    });
}

// While the reset lies ahead, each check arms the next one. Once it has passed, the timer is
// released before OnReset, and none runs until a reply, a failure or a quest push arms one.
void QuestController::OnCheckUpdateTimer() {
    if (_updateTime > ServerTime::UtcNow()) {
        StartCheckTimer(1.0);
        return;
    }
    _disposableForReset = {};
    _checkArmed = false;
    OnReset();
}

void QuestController::OnReset() {
    auto& user = *_userInfo;
    const auto* quests = _storage ? _storage->Quests() : nullptr;
    if (user.PrefsData.ViewedQuestsIds) {
        // The ids are collected first, so the viewed list is not walked while
        // RemoveQuestFromViewed works on it. Without a quest table every viewed id counts as
        // unknown.
        std::vector<std::int32_t> unknown;
        for (const std::int32_t id : *user.PrefsData.ViewedQuestsIds)
            if (quests == nullptr || !quests->Contains(id)) unknown.push_back(id);
        for (const std::int32_t id : unknown) user.RemoveQuestFromViewed(id, true);
    }
    Streams::Raise(UiEvent::SaveUserPrefs);
    // The list is emptied and announced before the request, so listeners do not go on showing the
    // old quests while the reply is awaited.
    user.Quests.clear();
    Streams::Raise(UiEvent::QuestsUpdated);
    auto command = std::make_shared<Modules::ServerConnection::Commands::CheckQuestsCommand>();
    std::weak_ptr<char> alive = _alive;
    command->OnSuccess.Add([this, alive](const Amf&) {
        if (alive.expired()) return;
        Streams::Raise(UiEvent::QuestsUpdated);
        UpdateResetTime();
    });
    // The list stays cleared; without a retry nothing would ask for quests again.
    const auto retry = [this, alive](const std::string& error) {
        if (alive.expired()) return;
        ::Platform::Log::Warning("#quest# checkQuests failed (" + error + "): the reset is tried again in 30 s");
        // _updateTime still lies in the past, so when this timer fires OnCheckUpdateTimer runs the
        // whole reset again. A quest push in between calls UpdateResetTime and replaces the 30 s
        // timer with the one-second check.
        StartCheckTimer(ResetRetrySeconds);
    };
    command->OnError.Add(retry);
    command->OnTransportError.Add(retry);
    command->Send();
}

void QuestController::OnQuestUpdated(const Amf& data) {
    // Counted before anything is read, so even a push that changes no quest makes a pending undo
    // void.
    NextQuestPush();
    auto& user = *_userInfo;
    if (!data.ContainsKey("questId")) ::Platform::Log::Warning("#quest# questIsUpdated without \"questId\"");
    const std::int32_t id = data.GetInt("questId");
    Data::QuestInfo* existing = user.Quests.Find(id);
    const Amf quest = data["quest"];
    // An empty quest means removal for one that is held and nothing for one that is not. Filled
    // data updates a held quest or adds a new one.
    const bool empty = !quest.IsArray() || quest.IsEmpty();
    const auto read = [&](Data::QuestInfo& info) {
        info.Goal = QuestNumber(quest, "goal", id);
        const std::int32_t status = QuestNumber(quest, "status", id);
        // A missing status reads as 0 and so also lands in the warning. Goal and value are taken
        // over either way.
        if (KnownStatus(status)) {
            info.Status = static_cast<Data::QuestInfo::QuestStatus>(status);
        } else {
            ::Platform::Log::Warning("#quest# questIsUpdated: status " + std::to_string(status) + " of quest " +
                                     std::to_string(id) + " is not 1 to 3; the status stays");
        }
        info.Value = QuestNumber(quest, "value", id);
    };
    if (existing != nullptr && empty) {
        // The quest is only marked and stays in the list, so code that walks the list has to look
        // at the mark.
        existing->IsDeleted = true;
    } else if (existing != nullptr) {
        read(*existing);
    } else if (!empty) {
        const auto* table = _storage ? _storage->Quests() : nullptr;
        const ServerData::Quest* row = table != nullptr ? table->Find(id) : nullptr;
        // A quest without a table row is not added. For one that is, the viewed mark goes first,
        // so a quest coming back under an old id counts as new.
        if (row != nullptr) {
            user.RemoveQuestFromViewed(id, true);
            Data::QuestInfo info(id, row);
            // Set before reading, so a push with an unusable status, such as 7, leaves the new
            // quest Available.
            info.Status = Data::QuestInfo::QuestStatus::Available;
            read(info);
            info.Rerolled = 1;
            user.Quests.Set(id, info);
        }
    }
    Streams::Raise(UiEvent::QuestsUpdated);
}

void QuestController::TakeQuest(std::int32_t questId, const std::function<void()>& callback) {
    // A double tap: the first claim is in flight, and a second would be granted twice.
    if (!_claiming.insert(questId).second) return;
    auto command = std::make_shared<Modules::ServerConnection::Commands::QuestCompleteCommand>(questId);
    std::weak_ptr<char> alive = _alive;
    command->OnSuccess.Add([this, alive, questId, callback](const Amf&) {
        if (alive.expired()) return;
        _claiming.erase(questId);
        // Runs only after the server has accepted the claim, and before listeners hear of the
        // update. The callback may be empty.
        if (callback) callback();
        _userInfo->RemoveQuestFromViewed(questId, true);
        Streams::Raise(UiEvent::QuestsUpdated);
    });
    const auto ended = [this, alive, questId](const std::string&) {
        if (!alive.expired()) _claiming.erase(questId);
    };
    command->OnError.Add(ended);
    command->OnTransportError.Add(ended);
    command->Send();
}

void QuestController::RerollQuest(std::int32_t questId) {
    // Kept even when it is 0, which clears the pending quest and opens no popup.
    _questIdForVideo = questId;
    if (questId == 0) return;
    ScreenTypeExt::Open(ScreenType::PopupReplaceQuest, Base::Views::Screens::PopupReplaceQuestContext{questId});
}

void QuestController::ShowAdForReroll(const QuestRerollContext& context) {
    _questIdForVideo = context.QuestId;
    _questIdForVideoSource = context.Placement;
    auto video = std::make_shared<VideoAdContext>();
    video->PlacementName = context.Placement;
    std::weak_ptr<char> alive = _alive;
    // Builds a callback without arguments for each outcome with its result bound in, so the four
    // endings of a video meet in OnVideoWatched.
    const auto outcome = [this, alive](VideoAdResult result) {
        return [this, alive, result] {
            if (!alive.expired()) OnVideoWatched(result);
        };
    };
    video->OnRewarded = outcome(VideoAdResult::Rewarded);
    video->OnError = outcome(VideoAdResult::Error);
    video->OnCanceled = outcome(VideoAdResult::UserCancel);
    video->OnNotAvailable = outcome(VideoAdResult::NotAvailable);
    Streams::Raise(UiEvent::PlayVideoAd, video);
}

void QuestController::OnVideoWatched(VideoAdResult result) {
    ShowVideoErrorNotificationIfNeeded(result, _storage.get());
    // After a rewarded video the id is 0, so a second callback sends nothing. The notification
    // above does not depend on a pending quest.
    if (_questIdForVideo == 0) return;
    const std::int32_t questId = _questIdForVideo;
    auto command = std::make_shared<Modules::ServerConnection::Commands::VideoViewedCommand>(
        _questIdForVideoSource, static_cast<std::int32_t>(result),
        std::vector<std::pair<std::string, Amf>>{{"questId", Amf(questId)}});
    // An unrewarded video is still reported with its result. The quest id is kept, and neither the
    // list nor the viewed marks change.
    if (result != VideoAdResult::Rewarded) {
        command->Send();
        return;
    }
    std::weak_ptr<char> alive = _alive;
    command->OnSuccess.Add([this, alive, questId](const Amf&) {
        if (alive.expired()) return;
        _userInfo->RemoveQuestFromViewed(questId, true);
        Streams::Raise(UiEvent::QuestsNotificationUpdated);
    });
    // Only a replacement erases the quest at once; under the other placement it stays in the list.
    // The undo is tracked before Send, so it is in place for whatever failure follows.
    if (_questIdForVideoSource == RerollPlacement) {
        // The replacement comes with "questIsUpdated"; a refused video brings the quest back.
        UndoRecord record;
        record.EraseQuest(*_userInfo, questId, _questPushes);
        _rollbacks.Track(*command, std::move(record), [] { Streams::Raise(UiEvent::QuestsUpdated); });
        Streams::Raise(UiEvent::QuestsUpdated);
    }
    // Cleared once the reward is on its way. The success handler works with its own copy of the
    // id, so the next quest can be chosen before the reply arrives.
    _questIdForVideo = 0;
    command->Send();
}

}  // namespace ORV::Project
