// The row template read through rows of a real store: every field kind with good, missing and
// ill-typed values, references, unions, maps and id lists.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/content/content_intervals.h"
#include "data/content/content_row_impl.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/castle_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/bonuses.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mobile_bank.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money_type.h"
#include "data/tables/pending_rows.h"
#include "data/tables/skills.h"
#include "data/tables/effect_cells.h"
#include "data/tables/test_table.h"
#include "data/tables/text_tables.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data;
using namespace ORV::Data::Testing;
using Platform::LogLevel;

// A record with one field of each kind.
class Sample final : public ContentRow<Sample> {
public:
    // Serves as the nested record of Inner, as the element of Parts and as the payload of two
    // union kinds, so one small type covers the ways a record can sit inside a row.
    class Part final : public ContentRow<Part> {
    public:
        static constexpr std::string_view Name = "Part";
        std::int32_t Damage = 0;
        static constexpr auto Fields() {
            using namespace Schema;
            return ORV::Data::Schema::MakeFields(Int("Damage", "damage", &Part::Damage));
        }
    };
    // Record type for the None kind, without fields. It takes the first place in the list given to
    // ContentUnion, which keeps the record types in the order of the enumerators None, Melee and
    // Bullet.
    class NoneInfo final : public ContentRow<NoneInfo> {
    public:
        static constexpr std::string_view Name = "NoneInfo";
        static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
    };

// The spelling of an entry is also the text matched on reading, letter case included, and its
// number is accepted as well: "second", "2" and 2 give the same value. Renaming an entry therefore
// changes which content is understood.
#define CB_LINE_INFO(X) X(None, 0) X(first, 1) X(second, 2)
    CB_CONTENT_ENUM(LineInfoE, CB_LINE_INFO);
#undef CB_LINE_INFO
// Unlike the names of LineInfoE, these are not the texts found in content: the tags are listed
// separately in the Union entry of Fields, so "melee" selects Melee while the text "Melee" selects
// nothing.
#define CB_ATTACK(X) X(None, 0) X(Melee, 1) X(Bullet, 2)
    CB_CONTENT_ENUM(AttackTypeChoiceE, CB_ATTACK);
#undef CB_ATTACK

    static constexpr std::string_view Name = "Sample";
    std::int32_t Count = 0;
    float Speed = 0;
    bool Enabled = false;
    std::string Text;
    std::string Icon;
    LineInfoE Line = LineInfoE::None;
    Platform::TimeSpan Cooldown;
    Platform::DateTime Start;
    IdRef<ServerData::Leagues> _League;
    IdList<ServerData::Leagues> _Leagues;
    CodeRef<ServerData::Skill, &ServerData::Skill::Code> _Skill;
    std::shared_ptr<const Part> Inner;
    std::vector<std::int32_t> Numbers;
    std::vector<std::string> Words;
    std::vector<std::shared_ptr<const Part>> Parts;
    ContentMap<std::int32_t> Counts;
    // Melee and Bullet both hold a Part, so the record's type cannot tell them apart; As is asked
    // by kind instead.
    ContentUnion<AttackTypeChoiceE, NoneInfo, Part, Part> AttackType;
    ServerData::IntInterval Range;

