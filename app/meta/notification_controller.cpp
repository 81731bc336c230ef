/*
 * Turns profile data into local reminders with a fire time and hands them to the notification
 * center. The methods for the chest, the registration and the tokens each work out a date and pass
 * it to Schedule, which drops dates already reached and looks up the phrases; AddNotification then
 * makes the call to the center. Initialize schedules from the present profile and subscribes to
 * token changes and to the taking of the free chest. Dispose ends those subscriptions and disarms
 * a frame wait still running.
 */
#include "app/meta/notification_controller.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/waits.h"
#include "data/profile/money_regeneration_info.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "data/tables/battle_pass_settings.h"
#include "data/tables/lootboxes.h"
#include "data/tables/money_type.h"
#include "platform/log/log.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ::Platform::DateTime;
using ::Platform::Log;
using ::Platform::Publisher::LocalNotification;

constexpr const char* AndroidIcon = "icon_notify";

// A date `seconds` after `from`; none (with a warning) for negative seconds or past the calendar.
std::optional<DateTime> After(DateTime from, double seconds, const std::string& what) {
    // The negated comparison refuses NaN as well as negative numbers; zero passes and gives `from`
    // itself.
    if (!(seconds >= 0.0)) {
        Log::Warning("#push# " + what + ": " + std::to_string(seconds) + " seconds is negative, no reminder");
        return std::nullopt;
    }
    try {
        return from.AddSeconds(seconds);
    } catch (const std::out_of_range&) {
        Log::Warning("#push# " + what + ": " + std::to_string(seconds) + " seconds pass the last date, no reminder");
        return std::nullopt;
    }
}

}  // namespace

// The center's callbacks: nothing the game does with them.
class NotificationController::Delegate final : public ::Platform::Publisher::INotificationDelegate {
public:
    void OnNotificationReceived(const LocalNotification&) override {}
    void OnNotificationClicked(const LocalNotification&) override {}
    void OnPermissionAnswer(bool) override {}
};

NotificationController::NotificationController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage)
    : _userInfo(std::move(userInfo)),
      _storage(std::move(storage)),
      _nc(&::Platform::Publisher::NotificationCenter::Instance()),
      _delegate(std::make_unique<Delegate>()) {
    // The center gets a raw pointer, so _delegate must stay alive until the destructor takes it
    // back.
    _nc->SetDelegate(_delegate.get());
    _nc->RemoveAllDeliveredNotifications();
    _nc->RemoveAllPendingNotifications();
}

NotificationController::~NotificationController() {
    Dispose();
    // Compared first because a newer controller may have set its own delegate by now, and clearing
    // without a look would drop that one.
    if (_nc->Delegate() == _delegate.get()) _nc->SetDelegate(nullptr);
}

void NotificationController::Initialize() {
    // Key 3 is the tokens' entry in Money. The subscription also delivers the present value, which
    // is how the first tokens reminder gets scheduled: Initialize makes no direct call for it.
    if (const auto tokens = _userInfo->Money.find(3); tokens != _userInfo->Money.end())
        _disposable.Add(tokens->second->Subscribe([this](const std::int32_t&) { AddTokensPushIfNeed(); }));
    _disposable.Add(Streams::Subscribe<std::int32_t>(UiEvent::ClientHandlerGetFreeLootbox, [this](const std::int32_t&) {
        // By the next frame the local profile controller has recorded the new cooldown.
        Utils::WaitOneFrame().Then([this, alive = std::weak_ptr<bool>(_alive)] {
            if (alive.lock()) AddLootboxPushIfNeed();
        });
    }));
    AddLootboxPushIfNeed();
    AddWeeklyPushIfNeed();
    AddDailyPushIfNeed();
}

void NotificationController::Dispose() {
    _disposable.Clear();
    // Replacing the one strong pointer expires the weak ones held by waits already running. A new
    // object, not null, lets waits begun after a later Initialize work.
    _alive = std::make_shared<bool>(true);
}

void NotificationController::AddNotification(LocalNotification notification) {
    notification.AndroidSmallIcon = AndroidIcon;
    Log::Info("#push# AddNotification " + ::Platform::Publisher::ToString(notification));
    _nc->ScheduleNotification(notification);
}

void NotificationController::Schedule(int id, DateTime at, const char* titleCode, const char* bodyCode) {
    // A date equal to now is dropped too.
    if (!(ServerTime::UtcNow() < at)) return;
    AddNotification({_storage->GetPhrase(titleCode), _storage->GetPhrase(bodyCode), id, at, AndroidIcon});
}

