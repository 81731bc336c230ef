#pragma once
// The kinds of quest (daily or season): the weekdays on which they reset and the slot plans the
// server fills. The profile's quest reset reads the weekday bits.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/content/content_enum.h"
#include "data/content/content_map.h"
#include "data/content/content_row.h"

namespace ServerData {

class QuestTypes final : public ORV::Data::ContentRow<QuestTypes> {
public:
    enum class ResetDaysFlags : std::int32_t {
        None = 0,
        Monday = 1,
        Tuesday = 2,
        Wednesday = 4,
        Thursday = 8,
        Friday = 16,
        Saturday = 32,
        Sunday = 64,
    };
#define CB_QUEST_BEHAVIOUR(X) X(add, 0) X(replace, 1) X(None, 2147483647)
    CB_CONTENT_ENUM(BehaviourE, CB_QUEST_BEHAVIOUR);
#undef CB_QUEST_BEHAVIOUR

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::QuestTypes;
    static constexpr std::string_view Name = "QuestTypes";
    // Weekday bits, kept as the integer the file gives.
    std::int32_t ResetDays = 0;
    ORV::Data::ContentMap<std::int32_t> SlotMax;
    ORV::Data::ContentMap<std::int32_t> SlotGenerate;
    BehaviourE Behaviour = BehaviourE::None;
    // Quests of this kind can be rerolled for a video.
    bool RerollAvailable = false;
    // The daily kind; otherwise the season kind.
    bool IsDaily = false;

    bool HasResetDay(ResetDaysFlags day) const { return (ResetDays & static_cast<std::int32_t>(day)) != 0; }
    bool ResetDaysMonday() const { return HasResetDay(ResetDaysFlags::Monday); }
    bool ResetDaysTuesday() const { return HasResetDay(ResetDaysFlags::Tuesday); }
    bool ResetDaysWednesday() const { return HasResetDay(ResetDaysFlags::Wednesday); }
    bool ResetDaysThursday() const { return HasResetDay(ResetDaysFlags::Thursday); }
    bool ResetDaysFriday() const { return HasResetDay(ResetDaysFlags::Friday); }
    bool ResetDaysSaturday() const { return HasResetDay(ResetDaysFlags::Saturday); }
    bool ResetDaysSunday() const { return HasResetDay(ResetDaysFlags::Sunday); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &QuestTypes::Id),
                          Text("Title", "title", &QuestTypes::Title),
                          Int("ResetDays", "resetDays", &QuestTypes::ResetDays),
                          Map("SlotMax", "slotMax", &QuestTypes::SlotMax),
                          Map("SlotGenerate", "slotGenerate", &QuestTypes::SlotGenerate),
                          Enum("Behaviour", "behaviour", &QuestTypes::Behaviour, std::span(BehaviourENames), BehaviourE::None),
                          Flag("RerollAvailable", "rerollAvailable", &QuestTypes::RerollAvailable),
                          Flag("IsDaily", "isDaily", &QuestTypes::IsDaily));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::QuestTypes);