    // The first text of an entry is the member name used by GetMember and the dump, the last is
    // the key read from content. References carry one more name in between: "_League" gives the
    // stored id, "League" the row it leads to. The tags of the union follow the order of its
    // enumerators.
    static constexpr auto Fields() {
        using namespace Schema;
        return ORV::Data::Schema::MakeFields(Int("Id", "id", &Sample::Id),
                                             ORV::Data::Schema::Text("Title", "title", &Sample::Title),
                                             Int("Count", "count", &Sample::Count),
                                             Real("Speed", "speed", &Sample::Speed),
                                             Flag("Enabled", "enabled", &Sample::Enabled),
                                             ORV::Data::Schema::Text("Text", "text", &Sample::Text),
                                             Code("Icon", "icon", &Sample::Icon),
                                             Enum("Line", "line", &Sample::Line, LineInfoENames),
                                             Duration("Cooldown", "cooldown", &Sample::Cooldown),
                                             Date("Start", "start", &Sample::Start),
                                             Ref("_League", "League", "league", &Sample::_League),
                                             Ids("_Leagues", "Leagues", "leagues", &Sample::_Leagues),
                                             CodeRefTo("_Skill", "Skill", "skill", &Sample::_Skill),
                                             Nested("Inner", "inner", &Sample::Inner),
                                             Values("Numbers", "numbers", &Sample::Numbers),
                                             Values("Words", "words", &Sample::Words),
                                             Records("Parts", "parts", &Sample::Parts),
                                             Map("Counts", "counts", &Sample::Counts),
                                             Union("AttackType", "attackType", &Sample::AttackType, {"none", "melee", "bullet"}));
    }
};

// The row resolves its references through the store passed here, so the store has to outlive the
// row. The tests declare the store first for that reason: locals are destroyed in reverse order.
std::shared_ptr<Sample> Read(Storage& storage, const Amf& object) { return Sample::Create(&storage, object); }

// Reads three rows: one with usable values, one from an empty object and one with values of the
// wrong type. The last two show that bad content falls back to defaults field by field, without an
// exception and without spoiling the other fields.
TEST(ContentRowFields, EveryScalarKindReadsGoodMissingAndIllTypedValues) {
    Storage storage;
    const auto good = Read(storage, Obj({{"id", 7},
                                         {"title", "a\\nb"},
                                         {"count", "42"},
                                         {"speed", 2.5},
                                         {"enabled", Flag(true)},
                                         {"text", "x\\ny"},
                                         {"icon", "i\\n"},
                                         {"line", "first"},
                                         {"cooldown", 90},
                                         {"start", 86400.0}}));
    EXPECT_EQ(good->Id, 7);
    // The content holds a backslash followed by the letter n, two characters, and reading turns
    // them into one line break.
    EXPECT_EQ(good->Title, "a\nb");
    EXPECT_EQ(good->Count, 42);
    EXPECT_FLOAT_EQ(good->Speed, 2.5f);
    EXPECT_TRUE(good->Enabled);
    EXPECT_EQ(good->Text, "x\ny");
    EXPECT_EQ(good->Icon, "i\\n");  // codes are read as they are
    EXPECT_EQ(good->Line, Sample::LineInfoE::first);
    // Durations are read as seconds: 90 becomes 1 minute and 30 seconds.
    EXPECT_EQ(good->Cooldown, Platform::TimeSpan(0, 0, 1, 30));
    EXPECT_EQ(good->Start, Platform::DateTime::UnixEpoch().AddSeconds(86400));

    const auto missing = Read(storage, Obj({}));
    EXPECT_EQ(missing->Id, 0);
    EXPECT_EQ(missing->Title, "");
    EXPECT_EQ(missing->Count, 0);
    EXPECT_FALSE(missing->Enabled);
    EXPECT_EQ(missing->Line, Sample::LineInfoE::None);
    EXPECT_EQ(missing->Cooldown, Platform::TimeSpan());
    EXPECT_EQ(missing->Start, Platform::DateTime::UnixEpoch());
    // An absent nested object still yields a Part with default values, so Inner can be followed
    // without a null check. The union behaves differently and holds no record when its object is
    // absent.
    EXPECT_EQ(missing->Inner->Damage, 0);
    EXPECT_TRUE(missing->Parts.empty());
    EXPECT_FALSE(missing->AttackType.HasRecord());

    Platform::LogCapture log;
    const auto ill = Read(storage, Obj({{"count", 2.5},
                                        {"speed", "fast"},
                                        {"enabled", "0"},
                                        {"line", "First"},
                                        {"start", 1e300},
                                        {"inner", 5},
                                        {"numbers", 3}}));
    EXPECT_EQ(ill->Count, 2);  // halves go to the even neighbour
    EXPECT_EQ(ill->Speed, 0.0f);
    EXPECT_FALSE(ill->Enabled);
    EXPECT_EQ(ill->Line, Sample::LineInfoE::None);  // names match with their letter case
    // 1e300 seconds lies far beyond what a date can hold, and such a value falls back to the
    // epoch, the same result as an absent one.
    EXPECT_EQ(ill->Start, Platform::DateTime::UnixEpoch());
    // A number where an object is expected counts as an empty object, and a number where a list is
    // expected as an empty list.
    EXPECT_EQ(ill->Inner->Damage, 0);
    EXPECT_TRUE(ill->Numbers.empty());
}

