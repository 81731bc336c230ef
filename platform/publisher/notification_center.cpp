/*
 * Keeps three lists of notifications: pending, delivered, and a record of each one scheduled.
 * Scheduling writes to the pending list and the record, DeliverDue moves entries from pending to
 * delivered, and Click looks only among the delivered. The delegate is a raw pointer that is
 * checked before each call, so with none registered the lists still change but nobody is told.
 */
#include "platform/publisher/notification_center.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/context/client_context.h"

namespace Platform::Publisher {

std::string ToString(const LocalNotification& n) {
    // The usual result takes 19 characters and a terminator, so 32 bytes leave room. snprintf
    // would cut a longer text and not overrun the buffer.
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", n.FireDate.Year(), n.FireDate.Month(),
                  n.FireDate.Day(), n.FireDate.Hour(), n.FireDate.Minute(), n.FireDate.Second());
    return "#" + std::to_string(n.Id) + " " + n.Title + " / " + n.Body + " at " + date + " icon " + n.AndroidSmallIcon;
}

void NotificationKnobs::Apply(const std::string& assignment) {
    const auto equals = assignment.find('=');
    // Position 0 means an empty knob name. An empty value gets past this check and is refused
    // further down, as neither "granted" nor "denied".
    if (equals == std::string::npos || equals == 0) throw std::invalid_argument("not KNOB=VALUE: " + assignment);
    const std::string knob = assignment.substr(0, equals), value = assignment.substr(equals + 1);
    if (knob != "permission") throw std::invalid_argument("unknown notification knob: " + knob);
    if (value == "granted") PermissionGranted = true;
    else if (value == "denied") PermissionGranted = false;
    else throw std::invalid_argument(knob + " can't be " + value);
}

NotificationCenter& NotificationCenter::Instance() { return ClientContext::Current().Get<NotificationCenter>(); }

void NotificationCenter::RemoveAllDeliveredNotifications() { _delivered.clear(); }

void NotificationCenter::RemoveAllPendingNotifications() { _pending.clear(); }

void NotificationCenter::ScheduleNotification(const LocalNotification& notification) {
    // Recorded before the search for a pending twin, so a replaced notification stays in this
    // list.
    _scheduled.push_back(notification);
    const auto same = std::find_if(_pending.begin(), _pending.end(), [&](const auto& n) { return n.Id == notification.Id; });
    if (same != _pending.end()) *same = notification;
    else _pending.push_back(notification);
}

// The pointer leads into the pending vector: scheduling, delivering or clearing can invalidate it,
// so use it at once.
const LocalNotification* NotificationCenter::FindPending(int id) const {
    const auto it = std::find_if(_pending.begin(), _pending.end(), [&](const auto& n) { return n.Id == id; });
    return it != _pending.end() ? &*it : nullptr;
}

void NotificationCenter::DeliverDue(DateTime now) {
    // Due entries are copied out and removed from pending before the delegate hears of them, so a
    // callback may schedule or clear pending ones without upsetting either loop. They go out in
    // pending order, not by fire date.
    std::vector<LocalNotification> due;
    std::erase_if(_pending, [&](const LocalNotification& n) {
        // A fire date equal to now counts as due.
        if (now < n.FireDate) return false;
        due.push_back(n);
        return true;
    });
    for (const auto& n : due) {
        _delivered.push_back(n);
        if (_delegate != nullptr) _delegate->OnNotificationReceived(n);
    }
}

// An id that is unknown, still pending or already cleared does nothing. If an id was delivered
// twice, the earliest delivery is the one reported.
void NotificationCenter::Click(int id) {
    const auto it = std::find_if(_delivered.begin(), _delivered.end(), [&](const auto& n) { return n.Id == id; });
    if (it != _delivered.end() && _delegate != nullptr) _delegate->OnNotificationClicked(*it);
}

void NotificationCenter::RequestPermission() {
    if (_delegate != nullptr) _delegate->OnPermissionAnswer(Knobs.PermissionGranted);
}

}  // namespace Platform::Publisher
