/*
 * Checks the table compiler from both sides: the value a client would end up with, and the faults
 * that stop a source from compiling. The value tests send JSON through CompileTable, the encoder
 * and the decoder, then inspect the decoded value, so a disagreement between the three shows up as
 * a wrong kind, size or key. The fault tests call CompileTable directly and compare the text of
 * the ContentError, because its source name and JSON path are what lead an editor to the bad spot.
 * ParseDate is also tested by itself.
 */
#include "data/sources/table_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/amf/amf_strap.h"
#include "data/sources/content_error.h"

namespace ORV::Data::Sources {
namespace {

// The identifier has to be one that FindTable knows, since the result is dereferenced; the
// expectation prints the identifier that was not found.
const TableInfo& Table(std::string_view identifier) {
    const TableInfo* table = FindTable(identifier);
    EXPECT_NE(table, nullptr) << identifier;
    return *table;
}

// A single row no row type reads: its keys are free, for the tests of the value conversions.
const TableInfo kFreeRow{"freeRow", TableShape::SingleRow};

// What the client gets: the compiled value through the project's own encoder and decoder.
Amf RoundTrip(const TableInfo& table, std::string_view json) {
    Amf::Strap strap;
    CompileTable(table, json, "ru/test.json").Encode(strap);
    Amf decoded;
    // Decode's result must equal the encoded size, so a decoder that stops short of the last byte
    // fails here, before a test looks at the value.
    EXPECT_EQ(decoded.Decode(strap.Bytes().data(), strap.Size()), static_cast<std::int32_t>(strap.Size()));
    return decoded;
}

TEST(TableCompiler, ValuesKeepTheirKindsThroughTheDecoder) {
    // The first four numbers sit on both edges of the 29-bit signed range: 268435455 is 2^28 - 1
    // and still an integer, while one more becomes a double. "whole" is written 2.0 and must stay
    // a double although it has no fraction. Inside the raw string the text holds two backslashes,
    // which JSON reads as one backslash followed by the letter n, not as a line break.
    Amf row = RoundTrip(kFreeRow, R"({
        "small": 268435455, "smallNegative": -268435456, "wide": 268435456, "wideNegative": -268435457,
        "huge": 1099511627776, "unsigned": 18446744073709551615, "real": 0.25, "whole": 2.0,
        "text": "Привет\\n", "yes": true, "no": false, "none": null,
        "nested": {"a": 1, "b": [1, "x"]}, "list": [{"c": 3}, []], "emptyObject": {}, "emptyList": []
    })");
    struct Case {
        const char* Key;
        Amf::AmfType Type;
        double Number;
    };
    // Number is compared just for the integer and double kinds, so the zeros beside True, False
    // and Null are fillers. The "unsigned" literal is 2^64 - 1, which no double can hold exactly;
    // the expected literal rounds in the same way, so the two can still be compared for equality.
    const Case cases[] = {
        {"small", Amf::AmfType::Integer, 268435455},       {"smallNegative", Amf::AmfType::Integer, -268435456},
        {"wide", Amf::AmfType::Double, 268435456},         {"wideNegative", Amf::AmfType::Double, -268435457},
        {"huge", Amf::AmfType::Double, 1099511627776.0},   {"unsigned", Amf::AmfType::Double, 18446744073709551615.0},
        {"real", Amf::AmfType::Double, 0.25},              {"whole", Amf::AmfType::Double, 2},
        {"yes", Amf::AmfType::True, 0},                    {"no", Amf::AmfType::False, 0},
        {"none", Amf::AmfType::Null, 0},
    };
    for (const auto& c : cases) {
        const Amf value = row[c.Key];
        EXPECT_EQ(value.GetAmfType(), c.Type) << c.Key;
        if (c.Type == Amf::AmfType::Integer || c.Type == Amf::AmfType::Double) {
            EXPECT_EQ(value.DoubleValue(), c.Number) << c.Key;
        }
    }
    EXPECT_EQ(row["text"].StringValue(), "Привет\\n");

