#pragma once
// The client side of quests: resets the quest list when the earlier of the daily and season
// reset times comes (checked once a second on real time against the server clock), applies the
// single-quest push "questIsUpdated", claims a finished quest's reward, replaces a quest or
// advances a video quest through a rewarded video, and snapshots the quests' progress when a
// battle starts. A reset whose "checkQuests" fails is tried again 30 s later. The quest removed
// at once after a replacing video comes back when "videoViewed" fails, unless a quest push came
// meanwhile. A single service of the main context. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/profile/rollback_book.h"
#include "platform/di/initializable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/time/date_time.h"

class Amf;

namespace ORV::Data {
class Storage;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Project {

enum class VideoAdResult : std::int32_t;

class QuestController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    // The payload of UiEvent.ShowAdForQuestReroll.
    struct QuestRerollContext {
        std::int32_t QuestId = 0;
        // "quest": a quest whose target is watching videos; "questReroll": replacing a quest.
        std::string Placement;
    };
    static constexpr const char* QuestPlacement = "quest";
    static constexpr const char* RerollPlacement = "questReroll";
    // Real seconds before a failed reset's "checkQuests" is sent again.
    static constexpr double ResetRetrySeconds = 30;

    QuestController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage);
    ~QuestController() override;
    QuestController(const QuestController&) = delete;
    QuestController& operator=(const QuestController&) = delete;

    void Initialize() override;
    void Dispose() override;

    // The next reset from the profile's two reset times, and a new check timer.
    void UpdateResetTime();
    void OnQuestUpdated(const Amf& data);

    Platform::DateTime UpdateTime() const { return _updateTime; }
    bool CheckArmed() const { return _checkArmed; }
    std::int32_t QuestIdForVideo() const { return _questIdForVideo; }
    std::size_t PendingRollbacks() const { return _rollbacks.Pending(); }

private:
    void StartCheckTimer(double seconds);
    void OnCheckUpdateTimer();
    void OnReset();
    void TakeQuest(std::int32_t questId, const std::function<void()>& callback);
    void RerollQuest(std::int32_t questId);
    void ShowAdForReroll(const QuestRerollContext& context);
    void OnVideoWatched(VideoAdResult result);
    std::uint64_t NextQuestPush() { return ++*_questPushes; }

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<Data::Storage> _storage;
    std::int32_t _questIdForVideo = 0;
    std::string _questIdForVideoSource;
    Platform::DateTime _updateTime;
    ::Platform::Reactive::CompositeDisposable _disposable;
    ::Platform::Reactive::Disposable _disposableForReset;
    bool _checkArmed = false;
    // Quests whose "finishQuest" is in flight: a second tap sends nothing.
    std::set<std::int32_t> _claiming;
    // Counts the quest pushes: an undo after one came changes nothing.
    std::shared_ptr<std::uint64_t> _questPushes = std::make_shared<std::uint64_t>(0);
    RollbackBook _rollbacks;
    // Reply handlers hold it weakly: a disposed controller hears nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace ORV::Project
