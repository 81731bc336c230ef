#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "platform/log/log_capture.h"

namespace {

using Type = Amf::AmfType;

Amf OfType(Type type) {
    Amf value;
    value.SetAmfType(type);
    return value;
}

Amf Date(double milliseconds) {
    // A date is only ever made by the decoder: 08 01 and the big-endian double.
    std::vector<std::uint8_t> bytes = {0x08, 0x01};
    auto bits = std::bit_cast<std::uint64_t>(milliseconds);
    for (int i = 7; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    Amf decoded;
    decoded.Decode(bytes.data(), bytes.size());
    return decoded;
}

Amf Holding(Amf child) {
    Amf parent;
    parent["k"] = child;
    return parent;
}

// One lenient read of a child under a key: what it gives and the error lines it logs.
template <class T>
struct ReadCase {
    const char* Name;
    Amf Child;
    T Expected;
    std::vector<std::string> Errors;
};

class AmfTest : public ::testing::Test {
protected:
    std::vector<std::string> Errors() const { return _log.Texts(Platform::LogLevel::Error); }

    template <class T, class Read>
    void ExpectReads(const std::vector<ReadCase<T>>& cases, Read read) {
        for (const ReadCase<T>& c : cases) {
            _log.Clear();
            EXPECT_EQ(read(Holding(c.Child)), c.Expected) << c.Name;
            EXPECT_EQ(Errors(), c.Errors) << c.Name;
        }
    }

    Platform::LogCapture _log;
};

TEST_F(AmfTest, GetIntConvertsWhatItFinds) {
    ExpectReads<std::int32_t>(
        {
        {"digits", Amf("12"), 12, {}},
        {"leading blank", Amf(" 12"), 12, {}},
        {"negative", Amf("-12"), -12, {}},
        {"decimal truncates", Amf("12.7"), 12, {}},
        {"negative decimal truncates toward zero", Amf("-12.7"), -12, {}},
        {"exponent", Amf("1e3"), 1000, {}},
        {"group separators", Amf("1,000"), 1000, {}},
        {"empty text", Amf(""), 0, {}},
        {"not a number", Amf("abc"), 0, {"integer parse error"}},
        {"eleven digits", Amf("12345678901"), 0, {"Value was either too large or too small for an Int32."}},
        {"decimal beyond 32 bits", Amf("1e20"), 0, {"Value was either too large or too small for an Int32."}},
        {"largest int", Amf("2147483647"), 2147483647, {}},
        {"smallest int", Amf("-2147483648"), std::numeric_limits<std::int32_t>::min(), {}},
        {"3.5 rounds to even", Amf(3.5), 4, {}},
        {"2.5 rounds to even", Amf(2.5), 2, {}},
        {"-2.5 rounds to even", Amf(-2.5), -2, {}},
        {"2.6 rounds up", Amf(2.6), 3, {}},
        {"just below the upper bound", Amf(2147483647.49), 2147483647, {}},
        {"lower bound", Amf(-2147483648.5), std::numeric_limits<std::int32_t>::min(), {}},
        {"3e9 overflows", Amf(3e9), 0, {"Value was either too large or too small for an Int32."}},
        {"upper bound overflows", Amf(2147483647.5), 0, {"Value was either too large or too small for an Int32."}},
        {"not a number double", Amf(std::nan("")), 0, {"Value was either too large or too small for an Int32."}},
        {"integer", Amf(-7), -7, {}},
        {"true", OfType(Type::True), 1, {}},
        {"false", OfType(Type::False), 0, {}},
        {"null", OfType(Type::Null), 0, {}},
        {"date", Date(5), 0, {}},
        {"array", OfType(Type::Array), 0, {}},
        {"unsupported", OfType(Type::ByteArray), 0, {}},
        },
        [](const Amf& v) { return v.GetInt("k"); });
}

TEST_F(AmfTest, GetLongUsesSixtyFourBitBounds) {
    ExpectReads<std::int64_t>(
        {
        {"eleven digits", Amf("12345678901"), 12345678901, {}},
        {"largest long", Amf("9223372036854775807"), std::numeric_limits<std::int64_t>::max(), {}},
        {"beyond 64 bits", Amf("9223372036854775808"), 0, {"Value was either too large or too small for an Int64."}},
        {"double", Amf(3e9), 3000000000, {}},
        {"2^63 overflows", Amf(0x1p63), 0, {"Value was either too large or too small for an Int64."}},
        {"-2^63 fits", Amf(-0x1p63), std::numeric_limits<std::int64_t>::min(), {}},
        {"integer widens", Amf(-5), -5, {}},
        {"not a number", Amf("x1"), 0, {"integer parse error"}},
        },
        [](const Amf& v) { return v.GetLong("k"); });
}

TEST_F(AmfTest, GetBoolIsIntValueAboveZero) {
    ExpectReads<bool>(
        {
        {"text true", Amf("true"), false, {"integer parse error"}},
        {"text 1", Amf("1"), true, {}},
        {"0.5 rounds to 0", Amf(0.5), false, {}},
        {"0.6 rounds to 1", Amf(0.6), true, {}},
        {"negative", Amf(-1), false, {}},
        {"True", OfType(Type::True), true, {}},
        },
        [](const Amf& v) { return v.GetBool("k"); });
}

TEST_F(AmfTest, DoubleValueParsesTextInvariantly) {
    ExpectReads<double>(
        {
        {"point", Amf("1.5"), 1.5, {}},
        {"blanks and sign", Amf(" -1.5e2 "), -150, {}},
        {"groups", Amf("1,234.5"), 1234.5, {}},
        {"empty", Amf(""), 0, {}},
        {"comma is not a decimal point", Amf("1,5"), 15, {}},
        {"not a number", Amf("x"), 0, {"Input string was not in a correct format."}},
        {"overflow", Amf("1e400"), 0, {"Value was either too large or too small for a Double."}},
        {"underflow is zero", Amf("1e-400"), 0, {}},
        {"integer", Amf(3), 3, {}},
        {"true", OfType(Type::True), 1, {}},
        {"date", Date(5), 0, {}},
        },
        [](const Amf& v) { return v.GetDouble("k"); });
}

TEST_F(AmfTest, StringValueForms) {
    struct Case {
        Amf Value;
        const char* Expected;
    };
    const Case cases[] = {
        {OfType(Type::False), "0"},
        {OfType(Type::True), "1"},
        {Amf(-42), "-42"},
        {Amf(2.5), "2.5"},
        {Amf(0.1), "0.1"},
        {Amf(1e20), "1E+20"},
        {Amf(1e15), "1E+15"},
        {Amf(123456789012345.0), "123456789012345"},
        {Amf(1.0 / 3), "0.333333333333333"},
        {Amf(0.0001), "0.0001"},
        {Amf(0.00001), "1E-05"},
        {Amf(-1.5e-7), "-1.5E-07"},
        {Amf(1e100), "1E+100"},
        {Amf(100.0), "100"},
        {Amf(std::nan("")), "NaN"},
        {Amf(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {Amf("text"), "text"},
        {Date(1), ""},
        {OfType(Type::Null), ""},
        {OfType(Type::Undefined), ""},
        {OfType(Type::Array), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Value.StringValue(), c.Expected) << c.Expected;
}

TEST_F(AmfTest, ReadsByKeyFallBackToTheirDefaults) {
    Amf value;
    value["n"] = 7;
    value.Add(Amf(1));
    EXPECT_EQ(value.Get("missing", 5), 5);
    EXPECT_EQ(value.Get("missing", std::int64_t{6}), 6);
    EXPECT_TRUE(value.Get("missing", true));
    EXPECT_EQ(value.Get("missing", 1.5), 1.5);
    EXPECT_EQ(value.Get("missing", 2.5f), 2.5f);
    EXPECT_EQ(value.Get("missing", "dflt"), "dflt");
    EXPECT_EQ(value.Get("missing", nullptr), std::nullopt);
    EXPECT_EQ(value.Get("n", nullptr), std::optional<std::string>("7"));
    EXPECT_EQ(value.GetString("missing"), "");
    EXPECT_EQ(value.GetInt("n"), 7);

    std::int32_t number = 99;
    EXPECT_FALSE(value.TryGetInt("missing", number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(value.TryGetInt("n", number));
    EXPECT_EQ(number, 7);
    std::string text = "x";
    EXPECT_FALSE(value.TryGetString("missing", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(value.TryGetString("n", text));
    EXPECT_EQ(text, "7");

    // A scalar has no keys.
    EXPECT_EQ(Amf(3).Get("n", 4), 4);
}

TEST_F(AmfTest, KeyThatExistsOnlyAsDensePositionGivesTheDefault) {
    Amf value;
    value.Add(Amf(10));
    value.Add(Amf(11));
    EXPECT_EQ(value.Get("0", -1), -1);
    EXPECT_FALSE(value.ContainsKey("0"));
}

TEST_F(AmfTest, ReadingAnAbsentKeyCreatesAnUndefinedChild) {
    Amf a;
    a.SetAmfType(Type::Array);
    EXPECT_TRUE(a.IsEmpty());
    Amf child = a["x"];
    EXPECT_TRUE(child.IsUndef());
    EXPECT_TRUE(a.ContainsKey("x"));
    EXPECT_FALSE(a.IsEmpty());
}

TEST_F(AmfTest, ConstReadsNeverChangeTheValue) {
    Amf a;
    a["present"] = 1;
    const Amf& view = a;
    EXPECT_TRUE(view["absent"].IsUndef());
    EXPECT_EQ(view.Get("absent", 3), 3);
    EXPECT_TRUE(view[5].IsUndef());
    EXPECT_FALSE(a.ContainsKey("absent"));
    EXPECT_EQ(a.AssocSize(), 1u);
    EXPECT_EQ(a.IndexedSize(), 0u);

    const Amf scalar(5);
    EXPECT_TRUE(scalar["x"].IsUndef());
    EXPECT_EQ(scalar.GetAmfType(), Type::Integer);
    EXPECT_EQ(scalar.IntValue(), 5);
}

TEST_F(AmfTest, ReadingAKeyOfAScalarTurnsItIntoAnEmptyArray) {
    Amf value(5);
    (void)value["x"];
    EXPECT_TRUE(value.IsArray());
    EXPECT_EQ(value.IntValue(), 0);
    EXPECT_EQ(value.AssocSize(), 1u);

    Amf text("abc");
    text.SetAmfType(Type::Array);
    text.SetAmfType(Type::String);
    EXPECT_EQ(text.StringValue(), "");
}

TEST_F(AmfTest, SettingTheSameTagKeepsTheContents) {
    Amf value;
    value["a"] = 1;
    value.SetAmfType(Type::Array);
    EXPECT_EQ(value.GetInt("a"), 1);
    value.SetAmfType(Type::Null);
    value.SetAmfType(Type::Array);
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(AmfTest, BuildersChainReadAndWrite) {
    Amf root;
    root["x"]["y"] = 2;
    Amf x = root["x"];
    EXPECT_TRUE(x.IsArray());
    EXPECT_EQ(x.GetInt("y"), 2);
    // Replacing a key's child keeps its place.
    root["first"] = 1;
    root["x"] = "replaced";
    EXPECT_EQ(root.Content().EntryAt(0).first, "x");
    EXPECT_EQ(root.GetString("x"), "replaced");
    // The old child lives on with whoever holds it.
    EXPECT_EQ(x.GetInt("y"), 2);
}

TEST_F(AmfTest, ChildrenAreSharedNotCopied) {
    Amf root;
    Amf child;
    root["c"] = child;
    child["inside"] = 1;
    EXPECT_EQ(root["c"].GetInt("inside"), 1);
    for (const Amf::Item& item : root) {
        Amf shared = item.Value;
        shared.SetAmfType(Type::Null);
    }
    EXPECT_EQ(root["c"].GetAmfType(), Type::Null);
}

TEST_F(AmfTest, EnumerationVisitsKeysElseDenseChildren) {
    Amf both;
    both["a"] = 1;
    both["b"] = 2;
    both.Add(Amf(3));
    std::vector<std::string> keys;
    for (const Amf::Item& item : both) {
        EXPECT_TRUE(item.HasKey);
        keys.emplace_back(item.Key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));

    Amf dense;
    dense.Add(Amf(1));
    dense.Add(Amf(2));
    std::vector<std::int32_t> numbers;
    for (const Amf::Item& item : dense) {
        EXPECT_FALSE(item.HasKey);
        numbers.push_back(item.Value.IntValue());
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(Errors().empty());

    int visited = 0;
    for (const Amf::Item& item : Amf(5)) {
        (void)item;
        ++visited;
    }
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Try to iterator for not array amf"});
}

TEST_F(AmfTest, ContentOfAValueWithoutKeysIsTheSharedEmptyPart) {
    Amf dense;
    dense.Add(Amf(1));
    EXPECT_EQ(&dense.Content(), &Amf(4).Content());
    EXPECT_TRUE(dense.Content().Empty());
    EXPECT_FALSE(dense.IsObject());
    Amf keyed;
    keyed["a"] = 1;
    EXPECT_TRUE(keyed.IsObject());
    EXPECT_EQ(keyed.Content().Count(), 1u);
}

TEST_F(AmfTest, IndexByPosition) {
    Amf value;
    value.Add(Amf(1));
    EXPECT_EQ(value[0].IntValue(), 1);
    value[0] = 9;
    EXPECT_EQ(value[0].IntValue(), 9);
    Amf& past = value[3];
    EXPECT_TRUE(past.IsUndef());
    past = 4;
    EXPECT_TRUE(value[3].IsUndef());  // the placeholder is Undefined again on every read
    EXPECT_EQ(value.IndexedSize(), 1u);
    EXPECT_THROW((void)value[-1], std::out_of_range);

    value.Set(5, Amf(1));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Can't set value at index 5; size of array is 1"});
    value.Set(0, Amf(2));
    EXPECT_EQ(value[0].IntValue(), 2);
}

TEST_F(AmfTest, SmallOperations) {
    Amf value;
    value["a"] = 1;
    value["b"] = 2;
    EXPECT_TRUE(value.IsSet("a"));
    value.Unset("a");
    EXPECT_FALSE(value.IsSet("a"));
    EXPECT_EQ(value.ToList().size(), 1u);
    Amf dense;
    dense.Add(Amf("x"));
    EXPECT_EQ(dense.ToList()[0].StringValue(), "x");
    EXPECT_TRUE(Amf(1).ToList().empty());

    EXPECT_TRUE(Amf(1.0).EqualsNonObject(Amf(1.0000000001)));
    EXPECT_FALSE(Amf(1).EqualsNonObject(Amf(2)));
    EXPECT_FALSE(Amf(1).EqualsNonObject(Amf(1.0)));
    EXPECT_TRUE(Amf("a").EqualsNonObject(Amf("a")));
    EXPECT_TRUE(OfType(Type::Array).EqualsNonObject(value));
    EXPECT_TRUE(OfType(Type::True).BoolValue());
    EXPECT_EQ(static_cast<std::int32_t>(Amf("12")), 12);
    EXPECT_EQ(static_cast<std::string>(Amf(12)), "12");
}

enum class Color { Red = 0, Blue = 5 };

TEST_F(AmfTest, ParseConvertsPlainObjects) {
    Amf sixtyFour = Amf::Parse(std::int64_t{5});
    EXPECT_EQ(sixtyFour.GetAmfType(), Type::Double);
    Amf::Strap strap;
    sixtyFour.Encode(strap);
    EXPECT_EQ(strap.Bytes()[0], 0x05);

    EXPECT_TRUE(Amf::Parse(std::int16_t{5}).IsUndef());
    EXPECT_TRUE(Amf::Parse(std::uint32_t{5}).IsUndef());
    EXPECT_TRUE(Amf::Parse(nullptr).IsUndef());
    EXPECT_TRUE(Amf::Parse(Amf(3)).IsUndef());
    EXPECT_EQ(Amf::Parse(true).GetAmfType(), Type::True);
    EXPECT_EQ(Amf::Parse(false).GetAmfType(), Type::False);
    EXPECT_EQ(Amf::Parse(1.5f).DoubleValue(), 1.5);
    EXPECT_EQ(Amf::Parse(7).GetAmfType(), Type::Integer);
    EXPECT_EQ(Amf::Parse("s").StringValue(), "s");
    EXPECT_EQ(Amf::Parse(std::string("s")).StringValue(), "s");
    EXPECT_EQ(Amf::Parse(Color::Blue).IntValue(), 5);
    EXPECT_EQ(Amf::Parse(Color::Blue).GetAmfType(), Type::Integer);

    Amf list = Amf::Parse(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(list.IndexedSize(), 2u);
    EXPECT_EQ(list.AssocSize(), 0u);
    EXPECT_EQ(list[1].StringValue(), "b");

    Amf map = Amf::Parse(std::map<std::string, std::vector<int>>{{"k", {1, 2}}});
    EXPECT_EQ(map["k"][1].IntValue(), 2);
    Amf numbered = Amf::Parse(std::map<int, int>{{3, 4}});
    EXPECT_EQ(numbered.GetInt("3"), 4);

    // Plain trees as the JSON reader gives them.
    AmfData::PlainDictionary tree;
    tree.Set("n", std::int64_t{1});
    tree.Set("s", std::string("x"));
    tree.Set("l", AmfData::PlainList{std::any(1), std::any(true), std::any()});
    Amf fromTree = Amf::Parse(std::any(tree));
    EXPECT_EQ(fromTree["n"].GetAmfType(), Type::Double);
    EXPECT_EQ(fromTree.GetString("s"), "x");
    EXPECT_EQ(fromTree["l"][1].GetAmfType(), Type::True);
    EXPECT_TRUE(fromTree["l"][2].IsUndef());
    EXPECT_TRUE(Amf::Parse(std::any(std::int16_t{1})).IsUndef());
}

TEST_F(AmfTest, ParseFailsOnTwoKeysOfTheSameText) {
    std::multimap<std::string, int> twice{{"a", 1}, {"a", 2}};
    EXPECT_THROW(Amf::Parse(twice), std::invalid_argument);
}

TEST_F(AmfTest, ToMixArrayAndBack) {
    Amf value;
    value["null"].SetAmfType(Type::Null);
    value["s"] = "t";
    value["i"] = 3;
    value["d"] = 1.5;
    value["b"].SetAmfType(Type::True);
    value["date"] = Date(12);
    value["x"].SetAmfType(Type::Xml);
    value["nested"]["k"] = 1;
    value.Add(Amf(1));
    value.Add(Amf());

    AmfData::CMixArray mix = value.ToMixArray();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unsupported value type: Xml"});
    EXPECT_EQ(std::any_cast<std::string>(mix["null"]), "");
    EXPECT_EQ(std::any_cast<std::string>(mix["s"]), "t");
    EXPECT_EQ(std::any_cast<std::int32_t>(mix["i"]), 3);
    EXPECT_EQ(std::any_cast<double>(mix["d"]), 1.5);
    EXPECT_EQ(std::any_cast<bool>(mix["b"]), true);
    EXPECT_FALSE(mix["date"].has_value());
    EXPECT_FALSE(mix["x"].has_value());
    EXPECT_EQ(std::any_cast<const AmfData::CMixArray&>(mix["nested"]).Dynamic.Count(), 1u);
    ASSERT_EQ(mix.FixedLength(), 2u);
    EXPECT_EQ(mix.Int(0), 1);
    EXPECT_EQ(std::any_cast<std::string>(mix[1]), "");

    Amf back = Amf::Parse(mix);
    EXPECT_EQ(back.GetString("s"), "t");
    EXPECT_EQ(back["nested"].GetInt("k"), 1);
    EXPECT_EQ(back[0].IntValue(), 1);
    EXPECT_EQ(back.Content().EntryAt(0).first, "null");
}

TEST_F(AmfTest, DumpLayout) {
    Amf example;
    example["a"] = 1;
    example.Add(Amf(2));
    example.Add(Amf(3));
    EXPECT_EQ(example.Dump(), " [\n    \"a\":1, \n    2, 3, \n ]");

    EXPECT_EQ(OfType(Type::Array).Dump(), " {\n    \n }");

    Amf nested;
    nested["inner"]["x"] = "s";
    nested["f"] = 2.5;
    EXPECT_EQ(nested.Dump(), " {\n    \"inner\": {\n        \"x\":\"s\", \n        \n     }, \n    \"f\":2.5, \n    \n }");

    struct Case {
        Amf Value;
        const char* Text;
    };
    const Case cases[] = {
        {OfType(Type::Null), "null"},       {OfType(Type::False), "false"},
        {OfType(Type::True), "true"},       {Amf(-3), "-3"},
        {Amf("q\"uote"), "\"q\"uote\""},    {Amf(), "undefined"},
        {OfType(Type::Object), "undefined"}, {Date(1766741719123.9), "1766741719123"},
        {Date(-1.9), "-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Value.Dump(), c.Text);
    EXPECT_EQ(example.ToString(), example.Dump());
}

}  // namespace

namespace {

// The ways a caller gets a second handle on the first child of a tree.
struct CopyCase {
    const char* Name;
    Amf (*Copy)(const Amf& tree);
};

}  // namespace

TEST_F(AmfTest, EveryCopyOfAnUnsharedIntegerSharesIt) {
    const std::vector<CopyCase> cases = {
        {"const indexer", [](const Amf& tree) { return tree[0]; }},
        {"enumeration", [](const Amf& tree) { return (*tree.begin()).Value; }},
        {"list", [](const Amf& tree) { return tree.ToList().front(); }},
        {"copy of the reference", [](const Amf& tree) { return Amf(const_cast<Amf&>(tree)[0]); }},
    };
    for (const CopyCase& c : cases) {
        Amf tree;
        tree.Add(Amf(7));
        Amf copy = c.Copy(tree);
        EXPECT_TRUE(copy.IsSameValue(tree[0])) << c.Name;
        copy["k"] = 1;
        EXPECT_EQ(tree[0].GetInt("k"), 1) << c.Name;
    }
    // Equal integers held apart are not one value.
    Amf a(7);
    Amf b(7);
    EXPECT_FALSE(a.IsSameValue(b));
    EXPECT_TRUE(a.IsSameValue(a));
}

TEST_F(AmfTest, TheIntegerSurvivesTagChangesInsideAndOutsideANode) {
    for (bool shared : {false, true}) {
        Amf value(5);
        Amf other;
        if (shared) other = value;
        value.SetAmfType(Type::Null);
        value.SetAmfType(Type::Integer);
        EXPECT_EQ(value.IntValue(), 5) << shared;
        value.SetAmfType(Type::Double);
        EXPECT_EQ(value.DoubleValue(), 0.0) << shared;
        value.SetAmfType(Type::Integer);
        EXPECT_EQ(value.IntValue(), 5) << shared;
        if (shared) {
            EXPECT_EQ(other.IntValue(), 5);
        }
    }
}