void NotificationController::AddLootboxPushIfNeed() {
    const auto* settings = _storage ? _storage->BattlePassSettings() : nullptr;
    const auto* chest = settings != nullptr ? settings->FreeLootbox() : nullptr;
    if (chest == nullptr) return;
    const DateTime* end = _userInfo->LootboxCooldown.Find(chest->Id);
    if (end != nullptr) Schedule(NOTIFICATION_CHEST, *end, "notification_chest_title", "notification_chest_body");
}

void NotificationController::AddRegistrationPush(int id, const char* name, std::int32_t seconds, const char* titleCode,
                                                 const char* bodyCode) {
    const DateTime registered = _userInfo->RegisterTime.Value();
    // Never pushed: nothing to count from.
    if (registered == DateTime()) return;
    // Registered 3 days ago with a 7 day wait, the reminder comes 4 days from now; with a 1 day
    // wait the date is past and Schedule drops it.
    if (const auto at = After(registered, seconds, name)) Schedule(id, *at, titleCode, bodyCode);
}

void NotificationController::AddWeeklyPushIfNeed() {
    const auto* push = _storage ? _storage->PushSettings() : nullptr;
    if (push != nullptr)
        AddRegistrationPush(NOTIFICATION_WEEKLY, "WeeklyPushSeconds", push->WeeklyPushSeconds, "notification_7days_title",
                            "notification_7days_body");
}

void NotificationController::AddDailyPushIfNeed() {
    const auto* push = _storage ? _storage->PushSettings() : nullptr;
    if (push != nullptr)
        AddRegistrationPush(NOTIFICATION_24_HOURS, "DailyPushSeconds", push->DailyPushSeconds, "notification_daily_title",
                            "notification_daily_body");
}

std::optional<DateTime> NotificationController::TokensFullTime(const Data::MoneyRegenerationInfo& regeneration,
                                                               std::int32_t amount, std::int32_t cap,
                                                               std::int32_t offsetSeconds) {
    const auto* behaviour = regeneration.MoneyType != nullptr ? regeneration.MoneyType->BehaviourAsRegenerating() : nullptr;
    if (behaviour == nullptr || amount >= cap) return std::nullopt;
    if (regeneration.NextAppendValue.Value() <= 0 || regeneration.NextAppendTime.Value() == DateTime()) return std::nullopt;
    // In single precision from the ints, as the reminder always was; the steps are whole.
    const float steps = std::ceil(static_cast<float>(cap - amount) / static_cast<float>(behaviour->ValueRegen));
    // NextAppendTime already covers the first step, so 5 more periods of 60 s and an offset of 30
    // give 330 s after it. An offset of -1000 makes this -670, which After refuses with a warning.
    const float seconds = (steps - 1.0f) * static_cast<float>(behaviour->SecondsToRegen) + static_cast<float>(offsetSeconds);
    return After(regeneration.NextAppendTime.Value(), seconds, "tokens");
}

void NotificationController::AddTokensPushIfNeed() {
    const auto* push = _storage ? _storage->PushSettings() : nullptr;
    const std::int32_t offset = push != nullptr ? push->BattlePassRefreshSecondsOffset : 0;
    for (const auto& [code, regeneration] : _userInfo->MoneyRegeneration) {
        const auto* type = regeneration->MoneyType;
        const auto* behaviour = type != nullptr ? type->BehaviourAsRegenerating() : nullptr;
        if (behaviour == nullptr) continue;
        const auto money = _userInfo->Money.find(code);
        const std::int32_t amount = money != _userInfo->Money.end() ? money->second->Value() : 0;
        // Stays 0 when the currency has no cap skill or the profile lacks that skill; an amount of
        // 0 or more then counts as full and the currency is skipped.
        std::int32_t cap = 0;
        if (const auto* capSkill = behaviour->CapSkill()) {
            if (const auto skill = _userInfo->Skills.find(capSkill->Code); skill != _userInfo->Skills.end())
                cap = skill->second->Value();
        }
        if (amount >= cap) continue;
        // The first currency below its cap decides, whatever it gives.
        if (behaviour->ValueRegen <= 0 || behaviour->SecondsToRegen <= 0) {
            Log::Warning("#push# currency " + std::to_string(code) + " regenerates " + std::to_string(behaviour->ValueRegen) +
                         " every " + std::to_string(behaviour->SecondsToRegen) + " s: no tokens reminder");
            return;
        }
        if (const auto at = TokensFullTime(*regeneration, amount, cap, offset))
            Schedule(NOTIFICATION_TOKENS, *at, "notification_points_title", "notification_points_body");
        // Ends the loop even when no date came out, so one call schedules id 4 at most once.
        return;
    }
}

}  // namespace ORV::Project
