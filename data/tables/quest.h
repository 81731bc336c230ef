/*
 * Defines the quest row and the records its target can hold. The target is a union of seventeen
 * tags over nine record classes: the tag decides which class reads the target's keys, and the
 * TargetIs and TargetAs methods, generated from the tag list, query the result. Tag list, record
 * types and tag strings are matched by position, so a new target has to go into all three at the
 * same place. Bonuses, quest types, cards and card classes are held as ids and looked up through
 * accessors.
 */
#pragma once
// A quest: what it counts (a union tagged by "statisticId" rather than "choice"), its reward set,
// its kind and slot. The profile's quest list and the post-fight quest widget read it.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/bonuses.h"
#include "data/tables/restriction_type.h"
#include "data/tables/quest_types.h"

namespace ServerData {

// None is 0 and is the starting value in the records below; any is a separate value, 1, so a test
// on the fight type has to handle both.
#define CB_QUEST_FIGHT_TYPES(X) X(None, 0) X(any, 1) X(duel, 2) X(coop, 3)
// Stands outside Quest, and the target records share it under the alias FightTypesE, so fight
// types from different records compare directly.
CB_CONTENT_ENUM(QuestFightTypesE, CB_QUEST_FIGHT_TYPES);
#undef CB_QUEST_FIGHT_TYPES

class Quest final : public ORV::Data::ContentRow<Quest> {
public:
// The numbers run from 0 to 16 without a gap, so each is also the position of its entry in
// TargetUnion and TargetTags. The list stays defined until the accessors near the end of the class
// have been generated from it.
#define CB_QUEST_TARGET_TYPES(X)                                                                            \
    X(ADVIDEO, 0) X(CARDUPGRADE, 1) X(FIGHTSTART, 2) X(FIGHTWIN, 3) X(FIGHTCARDBUFF, 4)                      \
    X(FIGHTUSECARDFORROUND, 5) X(FIGHTWITHCARDCLASS, 6) X(COLLECTGOLD, 7) X(SPENDGOLD, 8) X(KILLENEMYCARD, 9) \
    X(DESTROYBARRIER, 10) X(QUESTCOMPLETE, 11) X(QUESTALLCOMPLETE, 12) X(FIGHTCHAINWIN, 13) X(TAKECARD, 14)   \
    X(FLAWLESSROUND, 15) X(BREAKLINES, 16)
    CB_CONTENT_ENUM(TargetTypesE, CB_QUEST_TARGET_TYPES);

