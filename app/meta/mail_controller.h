#pragma once
// The letters the mail screens show now (those of the profile's mailbox whose start has passed
// and whose end has not, sorted), whether any of them is new, and the three letter actions: open
// (mark read), take the reward, delete. The list is rebuilt on every mail push, after a delete
// and by one timer at the next start or end of a letter (at most 24 hours ahead; a later one
// rebuilds and arms again). A letter marked read or deleted locally comes back as it was when
// its command fails, unless a mail push came meanwhile; a reward in flight is asked for once. A
// single service of the base scene's context. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/profile/rollback_book.h"
#include "platform/di/initializable.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_property.h"
#include "platform/time/date_time.h"

namespace ORV::Data {
class MailInfo;
class Storage;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Project {

class MailController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    // The longest the refresh timer is armed for.
    static constexpr double MaxTimerSeconds = 24 * 3600;

    MailController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage);
    ~MailController() override;
    MailController(const MailController&) = delete;
    MailController& operator=(const MailController&) = delete;

    void Initialize() override;
    void Dispose() override;

    void UpdateMail();
    void OpenLetter(const std::shared_ptr<Data::MailInfo>& letter);
    void TakeReward(const std::shared_ptr<Data::MailInfo>& letter);
    void RemoveLetter(const std::shared_ptr<Data::MailInfo>& letter);

    const std::vector<std::shared_ptr<Data::MailInfo>>& MailBox() const { return _mailBox; }
    const ::Platform::Reactive::ReactiveProperty<bool>& HasNewMail() const { return _hasNewMail; }
    // Seconds the refresh timer was armed for; none when no timer runs.
    std::optional<double> TimerSeconds() const { return _timerSeconds; }
    std::size_t PendingRollbacks() const { return _rollbacks.Pending(); }

private:
    std::vector<std::shared_ptr<Data::MailInfo>> _mailBox;
    ::Platform::Reactive::ReactiveProperty<bool> _hasNewMail{false};
    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<Data::Storage> _storage;
    ::Platform::Reactive::Disposable _disposable;
    ::Platform::Reactive::Disposable _subscriptionTimer;
    std::optional<double> _timerSeconds;
    // Letters whose "getRewardLetter" is in flight.
    std::set<std::string> _rewarding;
    // Counts the mail pushes: an undo after one came changes nothing.
    std::shared_ptr<std::uint64_t> _mailPushes = std::make_shared<std::uint64_t>(0);
    RollbackBook _rollbacks;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace ORV::Project
