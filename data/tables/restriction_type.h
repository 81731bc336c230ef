/*
 * Models a restriction as records nested one inside the other, each naming its content keys in
 * Fields(). Reading goes from the outside in: Restrictions builds one RestrictionType per array
 * element, that inlines a Restriction, and the Restriction holds ConditionStruct records whose
 * union keeps one variant record picked by a tag. Evaluation walks the same path down and ends at
 * a ConditionAs accessor. The records only carry data and decide nothing about the player.
 * Enumerators, union record types and tag strings are listed separately, in one common order that
 * has to be kept when a kind is added.
 */
#pragma once
// Restrictions of content: lists of conditions on the player (currency amounts, league, owned
// cards, skills, registration time, client build) combined with "and" or "or". Shop items, offers,
// reward table elements, quests and mailings carry them; RestrictionChecker evaluates them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_keys.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/cards.h"
#include "data/tables/money_type.h"
#include "data/tables/skills.h"
#include "platform/time/date_time.h"

namespace ServerData {

// Wrapper for one list element. It has no keys of its own and exists so that a list can hold the
// element as a row; the conditions are one step further in, at Data.
class RestrictionType final : public ORV::Data::ContentRow<RestrictionType> {
public:
    // Conditions together with the rule that joins them. Negation belongs to the single condition,
    // so "a and not b" is one Restriction with Invert set on b.
    class Restriction final : public ORV::Data::ContentRow<Restriction> {
    public:
        // One condition: a tagged variant record plus the Invert flag. Test the kind with a
        // ConditionIs accessor or check the pointer from ConditionAs before use, since only the
        // record of the current kind is held.
        class ConditionStruct final : public ORV::Data::ContentRow<ConditionStruct> {
        public:
            // Has no fields because the tag says everything; the record type still exists so that
            // the union has one for this tag.
            class SkipRestriction final : public ORV::Data::ContentRow<SkipRestriction> {
            public:
                static constexpr std::string_view Name = "SkipRestriction";
                static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
            };
            class FailRestriction final : public ORV::Data::ContentRow<FailRestriction> {
            public:
                static constexpr std::string_view Name = "FailRestriction";
                static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
            };
            // Bounds on the amount of one currency. Min and Max follow the rule declared at
            // RestrictionChecker::CheckBounds: 100 and 0 mean at least 100, while the initial 0
            // and 0 mean exactly zero and not "no limit".
            class MoneyRestriction final : public ORV::Data::ContentRow<MoneyRestriction> {
            public:
                static constexpr std::string_view Name = "MoneyRestriction";
                // Refers to the currency by its code, not by row id. The type is written with its
                // namespace because the accessor MoneyType() below takes the same name inside this
                // class.
                ORV::Data::CodeRef<ServerData::MoneyType, &ServerData::MoneyType::Code, std::int32_t> _MoneyType;
                std::int32_t Min = 0;
                std::int32_t Max = 0;
                // Looks the row up through this record on the call, so the record must belong to
                // loaded content for the code to lead anywhere.
                const ServerData::MoneyType* MoneyType() const { return _MoneyType.Get(*this); }
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    // The first two names are the stored member and its accessor, the third is the
                    // key in the content.
                    return MakeFields(CodeRefTo("_MoneyType", "MoneyType", "moneyType", &MoneyRestriction::_MoneyType),
                                      Int("Min", "min", &MoneyRestriction::Min), Int("Max", "max", &MoneyRestriction::Max));
                }
            };
            // Bounds on a league's ladder number or on the client build.
            class MinMaxRestriction final : public ORV::Data::ContentRow<MinMaxRestriction> {
            public:
                static constexpr std::string_view Name = "MinMaxRestriction";
                std::int32_t Min = 0;
                std::int32_t Max = 0;
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Int("Min", "min", &MinMaxRestriction::Min), Int("Max", "max", &MinMaxRestriction::Max));
                }
            };
            // Names a card by row id, where the money and skill conditions refer by code.
            class CardCondition final : public ORV::Data::ContentRow<CardCondition> {
            public:
                static constexpr std::string_view Name = "CardCondition";
                ORV::Data::IdRef<Cards> _CardId;
                const Cards* CardId() const { return _CardId.Get(*this, "CardId"); }
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Ref("_CardId", "CardId", "cardId", &CardCondition::_CardId));
                }
            };
            // Same shape as MoneyRestriction, with a skill in place of the currency. The two stay
            // separate types because their references point at different tables.
            class SkillRestriction final : public ORV::Data::ContentRow<SkillRestriction> {
            public:
                static constexpr std::string_view Name = "SkillRestriction";
                // Skill::Code is a string, so the code type is left to its default; the money
                // reference has to name std::int32_t.
                ORV::Data::CodeRef<ServerData::Skill, &ServerData::Skill::Code> _Skill;
                std::int32_t Min = 0;
                std::int32_t Max = 0;
                const ServerData::Skill* Skill() const { return _Skill.Get(*this); }
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(CodeRefTo("_Skill", "Skill", "skill", &SkillRestriction::_Skill),
                                      Int("Min", "min", &SkillRestriction::Min), Int("Max", "max", &SkillRestriction::Max));
                }
            };
            // Two dates that mark a period. The record does not compare them, so their order is up
            // to the content.
            class RegisterTimeModePeriod final : public ORV::Data::ContentRow<RegisterTimeModePeriod> {
            public:
                static constexpr std::string_view Name = "RegisterTimeModePeriod";
                Platform::DateTime StartTs;
                Platform::DateTime EndTs;
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Date("StartTs", "startTs", &RegisterTimeModePeriod::StartTs),
                                      Date("EndTs", "endTs", &RegisterTimeModePeriod::EndTs));
                }
            };
            // Diff stays a bare integer and not a TimeSpan, so no unit is converted when it is
            // read.
            class RegisterTimeModeElapsed final : public ORV::Data::ContentRow<RegisterTimeModeElapsed> {
            public:
                static constexpr std::string_view Name = "RegisterTimeModeElapsed";
                std::int32_t Diff = 0;
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Int("Diff", "diff", &RegisterTimeModeElapsed::Diff));
                }
            };
            // A union inside the condition's union, so two tags are involved: a condition tagged
            // "registerTime" holds this record, whose own tag is "period" or "elapsed". A reader
            // goes through ConditionAsRegisterTime() first and then through ModeAsPeriod() or
            // ModeAsElapsed().
            class RegisterTime final : public ORV::Data::ContentRow<RegisterTime> {
            public:
// Each X(name, value) becomes an enumerator. The values follow the order of the record types in
// Mode and of the tags in Fields().
#define CB_REGISTER_TIME_MODE(X) X(Period, 0) X(Elapsed, 1)
                CB_CONTENT_ENUM(RegisterTimeModeE, CB_REGISTER_TIME_MODE);
#undef CB_REGISTER_TIME_MODE
                static constexpr std::string_view Name = "RegisterTime";
                ORV::Data::ContentUnion<RegisterTimeModeE, RegisterTimeModePeriod, RegisterTimeModeElapsed> Mode;
                RegisterTimeModeE RegisterTimeModeType() const { return Mode.TagType(); }
                const std::string& RegisterTimeModeChoice() const { return Mode.Choice(); }
                bool ModeIsPeriod() const { return Mode.Is(RegisterTimeModeE::Period); }
                bool ModeIsElapsed() const { return Mode.Is(RegisterTimeModeE::Elapsed); }
                const RegisterTimeModePeriod* ModeAsPeriod() const { return Mode.As<RegisterTimeModeE::Period>(); }
                const RegisterTimeModeElapsed* ModeAsElapsed() const { return Mode.As<RegisterTimeModeE::Elapsed>(); }
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    // The tags stand in enumerator order: "period" for 0, "elapsed" for 1.
                    return MakeFields(Union("Mode", "mode", &RegisterTime::Mode, {"period", "elapsed"}));
                }
            };