    // Serves the targets that need only a number: seven tags share it, ADVIDEO and COLLECTGOLD
    // among them.
    class StructValue final : public ORV::Data::ContentRow<StructValue> {
    public:
        static constexpr std::string_view Name = "StructValue";
        std::int32_t Value = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructValue::Value));
        }
    };
    class StructFightType final : public ORV::Data::ContentRow<StructFightType> {
    public:
        using FightTypesE = QuestFightTypesE;
        static constexpr std::string_view Name = "StructFightType";
        std::int32_t Value = 0;
        // Under "objectId" this record reads a fight type. Other targets use the same key for a
        // card class, a quest type or a plain integer, so the value cannot be understood without
        // the tag.
        FightTypesE ObjectId = FightTypesE::None;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructFightType::Value),
                              Enum("ObjectId", "objectId", &StructFightType::ObjectId, std::span(QuestFightTypesENames)));
        }
    };
    // Repeats the members of StructFightType without deriving from it, so TargetAsFIGHTSTART()
    // gives null for a FIGHTWIN target.
    class StructFightWin final : public ORV::Data::ContentRow<StructFightWin> {
    public:
        using FightTypesE = QuestFightTypesE;
        static constexpr std::string_view Name = "StructFightWin";
        std::int32_t Value = 0;
        FightTypesE ObjectId = FightTypesE::None;
        // Both round fields are held as text; nothing here parses them or checks their form.
        std::string WinRounds;
        std::string LoseRounds;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructFightWin::Value),
                              Enum("ObjectId", "objectId", &StructFightWin::ObjectId, std::span(QuestFightTypesENames)),
                              Text("WinRounds", "winRounds", &StructFightWin::WinRounds),
                              Text("LoseRounds", "loseRounds", &StructFightWin::LoseRounds));
        }
    };
    class StructCardBuff final : public ORV::Data::ContentRow<StructCardBuff> {
    public:
        using FightTypesE = QuestFightTypesE;
        static constexpr std::string_view Name = "StructCardBuff";
        std::int32_t Value = 0;
        // Read from "fightType", not from "objectId" as in StructFightWin.
        FightTypesE FightType = FightTypesE::None;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructCardBuff::Value),
                              Enum("FightType", "fightType", &StructCardBuff::FightType, std::span(QuestFightTypesENames)));
        }
    };
    class StructCardPerRound final : public ORV::Data::ContentRow<StructCardPerRound> {
    public:
        using FightTypesE = QuestFightTypesE;
        static constexpr std::string_view Name = "StructCardPerRound";
        std::int32_t Value = 0;
        FightTypesE FightType = FightTypesE::None;
        std::int32_t Count = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructCardPerRound::Value),
                              Enum("FightType", "fightType", &StructCardPerRound::FightType, std::span(QuestFightTypesENames)),
                              Int("Count", "count", &StructCardPerRound::Count));
        }
    };
    class StructCardClasses final : public ORV::Data::ContentRow<StructCardClasses> {
    public:
        static constexpr std::string_view Name = "StructCardClasses";
        std::int32_t Value = 0;
        ORV::Data::IdRef<CardClasses> _ObjectId;
        const CardClasses* ObjectId() const { return _ObjectId.Get(*this, "ObjectId"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructCardClasses::Value),
                              Ref("_ObjectId", "ObjectId", "objectId", &StructCardClasses::_ObjectId));
        }
    };
    // Used for both QUESTCOMPLETE and QUESTALLCOMPLETE, so the record does not tell which of the
    // two it belongs to; the tag does.
    class StructQuestAll final : public ORV::Data::ContentRow<StructQuestAll> {
    public:
        static constexpr std::string_view Name = "StructQuestAll";
        std::int32_t Value = 0;
        ORV::Data::IdRef<QuestTypes> _ObjectId;
        const QuestTypes* ObjectId() const { return _ObjectId.Get(*this, "ObjectId"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructQuestAll::Value),
                              Ref("_ObjectId", "ObjectId", "objectId", &StructQuestAll::_ObjectId));
        }
    };
    class StructTakeCard final : public ORV::Data::ContentRow<StructTakeCard> {
    public:
        using FightTypesE = QuestFightTypesE;
        static constexpr std::string_view Name = "StructTakeCard";
        std::int32_t Value = 0;
        FightTypesE FightType = FightTypesE::None;
        ORV::Data::IdRef<Cards> _CardId;
        const Cards* CardId() const { return _CardId.Get(*this, "CardId"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructTakeCard::Value),
                              Enum("FightType", "fightType", &StructTakeCard::FightType, std::span(QuestFightTypesENames)),
                              Ref("_CardId", "CardId", "cardId", &StructTakeCard::_CardId));
        }
    };
    class StructInteger final : public ORV::Data::ContentRow<StructInteger> {
    public:
        static constexpr std::string_view Name = "StructInteger";
        std::int32_t Value = 0;
        // A bare integer with no row look-up behind it, unlike ObjectId() in StructCardClasses and
        // StructQuestAll.
        std::int32_t ObjectId = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructInteger::Value), Int("ObjectId", "objectId", &StructInteger::ObjectId));
        }
    };

    // One record type per tag, in tag order; several tags share a class.
    using TargetUnion =
        ORV::Data::ContentUnion<TargetTypesE, StructValue, StructValue, StructFightType, StructFightWin, StructCardBuff,
                                StructCardPerRound, StructCardClasses, StructValue, StructValue, StructValue, StructValue,
                                StructQuestAll, StructQuestAll, StructFightType, StructTakeCard, StructValue, StructInteger>;
    // The strings carry underscores that the enumerators lack, so they cannot be produced from the
    // list above. Entry 13, "FIGHT_CHAIN_WIN", belongs to FIGHTCHAINWIN = 13. The size comes from
    // TargetUnion: one string too many does not compile, but one too few leaves an empty last
    // entry, and swapped strings go unnoticed.
    static constexpr std::array<std::string_view, TargetUnion::Count> TargetTags = {
        "AD_VIDEO",      "CARD_UPGRADE",       "FIGHT_START",  "FIGHT_WIN",        "FIGHT_CARD_BUFF",
        "FIGHT_USE_CARD_FOR_ROUND", "FIGHT_WITH_CARD_CLASS", "COLLECT_GOLD", "SPEND_GOLD", "KILL_ENEMY_CARD",
        "DESTROY_BARRIER", "QUEST_COMPLETE", "QUEST_ALL_COMPLETE", "FIGHT_CHAIN_WIN", "TAKE_CARD",
        "FLAWLESS_ROUND", "BREAK_LINES"};

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Quests;
    static constexpr std::string_view Name = "Quest";
    std::string Description;
    std::string Icon;
    ORV::Data::IdRef<Bonuses> _BonusId;
    TargetUnion Target;
    ORV::Data::IdRef<QuestTypes> _Type;
    // The quest's slot in its list, also its sort group.
    std::int32_t SlotId = 0;
    // Worded in the negative, unlike RerollAvailable on the quest type, so code that combines the
    // two must negate one of them.
    bool RerollUnavailable = false;
    // Counts only with the battle pass premium.
    bool IsPremium = false;
    // No constructor fills this in, so it is null until a record is set, unlike Predicate::Data,
    // which starts as an empty record. Test it before use.
    std::shared_ptr<const Restrictions> Conditions;

    const Bonuses* BonusId() const { return _BonusId.Get(*this, "BonusId"); }
    const QuestTypes* Type() const { return _Type.Get(*this, "Type"); }
    TargetTypesE TargetTypesType() const { return Target.TagType(); }
    const std::string& TargetTypesChoice() const { return Target.Choice(); }

    // Is compares the tag; As answers for the record's class, whichever tag made it.