    // Objects are arrays with a keyed part only; lists are dense.
    EXPECT_EQ(row.IndexedSize(), 0u);
    const Amf nested = row["nested"];
    ASSERT_TRUE(nested.IsArray());
    EXPECT_EQ(nested.IndexedSize(), 0u);
    EXPECT_EQ(nested.GetInt("a"), 1);
    const Amf inner = nested["b"];
    EXPECT_EQ(inner.AssocSize(), 0u);
    // The size is asserted, not just expected, because the next line reads element 1.
    ASSERT_EQ(inner.IndexedSize(), 2u);
    EXPECT_EQ(inner[1].StringValue(), "x");
    const Amf list = row["list"];
    ASSERT_EQ(list.IndexedSize(), 2u);
    EXPECT_EQ(list[0].AssocSize(), 1u);
    EXPECT_EQ(list[0].GetInt("c"), 3);
    // Both empty containers must arrive as empty arrays, not as Null, and these two checks cannot
    // tell them apart.
    for (const char* key : {"emptyObject", "emptyList"}) {
        EXPECT_TRUE(row[key].IsArray()) << key;
        EXPECT_TRUE(row[key].IsEmpty()) << key;
    }
    // Keys keep the order of the source.
    std::vector<std::string> keys;
    for (const auto& item : row) keys.emplace_back(item.Key);
    EXPECT_THAT(keys, ::testing::ElementsAre("small", "smallNegative", "wide", "wideNegative", "huge", "unsigned",
                                             "real", "whole", "text", "yes", "no", "none", "nested", "list",
                                             "emptyObject", "emptyList"));
}

TEST(TableCompiler, IdTableRowsSitInTheKeyedPartUnderTheirIdAsText) {
    // The ids are neither sorted nor all positive, so the key order below proves that rows keep
    // the order of the source: "7" comes before "-3". The last id is the largest 32-bit integer,
    // and its key must be the plain digits even though the number itself travels as a double.
    Amf table = RoundTrip(Table("phrases"), R"([{"id": 7, "code": "a"}, {"id": -3, "code": "b"}, {"id": 2147483647}])");
    EXPECT_EQ(table.IndexedSize(), 0u);
    std::vector<std::string> keys;
    for (const auto& item : table) keys.emplace_back(item.Key);
    EXPECT_THAT(keys, ::testing::ElementsAre("7", "-3", "2147483647"));
    EXPECT_EQ(table["7"].GetString("code"), "a");
    EXPECT_EQ(table["-3"].GetInt("id"), -3);
    // The row keeps its own "id", which is what the store reads.
    EXPECT_EQ(table["2147483647"]["id"].GetAmfType(), Amf::AmfType::Double);
    // The id is beyond the 29-bit range and is stored as a double, yet reading it as an int must
    // give the exact value back.
    EXPECT_EQ(table["2147483647"].GetInt("id"), 2147483647);

    // A table with no rows is valid in both shapes, and each compiles to an empty array.
    Amf empty = RoundTrip(Table("cards"), "[]");
    EXPECT_TRUE(empty.IsArray());
    EXPECT_TRUE(empty.IsEmpty());
    Amf emptyRow = RoundTrip(Table("gameSettings"), "{}");
    EXPECT_TRUE(emptyRow.IsArray());
    EXPECT_TRUE(emptyRow.IsEmpty());
}

TEST(TableCompiler, DatesBecomeDoublesOfUnixSeconds) {
    Amf row = RoundTrip(kFreeRow, R"({"start": {"$date": "2024-03-01T12:30:15Z"}, "day": {"$date": "1970-01-02"},
                                               "dates": [{"$date": "1969-12-31T23:59:59Z"}]})");
    EXPECT_EQ(row["start"].GetAmfType(), Amf::AmfType::Double);
    // 2024-03-01 00:00 is 1709251200, one day after the leap day in the list below; 12:30:15 adds
    // 43200 + 1800 + 15 = 45015, which gives 1709296215.
    EXPECT_EQ(row["start"].DoubleValue(), 1709296215.0);
    EXPECT_EQ(row["day"].DoubleValue(), 86400.0);
    // A date before 1970 is valid and negative, so no number is free to stand for failure; that is
    // why ParseDate returns an optional.
    EXPECT_EQ(row["dates"][0].DoubleValue(), -1.0);

