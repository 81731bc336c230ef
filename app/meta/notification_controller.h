#pragma once
// Schedules the device's local reminders through the publisher's notification center: the free
// chest ready again (id 3), the token store full (4), and a day (7) and a week (5) after the
// registration. The constructor clears what the application had scheduled and shown; Initialize
// schedules again from the profile, and every change of the tokens reschedules id 4. A reminder
// whose fire time is not after the server clock's now is not handed over: a phone would show it
// at once. A single service of the main context. Main thread.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/di/initializable.h"
#include "platform/publisher/notification_center.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/time/date_time.h"

namespace ORV::Data {
class Storage;
class UserInfo;
struct MoneyRegenerationInfo;
}  // namespace ORV::Data

namespace ORV::Project {

class NotificationController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    static constexpr int NOTIFICATION_CHEST = 3;
    static constexpr int NOTIFICATION_TOKENS = 4;
    static constexpr int NOTIFICATION_WEEKLY = 5;
    static constexpr int NOTIFICATION_24_HOURS = 7;

    NotificationController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage);
    ~NotificationController() override;
    NotificationController(const NotificationController&) = delete;
    NotificationController& operator=(const NotificationController&) = delete;

    void Initialize() override;
    // Scheduled notifications stay with the center.
    void Dispose() override;

    // Logs "#push# AddNotification {0}", sets the Android icon and hands it over.
    void AddNotification(::Platform::Publisher::LocalNotification notification);

    void AddLootboxPushIfNeed();
    void AddWeeklyPushIfNeed();
    void AddDailyPushIfNeed();
    void AddTokensPushIfNeed();

    // When the currency reaches its cap: the pending step, then one whole period per further
    // step the gap still needs, plus the offset. None when no step is pending.
    static std::optional<::Platform::DateTime> TokensFullTime(const Data::MoneyRegenerationInfo& regeneration,
                                                              std::int32_t amount, std::int32_t cap,
                                                              std::int32_t offsetSeconds);

private:
    class Delegate;

    void AddRegistrationPush(int id, const char* name, std::int32_t seconds, const char* titleCode, const char* bodyCode);
    void Schedule(int id, ::Platform::DateTime at, const char* titleCode, const char* bodyCode);

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<Data::Storage> _storage;
    ::Platform::Publisher::NotificationCenter* _nc;
    std::unique_ptr<Delegate> _delegate;
    ::Platform::Reactive::CompositeDisposable _disposable;
    // Cleared by Dispose: a frame wait that ends later finds it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ORV::Project
