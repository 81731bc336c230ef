#pragma once
// Our stand-in for the publisher SDK's local notification center: the game registers a delegate,
// clears what it had scheduled and shown, and schedules reminders. A notification scheduled with
// the id of one still pending replaces it, as a phone's center does. Nothing is ever shown: the
// center keeps what is pending and every notification handed over, in order, so tests read what
// the game scheduled; a test raises what a phone would report (received, clicked, the
// permission answer, given by the knob). One per client (ClientContext slot).

#include <string>
#include <vector>

#include "platform/time/date_time.h"

namespace Platform::Publisher {

struct LocalNotification {
    std::string Title;
    std::string Body;
    int Id = 0;
    // UTC.
    DateTime FireDate;
    std::string AndroidSmallIcon;
};

// "#{Id} {Title} / {Body} at {FireDate as yyyy-MM-dd HH:mm:ss} icon {AndroidSmallIcon}".
std::string ToString(const LocalNotification& notification);

class INotificationDelegate {
public:
    virtual ~INotificationDelegate() = default;
    virtual void OnNotificationReceived(const LocalNotification& notification) = 0;
    virtual void OnNotificationClicked(const LocalNotification& notification) = 0;
    virtual void OnPermissionAnswer(bool granted) = 0;
};

struct NotificationKnobs {
    bool PermissionGranted = true;
    // "permission=granted|denied". Throws std::invalid_argument naming what it can't read.
    void Apply(const std::string& assignment);
};

class NotificationCenter {
public:
    static NotificationCenter& Instance();

    NotificationKnobs Knobs;

    void SetDelegate(INotificationDelegate* delegate) { _delegate = delegate; }
    INotificationDelegate* Delegate() const { return _delegate; }
    void RemoveAllDeliveredNotifications();
    void RemoveAllPendingNotifications();
    void ScheduleNotification(const LocalNotification& notification);

    // Pending notifications in the order they were first scheduled (a replacement keeps the slot).
    const std::vector<LocalNotification>& Pending() const { return _pending; }
    const LocalNotification* FindPending(int id) const;
    // Every notification handed over, replaced ones included.
    const std::vector<LocalNotification>& Scheduled() const { return _scheduled; }
    const std::vector<LocalNotification>& Delivered() const { return _delivered; }
    void ClearRecording() { _scheduled.clear(); }

    // What a phone reports, as a test raises it. Delivering moves every pending notification due
    // at `now` (fire date not after it) to the delivered list and tells the delegate.
    void DeliverDue(DateTime now);
    void Click(int id);
    // Asks the permission; the delegate hears the knob's answer at once.
    void RequestPermission();

private:
    INotificationDelegate* _delegate = nullptr;
    std::vector<LocalNotification> _pending;
    std::vector<LocalNotification> _scheduled;
    std::vector<LocalNotification> _delivered;
};

}  // namespace Platform::Publisher