#define CB_QUEST_TARGET_IS(name, value) \
    bool TargetIs##name() const { return Target.Is(TargetTypesE::name); }
// The cast looks at the record's class, not at the tag. For a COLLECTGOLD target
// TargetAsSPENDGOLD() is non-null too, since both tags use StructValue, so ask the matching
// TargetIs method first. A null record stays null through the cast.
#define CB_QUEST_TARGET_AS(name, value)                                         \
    const TargetUnion::RecordOf<TargetTypesE::name>* TargetAs##name() const {   \
        return dynamic_cast<const TargetUnion::RecordOf<TargetTypesE::name>*>(Target.Record()); \
    }
    CB_QUEST_TARGET_TYPES(CB_QUEST_TARGET_IS)
    CB_QUEST_TARGET_TYPES(CB_QUEST_TARGET_AS)
#undef CB_QUEST_TARGET_IS
#undef CB_QUEST_TARGET_AS
#undef CB_QUEST_TARGET_TYPES

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Id and Title are not declared in this class but inherited; the target records do not
        // list them.
        return MakeFields(Int("Id", "id", &Quest::Id),
                          Text("Title", "title", &Quest::Title),
                          Text("Description", "description", &Quest::Description),
                          Text("Icon", "icon", &Quest::Icon),
                          Ref("_BonusId", "BonusId", "bonusId", &Quest::_BonusId),
                          Union("Target", "target", &Quest::Target, TargetTags, "statisticId"),
                          Ref("_Type", "Type", "type", &Quest::_Type),
                          Int("SlotId", "slotId", &Quest::SlotId),
                          Nested("Conditions", "conditions", &Quest::Conditions),
                          Flag("RerollUnavailable", "rerollUnavailable", &Quest::RerollUnavailable),
                          Flag("IsPremium", "isPremium", &Quest::IsPremium));
    }
};

}  // namespace ServerData

// Pairs with the instance line in quest.cpp, which must name the same class.
CB_CONTENT_ROW_EXTERN(ServerData::Quest);