// The position of a kind counts in three places: this list, the record types of Condition and the
// tags in Fields(). Money, for example, has value 2 and is third in all three. Inserting a kind in
// only one of them would pair tags with the wrong records, so add new ones at the end of each.
#define CB_CONDITION_TYPES(X) \
    X(Skip, 0) X(Fail, 1) X(Money, 2) X(League, 3) X(HasCard, 4) X(Skill, 5) X(RegisterTime, 6) X(BuildNum, 7)
            CB_CONTENT_ENUM(ConditionTypesE, CB_CONDITION_TYPES);
#undef CB_CONDITION_TYPES

            static constexpr std::string_view Name = "ConditionStruct";
            // MinMaxRestriction appears twice, for League (3) and BuildNum (7). The record type
            // alone therefore does not identify the kind, and access goes by enumerator.
            ORV::Data::ContentUnion<ConditionTypesE, SkipRestriction, FailRestriction, MoneyRestriction,
                                    MinMaxRestriction, CardCondition, SkillRestriction, RegisterTime, MinMaxRestriction>
                Condition;
            // Negates the result of an evaluated condition.
            bool Invert = false;

            ConditionTypesE ConditionTypesType() const { return Condition.TagType(); }
            const std::string& ConditionTypesChoice() const { return Condition.Choice(); }
            bool ConditionIsSkip() const { return Condition.Is(ConditionTypesE::Skip); }
            bool ConditionIsFail() const { return Condition.Is(ConditionTypesE::Fail); }
            bool ConditionIsMoney() const { return Condition.Is(ConditionTypesE::Money); }
            bool ConditionIsLeague() const { return Condition.Is(ConditionTypesE::League); }
            bool ConditionIsHasCard() const { return Condition.Is(ConditionTypesE::HasCard); }
            bool ConditionIsSkill() const { return Condition.Is(ConditionTypesE::Skill); }
            bool ConditionIsRegisterTime() const { return Condition.Is(ConditionTypesE::RegisterTime); }
            bool ConditionIsBuildNum() const { return Condition.Is(ConditionTypesE::BuildNum); }
            const SkipRestriction* ConditionAsSkip() const { return Condition.As<ConditionTypesE::Skip>(); }
            const FailRestriction* ConditionAsFail() const { return Condition.As<ConditionTypesE::Fail>(); }
            const MoneyRestriction* ConditionAsMoney() const { return Condition.As<ConditionTypesE::Money>(); }
            // League and build number share the record type: each answers for either tag.
            const MinMaxRestriction* ConditionAsLeague() const { return MinMax(); }
            const MinMaxRestriction* ConditionAsBuildNum() const { return MinMax(); }
            const CardCondition* ConditionAsHasCard() const { return Condition.As<ConditionTypesE::HasCard>(); }
            const SkillRestriction* ConditionAsSkill() const { return Condition.As<ConditionTypesE::Skill>(); }
            const RegisterTime* ConditionAsRegisterTime() const { return Condition.As<ConditionTypesE::RegisterTime>(); }

            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                // These are the spellings used in the content, which differ in case from the
                // enumerators: "hasCard" stands for HasCard and "buildNum" for BuildNum.
                return MakeFields(Union("Condition", "condition", &ConditionStruct::Condition,
                                        {"skip", "fail", "money", "league", "hasCard", "skill", "registerTime", "buildNum"}),
                                  Flag("Invert", "invert", &ConditionStruct::Invert));
            }

        private:
            // Relies on As giving null when the tag is another one. For a build-number condition
            // the league lookup is null and the second lookup returns the record; for a money
            // condition both are null. A non-null result does not say which of the two kinds it
            // is, so use ConditionIsLeague() or ConditionIsBuildNum() for that.
            const MinMaxRestriction* MinMax() const {
                if (const auto* league = Condition.As<ConditionTypesE::League>()) return league;
                return Condition.As<ConditionTypesE::BuildNum>();
            }
        };

        // The content writes "and" and "or", which C++ keeps as keywords.
        enum class ConditionCheckTypesE : std::int32_t { None = 0, And = 1, Or = 2 };
        // Repeats the enum's values by hand, so a change to one needs the same change in the
        // other: "and" is 1 here because And is 1 above.
        static constexpr ORV::Data::EnumName ConditionCheckTypesENames[] = {{"None", 0}, {"and", 1}, {"or", 2}};

        static constexpr std::string_view Name = "Restriction";
        // The conditions are shared and const: holders may keep a pointer to one but cannot change
        // it through this list.
        std::vector<std::shared_ptr<const ConditionStruct>> Conditions;
        // None is a value of its own and not another word for And; a restriction keeps it until a
        // check type has been read.
        ConditionCheckTypesE CheckType = ConditionCheckTypesE::None;

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Records("Conditions", "conditions", &Restriction::Conditions),
                              Enum("CheckType", "checkType", &Restriction::CheckType, ConditionCheckTypesENames));
        }
    };

    static constexpr std::string_view Name = "RestrictionType";
    // Null in a fresh record, until the content has been read into it.
    std::shared_ptr<const Restriction> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Inline takes no key, because the Restriction's "conditions" and "checkType" stand
        // directly in the element's own object.
        return MakeFields(Inline("Data", &RestrictionType::Data));
    }
};