    struct Case {
        const char* Text;
        std::optional<double> Seconds;
    };
    // The refused texts show how strict the format is: February 29 needs a leap year, hour 24 and
    // minute 60 are out of range, the separator must be T, a time needs its Z, and a month needs
    // two digits.
    const Case cases[] = {
        {"1970-01-01", 0.0},
        {"2024-02-29", 1709164800.0},
        {"2000-01-01T00:00:00Z", 946684800.0},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-01-01T24:00:00Z", std::nullopt},
        {"2024-01-01T12:60:00Z", std::nullopt},
        {"2024-01-01 12:00:00Z", std::nullopt},
        {"2024-01-01T12:00:00", std::nullopt},
        {"2024-1-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDate(c.Text), c.Seconds) << c.Text;
}

TEST(TableCompiler, FaultsNameTheSourceAndTheJsonPath) {
    struct Case {
        const char* Table;
        const char* Json;
        const char* Message;
    };
    // Paths write plain keys as .name and other keys, such as "odd key" or "$ref", in brackets and
    // quotes. An id of 1.0 is refused because it is written as a real number. A repeated id is
    // reported at the later row and names the first: with ids 5, 6, 5 the fault is at $[2] and
    // points back to $[0]. A malformed date is reported at the object that holds it, while an
    // unknown directive is reported at its own key.
    const Case cases[] = {
        {"cards", "{}", "ru/test.json: $: an id table's source is a list of rows"},
        {"cards", "[{\"id\": 1}, 5]", "ru/test.json: $[1]: a row is an object"},
        {"cards", "[{\"id\": 1}, {\"title\": \"x\"}]", "ru/test.json: $[1]: a row needs an \"id\""},
        {"cards", "[{\"id\": 1.0}]", "ru/test.json: $[0].id: an id is a whole number"},
        {"cards", "[{\"id\": \"1\"}]", "ru/test.json: $[0].id: an id is a whole number"},
        {"cards", "[{\"id\": 2147483648}]", "ru/test.json: $[0].id: an id is a 32-bit number"},
        {"cards", "[{\"id\": -2147483649}]", "ru/test.json: $[0].id: an id is a 32-bit number"},
        {"cards", "[{\"id\": 5}, {\"id\": 6}, {\"id\": 5}]", "ru/test.json: $[2].id: id 5 is given twice (first at $[0])"},
        {"settings", "[]", "ru/test.json: $: a single-row table's source is one object"},
        {"settings", "{\"$date\": \"2024-01-01\"}", "ru/test.json: $: a single-row table's source is one object"},
        {"settings", "{\"a\": {\"b\": [1, {\"c\": 1, \"c\": 2}]}}",
         "ru/test.json: $.a.b[1].c: the key is given twice in one object"},
        {"settings", "{\"odd key\": {\"x\": 1, \"x\": 2}}", "ru/test.json: $[\"odd key\"].x: the key is given twice in one object"},
        {"settings", "{\"start\": {\"$date\": \"2024-02-30\"}}",
         "ru/test.json: $.start: a date is {\"$date\": \"YYYY-MM-DD\"} or {\"$date\": \"YYYY-MM-DDTHH:MM:SSZ\"}"},
        {"settings", "{\"start\": {\"$date\": 5}}",
         "ru/test.json: $.start: a date is {\"$date\": \"YYYY-MM-DD\"} or {\"$date\": \"YYYY-MM-DDTHH:MM:SSZ\"}"},
        {"settings", "{\"list\": [0, {\"$date\": \"2024-01-01\", \"x\": 1}]}",
         "ru/test.json: $.list[1]: a date is {\"$date\": \"YYYY-MM-DD\"} or {\"$date\": \"YYYY-MM-DDTHH:MM:SSZ\"}"},
        {"settings", "{\"a\": {\"$ref\": 1}}", "ru/test.json: $.a[\"$ref\"]: unknown directive (only \"$date\" is one)"},
    };
    for (const auto& c : cases) {
        try {
            CompileTable(Table(c.Table), c.Json, "ru/test.json");
            // Reached when no exception came, which would otherwise let a case pass without
            // comparing anything.
            ADD_FAILURE() << "compiled: " << c.Json;
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message) << c.Json;
        }
    }
}

TEST(TableCompiler, ASourceNestedTooDeepIsRefusedBeforeItIsRead) {
    // The brackets are balanced and the text is otherwise valid JSON, so depth is its fault as far
    // as syntax goes. 32000 levels are far beyond the limit of 256, and this message carries no $
    // path.
    const std::string deep = "{\"a\": " + std::string(32000, '[') + std::string(32000, ']') + ", \"b\": 1}";
    try {
        CompileTable(Table("settings"), deep, "ru/test.json");
        ADD_FAILURE() << "compiled";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "ru/test.json: JSON nested deeper than 256 levels");
    }
}