// Text is compared as it stands, without trimming or case folding, so "first " with its trailing
// space gives None. Digits in text are taken as the number, which is why "2" and 2 both give
// second.
TEST(ContentRowFields, EnumerationsReadNamesExactlyOrNumbers) {
    Storage storage;
    struct Case {
        Amf Value;
        Sample::LineInfoE Expected;
    } cases[] = {{"first", Sample::LineInfoE::first}, {"second", Sample::LineInfoE::second},
                 {"2", Sample::LineInfoE::second}, {2, Sample::LineInfoE::second},
                 {"First", Sample::LineInfoE::None}, {"", Sample::LineInfoE::None},
                 {"first ", Sample::LineInfoE::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(Read(storage, Obj({{"line", c.Value}}))->Line, c.Expected) << c.Value.StringValue();
    }
}

// Keyed parts keep the order of the file, not of their keys: z comes before a, giving 3 and then
// 4. Nulls are dropped rather than kept as blanks, so three words become two and positions in the
// result may differ from those in the content.
TEST(ContentRowFields, ListsReadKeyedPartsInFileOrderDenseOtherwiseAndSkipNulls) {
    Storage storage;
    const auto row = Read(storage, Obj({{"numbers", Obj({{"z", 3}, {"a", "4"}})},
                                        {"words", List({"x", Null(), 5})},
                                        {"parts", List({Obj({{"damage", 1}}), Obj({{"damage", 2}})})}}));
    EXPECT_EQ(row->Numbers, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(row->Words, (std::vector<std::string>{"x", "5"}));
    ASSERT_EQ(row->Parts.size(), 2u);
    EXPECT_EQ(row->Parts[1]->Damage, 2);
}

TEST(ContentRowFields, IntegerMapKeysThatAreNoNumberReadAsTheLowestInteger) {
    Storage storage;
    const auto row = Read(storage, Obj({{"counts", Obj({{"3", 30}, {"x", 1}})}}));
    ASSERT_EQ(row->Counts.Count(), 2u);
    EXPECT_EQ(*row->Counts.Find(3), 30);
    // The value is written as a subtraction because 2147483648 does not fit a 32-bit int, so its
    // negation would not be an int literal either.
    EXPECT_EQ(*row->Counts.Find(-2147483647 - 1), 1);
}

// Neither "x" nor "y" is a number, so both turn into the lowest integer and the second one repeats
// the key of the first, which throws. Id lists accept dense parts alone, whereas a plain value
// list such as Numbers also takes keyed ones.
TEST(ContentRowFields, ARepeatedMapKeyAndAKeyedIdListFail) {
    Storage storage;
    EXPECT_THROW(Read(storage, Obj({{"counts", Obj({{"x", 1}, {"y", 2}})}})), ContentError);
    EXPECT_THROW(Read(storage, Obj({{"leagues", Obj({{"a", 1}})}})), ContentError);
}

// Zero and negative ids mean "no reference" and give null silently. A positive id without a row,
// such as 5, gives null as well but logs an error naming the reference, the id, and the type and
// id of the row that asked.
TEST(ContentRowReferences, IdReferencesResolveOnEveryReadAndLogMisses) {
    Storage storage;
    storage.AddFileBinary("leagues", Rows({Obj({{"id", 3}, {"rating", 100}})}));
    Platform::LogCapture log;
    struct Case {
        int Id;
        bool Found;
        std::vector<std::string> Errors;
    } cases[] = {{3, true, {}}, {0, false, {}}, {-4, false, {}}, {5, false, {"Can't GetFrom League with id 5 from Sample[12]"}}};
    for (const Case& c : cases) {
        // Without this, a later case would also see the lines logged by earlier ones.
        log.Clear();
        const auto row = Read(storage, Obj({{"id", 12}, {"league", c.Id}}));
        const auto* league = row->_League.Get(*row, "League");
        EXPECT_EQ(league != nullptr, c.Found) << c.Id;
        EXPECT_EQ(log.Texts(LogLevel::Error), c.Errors) << c.Id;
    }
}

// The result has one slot per id, in the same order: 3 and 9 give a row and a null. Callers can
// match slots to ids by position, but must check a slot before following it.
TEST(ContentRowReferences, IdListsGiveNullAtMissingIdsWithoutLogging) {
    Storage storage;
    storage.AddFileBinary("leagues", Rows({Obj({{"id", 3}})}));
    const auto row = Read(storage, Obj({{"leagues", List({3, 9})}}));
    Platform::LogCapture log;
    const auto leagues = row->_Leagues.Get(*row);
    ASSERT_EQ(leagues.size(), 2u);
    EXPECT_EQ(leagues[0]->Id, 3);
    EXPECT_EQ(leagues[1], nullptr);
    EXPECT_TRUE(log.Texts().empty());
}

// A miss is looked up again on the next Get, so a table may arrive after the row that refers to
// it. A hit is kept for good, even when the row is later updated in place.
TEST(ContentRowReferences, CodeReferencesCacheOnlyHitsAndKeepThemAcrossUpdates) {
    Storage storage;
    const auto row = Read(storage, Obj({{"skill", "hp"}}));
    EXPECT_EQ(row->_Skill.Get(*row), nullptr);  // no table yet; the miss is not kept
    storage.AddFileBinary("skills", Rows({Obj({{"id", 1}, {"code", "hp"}}), Obj({{"id", 2}, {"code", "mp"}})}));
    ASSERT_NE(row->_Skill.Get(*row), nullptr);
    EXPECT_EQ(row->_Skill.Get(*row)->Id, 1);
    row->UpdateData(&storage, Obj({{"skill", "mp"}}));
    // The code is now "mp", which belongs to row 2, yet the answer is still row 1, found before
    // the update.
    EXPECT_EQ(row->_Skill.Get(*row)->Id, 1);
}

// Is tells the kind, while HasRecord, HeldKind and As tell whether a record is there. On a new row
// a tag that names nothing leaves the kind at None with no record, so Is(None) is true while
// HeldKind is empty.
TEST(ContentRowUnions, TagsKnownUnknownMissingAndWrongCase) {
    Storage storage;
    Platform::LogCapture log;
    struct Case {
        Amf Union;
        bool IsNone, IsMelee, HasRecord;
        int Damage;
    } cases[] = {
        {Obj({{"choice", "melee"}, {"damage", 10}}), false, true, true, 10},
        {Obj({{"choice", "Melee"}, {"damage", 10}}), true, false, false, 0},
        {Obj({{"choice", "laser"}}), true, false, false, 0},
        {Obj({{"damage", 10}}), true, false, false, 0},
        {Amf(4), true, false, false, 0},
    };
    for (const Case& c : cases) {
        const auto row = Read(storage, Obj({{"attackType", c.Union}}));
        EXPECT_EQ(row->AttackType.Is(Sample::AttackTypeChoiceE::None), c.IsNone);
        EXPECT_EQ(row->AttackType.Is(Sample::AttackTypeChoiceE::Melee), c.IsMelee);
        EXPECT_EQ(row->AttackType.HasRecord(), c.HasRecord);
        EXPECT_EQ(row->AttackType.HeldKind().has_value(), c.HasRecord);
        EXPECT_EQ(row->AttackType.As<Sample::AttackTypeChoiceE::None>(), nullptr);
        const auto* melee = row->AttackType.As<Sample::AttackTypeChoiceE::Melee>();
        EXPECT_EQ(melee == nullptr ? 0 : melee->Damage, c.Damage);
    }
    // Present tags that name nothing are reported; an absent tag is the normal empty union.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Unknown choice \"Melee\" of AttackType", "Unknown choice \"laser\" of AttackType"}));
}

// Shows the three parts of a union's state drifting apart on update: the kind stays at the last
// known tag, the tag text follows the content, and the record is dropped. Code that wants the
// record has to ask HeldKind or As, since Is(Bullet) stays true without one.
TEST(ContentRowUnions, AnUnknownTagAfterAnUpdateKeepsTheKindButHoldsNoRecord) {
    Storage storage;
    const auto row = Read(storage, Obj({{"attackType", Obj({{"choice", "bullet"}, {"damage", 3}})}}));
    ASSERT_EQ(row->AttackType.HeldKind(), Sample::AttackTypeChoiceE::Bullet);
    Platform::LogCapture log;
    row->UpdateData(&storage, Obj({{"attackType", Obj({{"choice", "rocket"}})}}));
    EXPECT_TRUE(row->AttackType.Is(Sample::AttackTypeChoiceE::Bullet));
    EXPECT_EQ(row->AttackType.Choice(), "rocket");
    EXPECT_EQ(row->AttackType.HeldKind(), std::nullopt);
    EXPECT_EQ(row->AttackType.As<Sample::AttackTypeChoiceE::Bullet>(), nullptr);
    row->UpdateData(&storage, Obj({}));
    EXPECT_EQ(row->AttackType.Choice(), "rocket");  // no tag: the tag fields stay
}

TEST(ContentRowUnions, ListsOfUnionsReadOneChoiceItemPerElement) {
    Storage storage;
    const auto row = ServerData::Test::Create(
        &storage, Obj({{"bundle", List({Obj({{"choice", "one"}, {"value", 4}}),
                                        Obj({{"choice", "valueA"}, {"counts", List({Obj({{"value", 1}})})}}),
                                        Obj({{"choice", "two"}})})}}));
    ASSERT_EQ(row->Bundle.size(), 3u);
    EXPECT_EQ(row->Bundle[0]->BundleAsOne()->Value, 4);
    EXPECT_TRUE(row->Bundle[1]->BundleIsValueA());
    EXPECT_EQ(row->Bundle[1]->BundleAsValueA()->Counts[0]->Value, 1);
    // The tag "two" selects no record, and the kind of a new item then reads as One, since this
    // union has no None to start from. A true answer from BundleIsOne therefore does not promise
    // that BundleAsOne is non-null.
    EXPECT_TRUE(row->Bundle[2]->BundleIsOne());
    EXPECT_EQ(row->Bundle[2]->BundleAsOne(), nullptr);
}

// "_league" reaches the stored field and gives the id, while "league" reaches the accessor and
// gives the resolved row. The std::get calls also pin the type of each answer, because a different
// alternative throws.
TEST(ContentRowMembers, MembersAreFoundWithoutRegardToCaseFieldsBeforeAccessors) {
    Storage storage;
    storage.AddFileBinary("leagues", Rows({Obj({{"id", 3}, {"rating", 70}})}));
    const auto row = Read(storage, Obj({{"count", 5}, {"league", 3}, {"line", "second"}}));
    EXPECT_EQ(std::get<std::int32_t>(*row->GetMember("COUNT")), 5);
    EXPECT_EQ(std::get<std::int32_t>(*row->GetMember("_league")), 3);
    const auto* league = std::get<const ServerData::ContentEntity*>(*row->GetMember("league"));
    EXPECT_EQ(league->Id, 3);
    EXPECT_EQ(std::get<EnumValue>(*row->GetMember("line")).Value, 2);
    EXPECT_EQ(row->GetMember("nothing"), std::nullopt);
}

TEST(ContentRowMembers, EmbeddedIntervalsReadTheirOwnObject) {
    ServerData::FloatInterval interval;
    // A null store is enough here, as an interval holds plain numbers and has no references to
    // resolve.
    interval.UpdateData(nullptr, Obj({{"min", 1.0}, {"max", 2.0}}));
    Platform::Random::Generator generator(5);
    for (int i = 0; i < 20; ++i) {
        const float value = interval.GetRandom(generator);
        EXPECT_GE(value, 1.0f);
        EXPECT_LE(value, 2.0f);
    }
    // Forces the largest 32-bit output, which has to map to exactly 2.0: the upper bound is
    // included.
    generator.ForceNextOutput(0xFFFFFFFFu);
    EXPECT_EQ(interval.GetRandom(generator), 2.0f);
    const auto cell = ServerData::CoordsInfo::Create(nullptr, Obj({{"col", 2}, {"row", 5}}));
    // The values are reached through Data, although "col" and "row" stand directly in the object
    // given to Create.
    EXPECT_EQ(cell->Data->Row, 5);
}

// The dump uses member names, so the content key "id" appears as "Id", and the record of a union
// sits one level down under "Record". The store pointer is left out of the dump.
TEST(ContentRowMembers, TheDumpWritesEveryFieldAndNoStore) {
    Storage storage;
    const auto row = Read(storage, Obj({{"id", 1}, {"attackType", Obj({{"choice", "melee"}, {"damage", 2}})}}));
    const nlohmann::json json = row->ToJson();
    EXPECT_EQ(json["Id"], 1);
    EXPECT_EQ(json["AttackType"]["Record"]["Damage"], 2);
    EXPECT_FALSE(json.contains("Storage"));
}

// Rows of the same table compare by id with results of 1, 0 or -1. Null and rows of another type
// give -1 whatever their id: the phrase with id 3 would give 1 against card 7 if ids decided.
TEST(ContentRowOrder, ComparableRowsOrderByIdAndPutNullAndOtherTypesFirst) {
    static_assert(ComparableRow<ServerData::Cards> && ComparableRow<ServerData::MoneyType>);
    static_assert(!ComparableRow<ServerData::Phrases> && !ComparableRow<Sample>);
    Storage storage;
    storage.AddFileBinary("cards", Rows({Obj({{"id", 7}}), Obj({{"id", 3}}), Obj({{"id", 5}})}));
    storage.AddFileBinary("phrases", Rows({Obj({{"id", 3}})}));
    const auto& cards = *storage.Cards();
    const ServerData::Cards* seven = cards.Find(7);
    const ServerData::Cards* three = cards.Find(3);
    struct Case {
        const ServerData::ContentEntity* Other;
        int Expected;
    } cases[] = {{three, 1}, {seven, 0}, {cards.Find(5), 1}, {nullptr, -1}, {storage.Phrases()->Find(3), -1}};
    for (const Case& c : cases) EXPECT_EQ(seven->CompareTo(c.Other), c.Expected) << (c.Other ? c.Other->Id : 0);
    EXPECT_EQ(three->CompareTo(seven), -1);
    // The cast passes a null typed as Cards; the loop above passed its null typed as
    // ContentEntity.
    EXPECT_EQ(three->CompareTo(static_cast<const ServerData::Cards*>(nullptr)), -1);

    std::vector<const ServerData::Cards*> sorted;
    for (const auto& card : cards) sorted.push_back(&card);
    // A negative result means "a stands before b", and equal ids give 0, hence false, as std::sort
    // requires of its comparison. The rows come in as 7, 3, 5 and contain no null.
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->CompareTo(b) < 0; });
    std::vector<int> ids;
    for (const auto* card : sorted) ids.push_back(card->Id);
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 7}));
}

}  // namespace
