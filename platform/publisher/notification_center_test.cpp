/*
 * Drives a NotificationCenter built directly on the stack, so no client context is needed and each
 * test starts with empty lists. The first test covers replacement by id and the record of what was
 * handed over. The second follows notifications through delivery, click and clearing, with a
 * delegate that writes each callback as a line of text, so that one comparison checks both the
 * calls and their order.
 */
#include "platform/publisher/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Publisher {
namespace {

// A fixed UTC time that differs only by minute: At(30) is 2026-05-01 12:30:00, which the text
// check below relies on.
DateTime At(int minute) { return DateTime(2026, 5, 1, 12, minute, 0, 0, DateTimeKind::Utc); }

LocalNotification Reminder(int id, int minute, std::string title = "t") {
    // Filled by position, so the values must follow the order of the struct's fields: title, body,
    // id, fire date, icon.
    return {std::move(title), "b", id, At(minute), "icon_notify"};
}

class JournalDelegate final : public INotificationDelegate {
public:
    std::vector<std::string> Lines;
    void OnNotificationReceived(const LocalNotification& n) override { Lines.push_back("received " + std::to_string(n.Id)); }
    void OnNotificationClicked(const LocalNotification& n) override { Lines.push_back("clicked " + std::to_string(n.Id)); }
    void OnPermissionAnswer(bool granted) override { Lines.push_back(granted ? "granted" : "denied"); }
};

TEST(NotificationCenter, APendingIdIsReplacedInItsSlotAndEveryHandOverIsRecorded) {
    NotificationCenter center;
    center.ScheduleNotification(Reminder(4, 10, "first"));
    center.ScheduleNotification(Reminder(7, 20));
    center.ScheduleNotification(Reminder(4, 30, "second"));
    // An ASSERT, because the lines below index the list and must not run if it is empty.
    ASSERT_EQ(center.Pending().size(), 2u);
    // Id 4 went in first and was replaced after id 7 arrived, yet it's still at index 0: the
    // replacement takes the old slot.
    EXPECT_EQ(center.Pending()[0].Title, "second");
    EXPECT_EQ(center.Pending()[0].FireDate, At(30));
    EXPECT_EQ(center.Scheduled().size(), 3u);
    EXPECT_EQ(ToString(center.Pending()[0]), "#4 second / b at 2026-05-01 12:30:00 icon icon_notify");

    center.RemoveAllPendingNotifications();
    EXPECT_TRUE(center.Pending().empty());
    EXPECT_EQ(center.FindPending(4), nullptr);
}

TEST(NotificationCenter, DueNotificationsAreDeliveredClickedAndClearedThroughTheDelegate) {
    NotificationCenter center;
    JournalDelegate delegate;
    // The center keeps only the pointer, so the delegate has to stay alive for as long as events
    // are raised.
    center.SetDelegate(&delegate);
    center.ScheduleNotification(Reminder(3, 10));
    center.ScheduleNotification(Reminder(5, 40));
    // Id 3 is due at exactly minute 10, which checks the inclusive boundary, while id 5 at minute
    // 40 stays pending.
    center.DeliverDue(At(10));
    center.Click(3);
    center.Click(5);  // still pending: nothing to click
    center.RequestPermission();
    center.Knobs.Apply("permission=denied");
    center.RequestPermission();
    EXPECT_EQ(delegate.Lines, (std::vector<std::string>{"received 3", "clicked 3", "granted", "denied"}));
    ASSERT_EQ(center.Delivered().size(), 1u);
    ASSERT_NE(center.FindPending(5), nullptr);
    center.RemoveAllDeliveredNotifications();
    EXPECT_TRUE(center.Delivered().empty());
    EXPECT_THROW(center.Knobs.Apply("permission=maybe"), std::invalid_argument);
    EXPECT_THROW(center.Knobs.Apply("sound=on"), std::invalid_argument);
}

}  // namespace
}  // namespace Platform::Publisher