// The store reads a key no field knows as nothing: the field keeps its default, so a misspelt key
// would ship as a silent zero.
TEST(TableCompiler, AKeyNoFieldReadsIsRefusedWithItsPath) {
    struct Case {
        const char* Table;
        const char* Json;
        const char* Message;  // nullptr: compiles
    };
    // Keys are matched by case: "hp" is read, "Hp" is not. The second castleSettings source has a
    // sound first level, so the path must count to levels[1].
    const Case cases[] = {
        {"castleSettings", R"({"id": 1, "levels": [{"level": 1, "exp": 0, "hp": 10}]})", nullptr},
        {"castleSettings", R"({"id": 1, "levels": [{"level": 1, "exp": 0, "hp": 10}, {"level": 2, "Hp": 20}]})",
         "ru/test.json: $.levels[1].Hp: no field of the table's rows reads this key"},
        {"castleSettings", R"({"id": 1, "level": []})", "ru/test.json: $.level: no field of the table's rows reads this key"},
        {"phrases", R"([{"id": 1, "code": "a"}, {"id": 2, "kode": "b"}])",
         "ru/test.json: $[1].kode: no field of the table's rows reads this key"},
        // Reward elements: the tag's record names the keys beside it.
        {"bonuses", R"([{"id": 1, "elements": [{"chance": 0, "data": {"choice": "money", "money": 5, "moneyType": 1}}]}])",
         nullptr},
        {"bonuses", R"([{"id": 1, "elements": [{"data": {"choice": "card", "money": 5}}]}])",
         "ru/test.json: $[0].elements[0].data.money: no field of the table's rows reads this key"},
    };
    for (const auto& c : cases) {
        try {
            CompileTable(Table(c.Table), c.Json, "ru/test.json");
            EXPECT_EQ(c.Message, nullptr) << "compiled: " << c.Json;
        } catch (const ContentError& error) {
            // The assertion must come before the comparison, because a std::string cannot be
            // compared with a null pointer. It also prints the error of a source that was meant to
            // compile.
            ASSERT_NE(c.Message, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()), c.Message) << c.Json;
        }
    }
}

// A syntax error names the path of the last value read before it.
TEST(TableCompiler, SyntaxErrorsGiveThePathAndTheLine) {
    // In the second source the stray bracket after the trailing comma is character 13, while the
    // path still names $.a[1], the 2 before it. The first source is a list given to a single-row
    // table, yet the syntax error is what gets reported, so syntax faults win over shape faults.
    // Empty text is an error too, not an empty table.
    const char* cases[][2] = {
        {"[{\"id\": 1, \"title\": \"a\"},\n {\"id\": 2, \"title\": }]", "ru/test.json: $[1].title: parse error at line 2"},
        {"{\"a\": [1, 2,]}", "ru/test.json: $.a[1]: parse error at line 1, column 13"},
        {"", "ru/test.json: $: parse error at line 1"},
        {"{} {}", "ru/test.json: $: parse error at line 1"},
    };
    for (const auto& [json, start] : cases) {
        try {
            CompileTable(Table("settings"), json, "ru/test.json");
            ADD_FAILURE() << "compiled: " << json;
        } catch (const ContentError& error) {
            // Comparing just the start leaves the rest of the message free to change without
            // breaking the test.
            EXPECT_THAT(error.what(), ::testing::StartsWith(start)) << json;
        }
    }
}

}  // namespace
}  // namespace ORV::Data::Sources
