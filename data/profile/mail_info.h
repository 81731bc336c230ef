#pragma once
// One letter of the mailbox; the mail controller sorts the mailbox with CompareTo.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/reactive_property.h"
#include "platform/time/date_time.h"

namespace ORV::Data {

class BonusInfo;

class MailInfo {
public:
    MailInfo(std::string letterId, std::int32_t mailProtoId)
        : LetterId(std::move(letterId)), MailProtoId(mailProtoId) {}

    std::string LetterId;
    std::int32_t MailProtoId = 0;
    Platform::DateTime DateStart;
    Platform::DateTime DateEnd;
    // The letter's rewards, sorted by kind.
    std::vector<std::shared_ptr<const BonusInfo>> BonusList;
    Platform::Reactive::ReactiveProperty<bool> IsOpened{false};
    Platform::Reactive::ReactiveProperty<bool> IsEarned{false};

    // Opened, and nothing left to take.
    bool IsDone() const { return IsOpened.Value() && (BonusList.empty() || IsEarned.Value()); }
    // Negative when this letter comes first: letters not done first, then the earlier end, then
    // the smaller proto id.
    int CompareTo(const MailInfo& other) const;
};

}  // namespace ORV::Data
