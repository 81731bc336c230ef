#pragma once
// The player's state of one quest, kept in the profile's quest collection and sorted by the
// quest list with VisualPriority.

#include <cstdint>
#include <limits>

namespace Modules::Network {
class NetworkWriter;
class NetworkReader;
}  // namespace Modules::Network

namespace ServerData {
class Quest;
}

namespace ORV::Data {

class QuestInfo {
public:
    enum class QuestStatus : std::int32_t { Available = 1, Complete = 2, Finished = 3 };
    enum class QuestTypeE : std::int32_t { Any = 0, Daily = 1, Season = 2 };

    static constexpr std::int32_t LastPriority = std::numeric_limits<std::int32_t>::max();

    std::int32_t QuestId = 0;
    std::int32_t Goal = 0;
    QuestStatus Status = QuestStatus{};
    std::int32_t Value = 0;
    std::int32_t Rerolled = 0;
    bool IsDeleted = false;
    // Belongs to the content store; left out of the profile's log text.
    const ServerData::Quest* QuestStatic = nullptr;

    QuestInfo() = default;
    QuestInfo(std::int32_t questId, const ServerData::Quest* questStatic) : QuestId(questId), QuestStatic(questStatic) {}

    // Smaller sorts first: complete quests by slot, available ones by slot then by what is left to
    // do, everything else last. slotId is the quest row's slot.
    std::int32_t VisualPriority(std::int32_t slotId) const;

    void Copy(const QuestInfo& other);
    void Serialize(Modules::Network::NetworkWriter& writer) const;
    void Deserialize(Modules::Network::NetworkReader& reader);
};

}  // namespace ORV::Data
