/*
 * Derives the visible letters from the profile's mailbox and sends the player's actions on them to
 * the server. UpdateMail is the centre: a push, the timer, a delete and an undo all lead to it,
 * and it rebuilds the list from nothing each time. Reading and deleting change the profile at once
 * and leave a record that can undo the change, while a reward waits for the reply. Replies may
 * arrive after Dispose, so the reward handlers check a life token before they touch the
 * controller.
 */
#include "app/meta/mail_controller.h"

// First: these headers name ::Platform from inside ORV::Project, which BuildConfig's enumeration
// Platform would hide.
#include "ui/screens/screen_type_ext.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/seams/mail_message_context.h"
#include "app/seams/reward_context.h"
#include "core/amf/amf.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/profile/mail_info.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus.h"
#include "data/tables/bonus_info.h"
#include "data/tables/bonus_log_info.h"
#include "net/commands/mail_matching_commands.h"
#include "platform/engine/frame_streams.h"
#include "platform/log/log.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;
using Rewards = std::vector<std::shared_ptr<const Data::BonusInfo>>;

MailController::MailController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage)
    : _userInfo(std::move(userInfo)), _storage(std::move(storage)) {}

MailController::~MailController() { Dispose(); }

void MailController::Initialize() {
    _disposable = Streams::Subscribe(SyncEvent::UserMailUpdated, [this] {
        // Counted before the refresh, so that undo records made earlier already see a newer push.
        ++*_mailPushes;
        UpdateMail();
    });
    UpdateMail();
}

// Replacing the token expires the weak pointers held by reward requests still under way, so their
// late replies return early. The rollbacks are cleared because their callbacks hold this
// controller too.
void MailController::Dispose() {
    _disposable = {};
    _subscriptionTimer = {};
    _timerSeconds.reset();
    _rollbacks.Clear();
    _alive = std::make_shared<char>();
}

void MailController::UpdateMail() {
    _mailBox.clear();
    _subscriptionTimer = {};
    _timerSeconds.reset();
    const auto now = ServerTime::UtcNow();
    // Ticks, so that a letter ending in years needs no seconds that overflow.
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    bool isNew = false;
    // Points at the ids inside the profile's letters, so the mailbox must not change during the
    // loop.
    std::vector<const std::string*> ids;
    for (const auto& letter : _userInfo->MailBox) {
        if (!letter) continue;
        if (std::any_of(ids.begin(), ids.end(), [&](const std::string* id) { return *id == letter->LetterId; })) {
            ::Platform::Log::Warning("#mail# letter " + letter->LetterId + " is in the mailbox twice: the first is kept");
            continue;
        }
        // Noted before the date checks, so a letter that is not shown still claims its id against
        // a later copy.
        ids.push_back(&letter->LetterId);
        if (letter->DateEnd < letter->DateStart) continue;
        // The start is inclusive and the end exclusive: a letter starting exactly now is shown,
        // one ending exactly now is not.
        if (letter->DateStart > now) {
            next = std::min(next, (letter->DateStart - now).Ticks);
        } else if (letter->DateEnd > now) {
            isNew = isNew || !letter->IsDone();
            _mailBox.push_back(letter);
            next = std::min(next, (letter->DateEnd - now).Ticks);
        }
    }
    if (next < std::numeric_limits<std::int64_t>::max()) {
        // With ends 100 and 50 seconds away the timer gets 50; with one three years away it gets
        // 86400.
        const double seconds = std::min(static_cast<double>(next) / ::Platform::TimeSpan::TicksPerSecond, MaxTimerSeconds);
        _timerSeconds = seconds;
        _subscriptionTimer = ::Platform::Reactive::TimerRealtime(seconds).Subscribe(
            [this](const ::Platform::Reactive::Unit&) { UpdateMail(); });
    }
    std::stable_sort(_mailBox.begin(), _mailBox.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    // Set after the list is sorted and before the event, so that listeners find both up to date.
    _hasNewMail.SetValue(isNew);
    Streams::Raise(SyncEvent::MailBoxUpdated);
}

void MailController::OpenLetter(const std::shared_ptr<Data::MailInfo>& letter) {
    if (!letter) return;
    ScreenTypeExt::Open(ScreenType::MailMessage, Base::Views::Screens::MailMessageWindowContext{letter});
    if (letter->IsOpened.Value()) return;
    auto command = std::make_shared<Modules::ServerConnection::Commands::ReadLetterCommand>(letter->LetterId);
    UndoRecord record;
    record.Set(letter, &Data::MailInfo::IsOpened, true, _mailPushes);
    // Tracked before sending, so that an answer can't come before its undo record is in place.
    _rollbacks.Track(*command, std::move(record), [this] { UpdateMail(); });
    command->Send();
}

void MailController::TakeReward(const std::shared_ptr<Data::MailInfo>& letter) {
    if (!letter || letter->IsEarned.Value()) return;
    // A double tap: the rewards of the first request would be added twice.
    if (!_rewarding.insert(letter->LetterId).second) return;
    auto command = std::make_shared<Modules::ServerConnection::Commands::GetRewardLetterCommand>(letter->LetterId);
    std::weak_ptr<char> alive = _alive;
    const std::string id = letter->LetterId;
    command->OnSuccess.Add([this, alive, letter, id](const Amf& reply) {
        if (alive.expired()) return;
        // Released before the reply is read, so a malformed reward log can't leave the letter
        // blocked.
        _rewarding.erase(id);
        const Amf data = reply["data"];
        const Amf log = data["bonusLog"];
        Rewards rewards;
        if (log.IsArray()) {
            rewards = Data::BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", data, _storage.get());
        } else {
            ::Platform::Log::Warning("#mail# getRewardLetter of " + id + ": \"bonusLog\" is not a list; no reward");
        }
        // Also raised with an empty list: a bad log still leads to the reward screen, with nothing
        // in it.
        Streams::Raise(UiEvent::ClientHandlerAddUserBonusList, rewards);
        RewardContext context(rewards, _storage.get());
        for (const auto& bonus : letter->BonusList) {
            if (!bonus || !bonus->DataIsLootbox()) continue;
            if (const auto* chest = bonus->DataAsLootbox()) context.LootboxId = chest->_LootboxId.Id;
            // The first lootbox among the letter's bonuses decides the chest, even if its data
            // gives none.
            break;
        }
        ScreenTypeExt::Open(ScreenType::Reward, context);
    });
    // Shared by a rejection and a transport failure: either lets the player ask again.
    const auto ended = [this, alive, id](const std::string&) {
        if (!alive.expired()) _rewarding.erase(id);
    };
    command->OnError.Add(ended);
    command->OnTransportError.Add(ended);
    command->Send();
}

void MailController::RemoveLetter(const std::shared_ptr<Data::MailInfo>& letter) {
    if (!letter) return;
    ScreenTypeExt::Close(ScreenType::MailMessage);
    auto command = std::make_shared<Modules::ServerConnection::Commands::DeleteLetterCommand>(letter->LetterId);
    UndoRecord record;
    // Takes the letter out of the profile's mailbox, so it must precede UpdateMail, which would
    // otherwise list it again.
    record.EraseLetter(*_userInfo, letter->LetterId, _mailPushes);
    UpdateMail();
    _rollbacks.Track(*command, std::move(record), [this] { UpdateMail(); });
    command->Send();
}

}  // namespace ORV::Project
