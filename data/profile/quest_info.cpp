/*
 * Computes the key by which quests are sorted and moves a quest's progress between instances and
 * the network. Copy, Serialize and Deserialize handle the same four fields and leave QuestId,
 * IsDeleted and QuestStatic alone, so the receiving quest keeps its identity.
 */
#include "data/profile/quest_info.h"

#include <cmath>
#include <string>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "platform/log/log.h"

namespace ORV::Data {

std::int32_t QuestInfo::VisualPriority(std::int32_t slotId) const {
    // Wrapping as the 32-bit arithmetic of the sort key would.
    const auto slotPart = static_cast<std::int32_t>(static_cast<std::uint32_t>(slotId) * 1000u);
    switch (Status) {
        case QuestStatus::Complete:
            return slotPart;
        case QuestStatus::Available: {
            if (Goal <= 0) {
                // No progress share exists without a goal; the quest keeps its slot's place.
                Platform::Log::Warning("Quest " + std::to_string(QuestId) + " has goal " + std::to_string(Goal) +
                                       ": sorted by its slot alone");
                return slotPart;
            }
            // The percentage still to do: 1 of 3 in slot 2 leaves 66.67, cut to 66, for a key of
            // 2066. Progress beyond the goal makes it negative.
            const float left = 100.0f - static_cast<float>(Value) / static_cast<float>(Goal) * 100.0f;
            // Values far beyond the goal would overflow the conversion; the key saturates instead.
            const float bounded = std::fmax(std::fmin(left, 1e9f), -1e9f);
            // Added as unsigned because signed overflow is undefined in C++.
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(slotPart) +
                                             static_cast<std::uint32_t>(static_cast<std::int32_t>(bounded)));
        }
        case QuestStatus::Finished:
            break;
    }
    // Reached by finished quests and by any status number outside the enumerators, which
    // Deserialize can bring in since it casts what it reads unchecked.
    return LastPriority;
}

void QuestInfo::Copy(const QuestInfo& other) {
    Goal = other.Goal;
    Status = other.Status;
    Value = other.Value;
    Rerolled = other.Rerolled;
}

// Deserialize reads by position, so both must keep the same order. Negative values survive the
// trip through unsigned.
void QuestInfo::Serialize(Modules::Network::NetworkWriter& writer) const {
    writer.WritePackedUInt32(static_cast<std::uint32_t>(Goal));
    writer.WritePackedUInt32(static_cast<std::uint32_t>(Status));
    writer.WritePackedUInt32(static_cast<std::uint32_t>(Value));
    writer.WritePackedUInt32(static_cast<std::uint32_t>(Rerolled));
}

void QuestInfo::Deserialize(Modules::Network::NetworkReader& reader) {
    Goal = static_cast<std::int32_t>(reader.ReadPackedUInt32());
    Status = static_cast<QuestStatus>(reader.ReadPackedUInt32());
    Value = static_cast<std::int32_t>(reader.ReadPackedUInt32());
    Rerolled = static_cast<std::int32_t>(reader.ReadPackedUInt32());
}

}  // namespace ORV::Data