using RestrictionList = std::vector<std::shared_ptr<const RestrictionType>>;

// The restrictions of a shop item or an offer, read from the array itself.
class Restrictions final : public ORV::Data::ContentRow<Restrictions> {
public:
    // Name of the list as a whole; its elements go by the name RestrictionType.
    static constexpr std::string_view Name = "Restrictions";
    // Null elements of the array are left out, so a position here can be lower than the position
    // in the content.
    RestrictionList Data;

    // Overridden because the elements are reached by walking the array and not through named
    // fields. Each call replaces the whole list.
    void UpdateData(ORV::Data::ContentSource* storage, const Amf& data) override;
    // Empty on purpose: the array has no named keys to describe. UpdateData does the reading, and
    // MarkOwnKeys accounts for the keys that a field list would otherwise cover.
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
    // Marks all keys of the array as used, then has each element checked against the fields of
    // RestrictionType, so an unknown key inside an element is looked for at that element's index.
    static void MarkOwnKeys(const Amf& data, ORV::Data::Schema::KeyCheck& check, ORV::Data::Schema::KeyUse& used);
};

}  // namespace ServerData

// Each line pairs with a CB_CONTENT_ROW_INSTANCE in restriction_type.cpp; keep the two lists
// equal. The nested records are not listed in either place.
CB_CONTENT_ROW_EXTERN(ServerData::RestrictionType);
CB_CONTENT_ROW_EXTERN(ServerData::Restrictions);
