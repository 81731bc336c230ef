/*
 * Checks enumeration reading, float parsing, dictionary access and the JSON round through the
 * public methods of JsonUtils. Where order, identity or type matters, the tests look at the held
 * std::any itself, because a converted value would hide the difference.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

#include "core/amf/json_utils.h"

// The non-zero values are separate bits, so a combination of names has a number of its own:
// Ranged, Flying gives 2 | 4 = 6.
#define CB_TEST_UNIT_KIND_MEMBERS(X) \
    X(None, 0)                       \
    X(Melee, 1)                      \
    X(Ranged, 2)                     \
    X(Flying, 4)
CB_DEFINE_ENUM(JsonTestUnitKind, CB_TEST_UNIT_KIND_MEMBERS);

namespace {

using UnitKind = JsonTestUnitKind;

Amf WithKind(std::string_view text) {
    Amf row;
    row["kind"] = text;
    return row;
}

TEST(JsonUtilsParseEnum, ReadsMembersByNameOrNumber) {
    struct Case {
        const char* Name;
        Amf Row;
        UnitKind Expected;
    };
    // The default is Melee, not the zero member, so falling back cannot be mistaken for a zeroed
    // result. 7 and -1 belong to no member and must still come through as numbers.
    const Case cases[] = {
        {"missing key", Amf(), UnitKind::Melee},
        {"member name", WithKind("Ranged"), UnitKind::Ranged},
        {"other letter case", WithKind("ranged"), UnitKind::Melee},
        {"blanks around", WithKind("  Ranged "), UnitKind::Ranged},
        {"decimal of a member", WithKind("2"), UnitKind::Ranged},
        {"decimal of no member", WithKind("7"), static_cast<UnitKind>(7)},
        {"negative number", WithKind("-1"), static_cast<UnitKind>(-1)},
        {"names combined", WithKind("Ranged, Flying"), static_cast<UnitKind>(6)},
        {"one unknown name in a list", WithKind("Ranged,Bogus"), UnitKind::Melee},
        {"unknown name", WithKind("Bogus"), UnitKind::Melee},
        {"empty text", WithKind(""), UnitKind::Melee},
        {"number with junk", WithKind("2x"), UnitKind::Melee},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonUtils::ParseEnum(c.Row, "kind", UnitKind::Melee), c.Expected) << c.Name;
    }
}

TEST(JsonUtilsCastToSystem, SingleReadsTextInvariantlyWhateverTheLocale) {
    // A culture with a decimal comma must not change the reading.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(JsonUtils::CastToSystem::Single(Amf("1.5")), 1.5f);
    EXPECT_EQ(JsonUtils::CastToSystem::Single(Amf(" -2.5e1 ")), -25.0f);
    // The comma is a group separator and is dropped; read as a decimal comma, the text would not
    // give 1000.5.
    EXPECT_EQ(JsonUtils::CastToSystem::Single(Amf("1,000.5")), 1000.5f);
    EXPECT_EQ(JsonUtils::CastToSystem::Single(Amf(1.5)), 1.5f);
    EXPECT_EQ(JsonUtils::CastToSystem::Single(Amf(2)), 2.0f);
    EXPECT_THROW(JsonUtils::CastToSystem::Single(Amf("one")), std::invalid_argument);
    // The largest float is about 3.4e38, so this is a well-formed number that does not fit.
    EXPECT_THROW(JsonUtils::CastToSystem::Single(Amf("1e40")), std::overflow_error);
    if (previous != nullptr) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(JsonUtils::CastToSystem::Int32(Amf("12")), 12);
    EXPECT_EQ(JsonUtils::CastToSystem::String(Amf(2.5)), "2.5");
}

TEST(JsonUtilsCastToDictonary, GivesTheVeryDynamicPartOrNothing) {
    AmfData::CMixArray mix(1);
    mix.Set("a", 1);
    std::any boxed = mix;
    AmfData::PlainDictionary* dynamic = JsonUtils::CastToDictonary(boxed);
    ASSERT_NE(dynamic, nullptr);
    // Comparing addresses shows that the dictionary inside the box is returned, not a copy; a
    // change through the pointer reaches boxed.
    EXPECT_EQ(dynamic, &std::any_cast<AmfData::CMixArray&>(boxed).Dynamic);

    std::any dictionary = AmfData::PlainDictionary();
    EXPECT_EQ(JsonUtils::CastToDictonary(dictionary), std::any_cast<AmfData::PlainDictionary>(&dictionary));

    std::any number = 5;
    std::any null;
    EXPECT_EQ(JsonUtils::CastToDictonary(number), nullptr);
    EXPECT_EQ(JsonUtils::CastToDictonary(null), nullptr);
}

TEST(JsonUtilsJson, DeserializeKeepsMemberOrderAndTypes) {
    std::any tree = JsonUtils::Deserialize(R"({"z":1,"a":[true,null,"s"],"f":1.5,"big":18446744073709551615})");
    auto* root = std::any_cast<AmfData::PlainDictionary>(&tree);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->EntryAt(0).first, "z");
    EXPECT_EQ(std::any_cast<std::int64_t>(*root->Find("z")), 1);
    const auto& list = std::any_cast<const AmfData::PlainList&>(*root->Find("a"));
    EXPECT_TRUE(std::any_cast<bool>(list[0]));
    EXPECT_FALSE(list[1].has_value());
    EXPECT_EQ(std::any_cast<double>(*root->Find("f")), 1.5);
    // 18446744073709551615 is 2^64 - 1, beyond std::int64_t, so it is held as a double. The
    // literal here rounds to the same double, 2^64.
    EXPECT_EQ(std::any_cast<double>(*root->Find("big")), 18446744073709551615.0);

    // Content converts to a value the way the bonus log does.
    Amf value = Amf::Parse(tree);
    EXPECT_EQ(value.GetAmfType(), Amf::AmfType::Array);
    // The 1 was a std::int64_t in the tree and becomes a Double in the Amf value.
    EXPECT_EQ(value["z"].GetAmfType(), Amf::AmfType::Double);
    EXPECT_EQ(value.Content().EntryAt(0).first, "z");
}

TEST(JsonUtilsJson, DeserializeFallsBackToTheTextInsideBrackets) {
    // This text is valid as it stands, so the first try wins and the list is not unwrapped.
    std::any wrapped = JsonUtils::Deserialize(R"([{"a":1}])");
    EXPECT_NE(std::any_cast<AmfData::PlainList>(&wrapped), nullptr);
    // Both tries fail: the inner text still lacks its closing brace.
    EXPECT_FALSE(JsonUtils::Deserialize(R"([{"a":1}, {"b":2])").has_value());
    EXPECT_FALSE(JsonUtils::Deserialize("").has_value());

    // Nesting is refused past 256 levels before anything is parsed; the text inside one pair of
    // brackets is one level less.
    std::string deepest = std::string(256, '[') + std::string(256, ']');
    std::any unwrapped = JsonUtils::Deserialize("[" + deepest + "]");
    EXPECT_NE(std::any_cast<AmfData::PlainList>(&unwrapped), nullptr);
    // 258 levels: the fallback strips one pair only, and the 257 left are still too many.
    EXPECT_FALSE(JsonUtils::Deserialize("[[" + deepest + "]]").has_value());
    // The text starts with a brace, so there is no second try.
    EXPECT_FALSE(JsonUtils::Deserialize(R"({"a":)" + std::string(32000, '[') + std::string(32000, ']') + R"(,"b":1})").has_value());

    EXPECT_TRUE(JsonUtils::DeserializeAlwaysDict(R"({"a":1})").has_value());
    // A list that parses is a result, so the brackets are not stripped and no dictionary comes
    // out.
    EXPECT_FALSE(JsonUtils::DeserializeAlwaysDict("[1]").has_value());
}

TEST(JsonUtilsJson, SerializeWritesCompactText) {
    AmfData::PlainDictionary dictionary;
    dictionary.Set("b", 1);
    // The value is made a std::string because ToJson goes by the held type; a bare literal would
    // be stored as const char*.
    dictionary.Set("a", std::string("x"));
    dictionary.Set("l", AmfData::PlainList{std::any(true), std::any(), std::any(1.5)});
    EXPECT_EQ(JsonUtils::Serialize(dictionary), R"({"b":1,"a":"x","l":[true,null,1.5]})");
}

}  // namespace
