#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "core/amf/internal/amf_wire.h"
#include "platform/log/log_capture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Type = Amf::AmfType;

Bytes Hex(std::string_view text) {
    Bytes out;
    std::string digits;
    for (char c : text) {
        if (c != ' ') digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

Bytes Encoded(const Amf& value) {
    Amf::Strap strap;
    value.Encode(strap);
    return strap.Bytes();
}

std::int32_t DecodeInto(Amf& value, const Bytes& bytes) { return value.Decode(bytes.data(), bytes.size()); }

Amf Str(std::string_view text) { return Amf(text); }

class AmfCodecTest : public ::testing::Test {
protected:
    std::vector<std::string> Errors() const { return _log.Texts(Platform::LogLevel::Error); }
    Platform::LogCapture _log;
};

TEST_F(AmfCodecTest, GoldenBytesOfTheWireExamples) {
    Amf rcAuth;
    rcAuth["rc"] = "auth";
    Amf repeated;
    repeated["a"] = "a";
    Amf date;
    date.SetAmfType(Type::Date);
    struct Case {
        const char* Name;
        Amf Value;
        const char* Bytes;
    };
    const Case cases[] = {
        {"integer 300", Amf(300), "04 82 2C"},
        {"integer -1", Amf(-1), "04 FF FF FF FF"},
        {"integer 0", Amf(0), "04 00"},
        {"integer 127", Amf(127), "04 7F"},
        {"integer 128", Amf(128), "04 81 00"},
        {"integer 16384", Amf(16384), "04 81 80 00"},
        {"integer 2097152", Amf(2097152), "04 80 C0 80 00"},
        {"integer max", Amf(Amf::AMF_F3_MAX_INT), "04 BF FF FF FF"},
        {"integer min", Amf(Amf::AMF_F3_MIN_INT), "04 C0 80 80 00"},
        {"integer above the 29-bit range", Amf(268435456), "05 41 B0 00 00 00 00 00 00"},
        {"double 1.5", Amf(1.5), "05 3F F8 00 00 00 00 00 00"},
        {"string sq", Str("sq"), "06 05 73 71"},
        {"empty string", Str(""), "06 01"},
        {"array rc auth", rcAuth, "09 01 05 72 63 06 09 61 75 74 68 01"},
        {"repeated string is a reference", repeated, "09 01 03 61 06 00 01"},
        {"date", date, "08 01 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encoded(c.Value), Hex(c.Bytes)) << c.Name;
        Amf back;
        EXPECT_EQ(DecodeInto(back, Hex(c.Bytes)), static_cast<std::int32_t>(Hex(c.Bytes).size())) << c.Name;
        EXPECT_EQ(Encoded(back), Hex(c.Bytes)) << c.Name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AmfCodecTest, IntegersAtTheEdgesOfTheWireRange) {
    struct Case {
        std::int32_t Value;
        Type Read;
    };
    const Case cases[] = {{268435455, Type::Integer},
                          {-268435456, Type::Integer},
                          {268435456, Type::Double},
                          {-268435457, Type::Double},
                          {std::numeric_limits<std::int32_t>::min(), Type::Double}};
    for (const Case& c : cases) {
        Bytes bytes = Encoded(Amf(c.Value));
        EXPECT_EQ(bytes[0], static_cast<std::uint8_t>(c.Read)) << c.Value;
        Amf back;
        DecodeInto(back, bytes);
        EXPECT_EQ(back.GetAmfType(), c.Read) << c.Value;
        EXPECT_EQ(back.LongValue(), c.Value);
    }
}

TEST_F(AmfCodecTest, U29ReadsAndWritesEveryWidth) {
    struct Case {
        std::uint32_t Value;
        const char* Bytes;
    };
    const Case cases[] = {{0, "00"},          {0x7F, "7F"},          {0x80, "81 00"},
                          {0x3FFF, "FF 7F"},  {0x4000, "81 80 00"},  {0x1FFFFF, "FF FF 7F"},
                          {0x200000, "80 C0 80 00"}, {0x1FFFFFFF, "FF FF FF FF"}};
    for (const Case& c : cases) {
        Amf::Strap strap;
        AmfData::Internal::EncodeU29(strap, c.Value);
        EXPECT_EQ(strap.Bytes(), Hex(c.Bytes)) << c.Value;
        std::int32_t read = 0;
        std::size_t used = 0;
        Bytes bytes = Hex(c.Bytes);
        ASSERT_TRUE(AmfData::Internal::DecodeU29(bytes.data(), 0, bytes.size(), false, read, used));
        EXPECT_EQ(static_cast<std::uint32_t>(read), c.Value);
        EXPECT_EQ(used, bytes.size());
    }
    // A U29 cut short is not read.
    Bytes cut = Hex("FF FF");
    std::int32_t read = 0;
    std::size_t used = 0;
    EXPECT_FALSE(AmfData::Internal::DecodeU29(cut.data(), 0, cut.size(), false, read, used));
}

TEST_F(AmfCodecTest, EmptyBufferFailsAtPositionZeroAndLeavesTheValueUndefined) {
    Amf value;
    EXPECT_EQ(value.Decode(nullptr, 0), -1);
    EXPECT_TRUE(value.IsUndef());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Can't decode type specifier at position 0"});
}

TEST_F(AmfCodecTest, DecodingIntoAUsedValueStartsOver) {
    Amf value;
    value["old"] = 1;
    EXPECT_EQ(DecodeInto(value, Hex("09 01 03 61 04 01 01")), 7);
    EXPECT_FALSE(value.ContainsKey("old"));
    EXPECT_EQ(value.GetInt("a"), 1);
}

TEST_F(AmfCodecTest, BytesAfterTheFirstValueAreIgnored) {
    Amf value;
    EXPECT_EQ(DecodeInto(value, Hex("04 82 2C 06 05 73 71")), 3);
    EXPECT_EQ(value.IntValue(), 300);
}

TEST_F(AmfCodecTest, EmptyStringTakesNoTableSlotAndRepeatsBecomeReferences) {
    Amf value;
    value["k"] = "";
    value["x"] = "";
    value["k2"] = "k";  // "k" was entered by the first key
    value.Add(Str("x"));
    value.Add(Str("k2"));
    // Table: 0 "k", 1 "x", 2 "k2".
    Bytes expected = Hex("09 05 03 6B 06 01 03 78 06 01 05 6B 32 06 00 01 06 02 06 04");
    EXPECT_EQ(Encoded(value), expected);
    Amf back;
    ASSERT_EQ(DecodeInto(back, expected), static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(back.GetString("k"), "");
    EXPECT_EQ(back.GetString("k2"), "k");
    EXPECT_EQ(back[0].StringValue(), "x");
    EXPECT_EQ(back[1].StringValue(), "k2");
}

TEST_F(AmfCodecTest, ArraysAndDatesShareOneObjectTableAndReferencesShareTheValue) {
    // [ date(1.0), [ 7 ], ref 2, ref 1 ]: 0 is the outer array, 1 the date, 2 the inner array.
    Bytes bytes = Hex("09 09 01  08 01 3F F0 00 00 00 00 00 00  09 03 01 04 07  09 04  08 02");
    Amf value;
    ASSERT_EQ(DecodeInto(value, bytes), static_cast<std::int32_t>(bytes.size()));
    ASSERT_EQ(value.IndexedSize(), 4u);
    Amf inner = value[1];
    Amf innerRef = value[2];
    EXPECT_TRUE(innerRef.IsSameValue(inner));
    EXPECT_TRUE(value[3].IsSameValue(value[0]));
    EXPECT_EQ(value[3].GetAmfType(), Type::Date);
    // The writer never writes references.
    EXPECT_EQ(Encoded(value),
              Hex("09 09 01  08 01 3F F0 00 00 00 00 00 00  09 03 01 04 07  09 03 01 04 07  08 01 3F F0 00 00 00 00 00 00"));
    // A change through one reference is seen through the other.
    innerRef["added"] = 5;
    EXPECT_EQ(inner.GetInt("added"), 5);
}

TEST_F(AmfCodecTest, LastDuplicateKeyWinsInItsFirstPlace) {
    Bytes bytes = Hex("09 01 03 61 04 01 03 62 04 02 00 04 03 01");
    Amf value;
    ASSERT_EQ(DecodeInto(value, bytes), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(value.AssocSize(), 2u);
    EXPECT_EQ(value.GetInt("a"), 3);
    EXPECT_EQ(value.Content().EntryAt(0).first, "a");
}

TEST_F(AmfCodecTest, MixedArrayRoundTripsWithBothParts) {
    Amf value;
    value["one"] = 1;
    value["two"] = "2";
    value.Add(Amf(1.5));
    value.Add(Str("s"));
    Amf inner;
    inner.Add(Amf(3));
    value.Add(inner);
    Bytes bytes = Encoded(value);
    EXPECT_EQ(bytes[0], 0x09);
    EXPECT_EQ(bytes[1], 0x07);
    Amf back;
    ASSERT_EQ(DecodeInto(back, bytes), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(back.GetInt("one"), 1);
    EXPECT_EQ(back.GetString("two"), "2");
    EXPECT_EQ(back[0].DoubleValue(), 1.5);
    EXPECT_EQ(back[1].StringValue(), "s");
    EXPECT_EQ(back[2][0].IntValue(), 3);
    EXPECT_EQ(Encoded(back), bytes);
}

TEST_F(AmfCodecTest, AbsentKeyReadThroughTheIndexerIsWrittenAsUndefined) {
    Amf value;
    (void)value["x"];
    EXPECT_EQ(Encoded(value), Hex("09 01 03 78 00 01"));
}

TEST_F(AmfCodecTest, DoublesAreBigEndian) {
    Bytes bytes = Encoded(Amf(-2.0));
    EXPECT_EQ(bytes, Hex("05 C0 00 00 00 00 00 00 00"));
}

TEST_F(AmfCodecTest, UnsupportedValueIsWrittenAsUndefinedAfterItsLine) {
    Amf value;
    value["bad"].SetAmfType(Type::Object);
    value["ok"] = 1;
    EXPECT_EQ(Encoded(value), Hex("09 01 07 62 61 64 00 05 6F 6B 04 01 01"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unsupported value type: Object"});
}

TEST_F(AmfCodecTest, EmptyKeyIsLeftOutSoTheFollowingValuesKeepTheirPlace) {
    Amf value;
    value[""] = 1;
    value["a"] = 2;
    EXPECT_EQ(Encoded(value), Hex("09 01 03 61 04 02 01"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Can't encode an empty array key"});
}

struct FailureCase {
    const char* Name;
    const char* Bytes;
    std::vector<std::string> Lines;
};

TEST_F(AmfCodecTest, MalformedInputFailsWithPositionedLines) {
    const FailureCase cases[] = {
        {"integer cut short", "04 FF", {"Can't decode integer at position 1"}},
        {"double cut short", "05 3F F0 00", {"Can't decode double at position 1"}},
        {"string prefix cut short", "06 FF", {"Can't decode string prefix", "Can't decode string at position 1"}},
        {"string longer than the bytes", "06 09 61", {"Invalid string length", "Can't decode string at position 1"}},
        {"missing string reference", "06 02", {"Missing string reference index", "Can't decode string at position 1"}},
        {"date prefix cut short", "08", {"Can't decode date prefix at position 1"}},
        {"date cut short", "08 01 00 00", {"Can't decode date at position 2"}},
        {"missing date reference", "08 02", {"Missing date reference index at position 1"}},
        {"array prefix cut short", "09 81", {"Can't decode array prefix at position 1"}},
        {"dense count beyond the bytes", "09 0F 01 04",
         {"Invalid dense array portion size at position 1"}},
        {"missing array reference", "09 02", {"Missing array reference index at position 1"}},
        {"key cut short", "09 01 05 61",
         {"Invalid string length", "Can't decode array key at position 2"}},
        {"no end of the keyed part", "09 01 03 61 04 01",
         {"Can't decode string prefix", "Can't decode array key at position 6"}},
        {"keyed value failed", "09 01 03 61 06 02",
         {"Missing string reference index", "Can't decode string at position 5",
          "Can't decode array value at position 4"}},
        {"dense value missing", "09 03 01",
         {"Can't decode type specifier at position 3", "Can't decode array value at position 3"}},
        {"dense string reference missing", "09 03 01 06 02",
         {"Missing string reference index", "Can't decode string at position 4",
          "Can't decode array value at position 3"}},
        {"dense string header cut short", "09 03 01 06 81",
         {"Can't decode string prefix", "Can't decode string at position 4", "Can't decode array value at position 3"}},
        {"dense string header missing", "09 03 01 06",
         {"Can't decode string prefix", "Can't decode string at position 4", "Can't decode array value at position 3"}},
        // The same faults with more bytes after them, where common values take a shorter path.
        {"keyed double cut short", "09 01 03 61 05 3F F0 00 00",
         {"Can't decode double at position 5", "Can't decode array value at position 4"}},
        {"keyed string reference missing", "09 01 03 61 06 02 00 00 00",
         {"Missing string reference index", "Can't decode string at position 5",
          "Can't decode array value at position 4"}},
        {"keyed string longer than the bytes", "09 01 03 61 06 0B 62 62 62",
         {"Invalid string length", "Can't decode string at position 5", "Can't decode array value at position 4"}},
        {"dense string longer than the bytes", "09 03 01 06 0B 62 62 62",
         {"Invalid string length", "Can't decode string at position 4", "Can't decode array value at position 3"}},
        {"xml document", "07", {"Unsupported value type XmlDoc at position 0"}},
        {"byte array", "0C", {"Unsupported value type ByteArray at position 0"}},
        {"marker above the known ones", "FE 00", {"Unsupported value type 254 at position 0"}},
        {"object inside two arrays", "09 03 01 09 03 01 0A",
         {"Unsupported value type Object at position 6", "Can't decode array value at position 6",
          "Can't decode array value at position 3"}},
    };
    for (const FailureCase& c : cases) {
        _log.Clear();
        Amf value;
        EXPECT_EQ(DecodeInto(value, Hex(c.Bytes)), -1) << c.Name;
        EXPECT_EQ(Errors(), c.Lines) << c.Name;
    }
}

TEST_F(AmfCodecTest, UnsupportedMarkerAtOffsetFiveInsideAnArray) {
    // [ key "ab" -> Object ]: the Object marker sits at offset 5.
    Amf value;
    EXPECT_EQ(DecodeInto(value, Hex("09 01 05 61 62 0A")), -1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Unsupported value type Object at position 5",
                                                  "Can't decode array value at position 5"}));
    EXPECT_EQ(value["ab"].GetAmfType(), Type::Object);
}

TEST_F(AmfCodecTest, DenseCountIsCheckedBeforeAnyKey) {
    // The key would fail too, but the count fails first.
    Amf value;
    EXPECT_EQ(DecodeInto(value, Hex("09 21 FF")), -1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid dense array portion size at position 1"});
    EXPECT_EQ(value.AssocSize(), 0u);
}

TEST_F(AmfCodecTest, FailureLeavesThePartialValueInPlace) {
    // [ "a": 1, "b": [ 2, <cut> ] ]
    Amf value;
    EXPECT_EQ(DecodeInto(value, Hex("09 01 03 61 04 01 03 62 09 05 01 04 02")), -1);
    EXPECT_EQ(value.GetInt("a"), 1);
    Amf b = value["b"];
    EXPECT_TRUE(b.IsArray());
    EXPECT_EQ(b.IndexedSize(), 2u);
    EXPECT_EQ(b[0].IntValue(), 2);
    EXPECT_TRUE(b[1].IsUndef());
}

TEST_F(AmfCodecTest, ReferenceToAnEnclosingArrayIsRejected) {
    struct Case {
        const char* Name;
        const char* Bytes;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"array to itself", "09 03 01 09 00",
         {"Cyclic reference to an enclosing array at position 4", "Can't decode array value at position 3"}},
        {"array to its parent", "09 03 01 09 03 01 09 00",
         {"Cyclic reference to an enclosing array at position 7", "Can't decode array value at position 6",
          "Can't decode array value at position 3"}},
        {"date header to its array", "09 03 01 08 00",
         {"Cyclic reference to an enclosing array at position 4", "Can't decode array value at position 3"}},
    };
    for (const Case& c : cases) {
        _log.Clear();
        Amf value;
        EXPECT_EQ(DecodeInto(value, Hex(c.Bytes)), -1) << c.Name;
        EXPECT_EQ(Errors(), c.Lines) << c.Name;
        // What was decoded still encodes and dumps: no cycle was made.
        Encoded(value);
        value.Dump();
    }
    // A reference to a finished sibling is fine.
    _log.Clear();
    Amf value;
    EXPECT_EQ(DecodeInto(value, Hex("09 05 01 09 01 01 09 02")), 8);
    EXPECT_TRUE(value[1].IsSameValue(value[0]));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AmfCodecTest, NestingIsCappedAt512Arrays) {
    auto nested = [](int depth) {
        Bytes bytes;
        for (int i = 0; i < depth; ++i) {
            bytes.push_back(0x09);
            bytes.push_back(0x03);
            bytes.push_back(0x01);
        }
        bytes.push_back(0x01);
        return bytes;
    };
    Amf ok;
    Bytes deepest = nested(512);
    EXPECT_EQ(DecodeInto(ok, deepest), static_cast<std::int32_t>(deepest.size()));
    EXPECT_TRUE(Errors().empty());

    Amf tooDeep;
    EXPECT_EQ(DecodeInto(tooDeep, nested(513)), -1);
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 513u);
    EXPECT_EQ(errors[0], "Array nesting deeper than 512 levels at position 1537");
    EXPECT_EQ(errors[1], "Can't decode array value at position 1536");
}

TEST_F(AmfCodecTest, ReferencesCannotUnfoldBeyondTheSizeLimit) {
    // Each level holds the previous array twice: 40 levels would unfold to 2^40 values.
    // Object table: 0 the outer, then each level; level k references k-1 twice.
    Bytes outer = {0x09, static_cast<std::uint8_t>((40 << 1) | 1), 0x01, 0x09, 0x01, 0x01};
    for (int level = 1; level < 40; ++level) {
        auto ref = static_cast<std::uint8_t>(level << 1);
        for (std::uint8_t b : {std::uint8_t{0x09}, std::uint8_t{0x05}, std::uint8_t{0x01}, std::uint8_t{0x09}, ref,
                               std::uint8_t{0x09}, ref}) {
            outer.push_back(b);
        }
    }
    Amf value;
    EXPECT_EQ(DecodeInto(value, outer), -1);
    std::vector<std::string> errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("Value unfolds beyond the size limit at position ", 0), 0u) << errors[0];

    // One long string referenced many times is bounded the same way.
    _log.Clear();
    std::string text(4000, 'x');
    Bytes many = {0x09};
    std::size_t count = 20000;  // 80 MB of copies
    Amf::Strap header;
    AmfData::Internal::EncodeU29(header, static_cast<std::uint32_t>(count << 1) | 1u);
    many.insert(many.end(), header.Bytes().begin(), header.Bytes().end());
    many.push_back(0x01);
    many.push_back(0x06);
    Amf::Strap length;
    AmfData::Internal::EncodeU29(length, static_cast<std::uint32_t>(text.size() << 1) | 1u);
    many.insert(many.end(), length.Bytes().begin(), length.Bytes().end());
    many.insert(many.end(), text.begin(), text.end());
    for (std::size_t i = 1; i < count; ++i) {
        many.push_back(0x06);
        many.push_back(0x00);
    }
    Amf big;
    EXPECT_EQ(DecodeInto(big, many), -1);
    errors = Errors();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "String references unfold beyond the size limit");
}

TEST_F(AmfCodecTest, InvalidUtf8IsReplaced) {
    struct Case {
        const char* Bytes;
        std::string Text;
    };
    const Case cases[] = {
        {"06 07 61 C3 A9", "a\xC3\xA9"},                  // valid two-byte sequence
        {"06 05 61 FF", "a\xEF\xBF\xBD"},                 // invalid byte
        {"06 07 E2 82 61", "\xEF\xBF\xBD" "a"},           // truncated sequence is one replacement
        {"06 05 ED A0", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // surrogate range
    };
    for (const Case& c : cases) {
        Amf value;
        DecodeInto(value, Hex(c.Bytes));
        EXPECT_EQ(value.StringValue(), c.Text) << c.Bytes;
    }
}

TEST_F(AmfCodecTest, SerializeAmfAndSaveWriteTheEncodedBytes) {
    Amf value;
    value["rc"] = "auth";
    std::ostringstream stream;
    value.SerializeAmf(stream);
    std::string text = stream.str();
    EXPECT_EQ(Bytes(text.begin(), text.end()), Hex("09 01 05 72 63 06 09 61 75 74 68 01"));

    std::string path = ::testing::TempDir() + "amf_save_test.amf";
    ASSERT_TRUE(value.Save(path));
    std::ifstream file(path, std::ios::binary);
    Bytes saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, Hex("09 01 05 72 63 06 09 61 75 74 68 01"));
    std::remove(path.c_str());
    EXPECT_TRUE(Amf::Decode(saved).ContainsKey("rc"));
}

TEST_F(AmfCodecTest, DecodedChildOutlivesItsTreeAndIsReleasedOnAnotherThread) {
    Amf child;
    {
        Amf root;
        Bytes bytes = Hex("09 01 03 61 09 03 01 06 05 73 71 03 62 04 01 01");
        ASSERT_EQ(DecodeInto(root, bytes), static_cast<std::int32_t>(bytes.size()));
        child = root["a"];
    }
    EXPECT_EQ(child[0].StringValue(), "sq");
    std::thread([kept = std::move(child)]() mutable { kept = Amf(); }).join();
}

// A tree that holds the leaves of another decode releases each into its own arena, however
// the two alternate, and the other decode's leaves outlive their own tree.
TEST_F(AmfCodecTest, LeavesOfTwoDecodesInOneTreeAreReleasedIntoTheirOwnArenas) {
    // ["s1", 1.5, "s2", 2.5] and ["t1", 3.5]
    Bytes first = Hex("09 09 01 06 05 73 31 05 3F F8 00 00 00 00 00 00 06 05 73 32 05 40 04 00 00 00 00 00 00");
    Bytes second = Hex("09 05 01 06 05 74 31 05 40 0C 00 00 00 00 00 00");
    Amf tree;
    ASSERT_EQ(DecodeInto(tree, first), static_cast<std::int32_t>(first.size()));
    {
        Amf other;
        ASSERT_EQ(DecodeInto(other, second), static_cast<std::int32_t>(second.size()));
        tree.Set(1, other[0]);
        tree.Set(3, other[1]);
    }
    EXPECT_EQ(tree[1].StringValue(), "t1");
    EXPECT_EQ(tree[3].DoubleValue(), 3.5);
    Amf kept = tree[2];
    tree = Amf();
    EXPECT_EQ(kept.StringValue(), "s2");
}

TEST_F(AmfCodecTest, DecodedArraysGrowAndChangeLikeBuiltOnes) {
    Amf root;
    // {"a": [1, 2]} with a dense part of its own: [3]
    Bytes bytes = Hex("09 03 03 61 09 05 01 04 01 04 02 01 04 03");
    ASSERT_EQ(DecodeInto(root, bytes), static_cast<std::int32_t>(bytes.size()));
    Amf list = root["a"];
    // Growth after the decode, on another thread, moves the parts elsewhere whole.
    std::thread([&list] {
        for (int i = 0; i < 100; ++i) list.Add(Amf(i));
        for (int i = 0; i < 40; ++i) list[std::string("k").append(std::to_string(i))] = i;
    }).join();
    EXPECT_EQ(list.IndexedSize(), 102u);
    EXPECT_EQ(list[1].IntValue(), 2);
    EXPECT_EQ(list.GetInt("k39"), 39);
    // The root is emptied while the list is kept; the root's own parts stay usable.
    root.Set(0, Amf(7));
    root.Unset("a");
    root["b"] = "x";
    EXPECT_EQ(Encoded(root), Hex("09 03 03 62 06 03 78 01 04 07"));
    root = Amf();
    list.Unset("k0");
    EXPECT_EQ(list.AssocSize(), 39u);
    EXPECT_TRUE(list.IsSameValue(Amf(list)));
}

// A decoded array's node and parts count off from their arena together when the node goes:
// also after its parts were replaced by heap ones, or the node outlived the tree. A count off by
// one shows under AddressSanitizer, as a block freed early or an arena never freed.
TEST_F(AmfCodecTest, DecodedArraysAreReleasedWithTheirPartsHoweverTheyWereChanged) {
    struct Case {
        const char* Name;
        void (*Change)(Amf& root, Amf& child);
    };
    const std::vector<Case> cases = {
        {"child released inside the tree", [](Amf& root, Amf&) { root.Unset("rows"); }},
        {"parts made anew on the heap",
         [](Amf&, Amf& child) {
             child.SetAmfType(Type::Integer);
             child.SetAmfType(Type::Array);
             child["new"] = 1;
         }},
        {"parts dropped for a text", [](Amf&, Amf& child) { child.SetAmfType(Type::String); }},
        {"child outlives the tree", [](Amf& root, Amf&) { root = Amf(); }},
        {"child grown after the decode",
         [](Amf&, Amf& child) {
             for (int i = 0; i < 50; ++i) child.Add(Amf(i));
         }},
    };
    Amf rows;
    for (int i = 0; i < 3; ++i) {
        Amf row;
        row["id"] = i;
        row["name"] = "row" + std::to_string(i);
        rows.Add(row);
    }
    Amf message;
    message["rows"] = rows;
    message["tail"] = "end";
    const Bytes bytes = Encoded(message);
    for (const Case& c : cases) {
        Amf root;
        ASSERT_EQ(DecodeInto(root, bytes), static_cast<std::int32_t>(bytes.size())) << c.Name;
        Amf child = root["rows"];
        Amf row = child[1];
        c.Change(root, child);
        child = Amf();
        EXPECT_EQ(row.GetString("name"), "row1") << c.Name;
        std::thread([&row] { row = Amf(); }).join();
    }
}

TEST_F(AmfCodecTest, DecodesRunOnSeveralThreadsAtOnce) {
    Amf message;
    for (int i = 0; i < 200; ++i) {
        Amf row;
        row["id"] = i;
        row["name"] = "row";
        row["value"] = 0.5 * i;
        message[std::to_string(i)] = row;
    }
    const Bytes bytes = Encoded(message);
    std::vector<std::thread> threads;
    std::vector<int> matches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < 50; ++n) {
                Amf value;
                if (DecodeInto(value, bytes) == static_cast<std::int32_t>(bytes.size()) && Encoded(value) == bytes) {
                    ++matches[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(matches, std::vector<int>(4, 50));
}

}  // namespace

namespace {

// The decoder's tables are reused from one decode to the next on a thread: nothing of the
// previous message may be visible to the next one.
TEST_F(AmfCodecTest, ReferencesOfThePreviousMessageAreNotVisibleToTheNext) {
    Amf first;
    ASSERT_EQ(DecodeInto(first, Hex("09 05 01 06 03 61 09 01 01")), 9);  // ["a", []]
    Amf second;
    EXPECT_EQ(DecodeInto(second, Hex("06 00")), -1);
    Amf third;
    EXPECT_EQ(DecodeInto(third, Hex("09 02")), -1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Missing string reference index", "Can't decode string at position 1",
                                                  "Missing array reference index at position 1"}));
}

// A decode that runs while another one on the same thread is under way (here from the sink of
// its failure line) works on tables of its own.
TEST(AmfCodecNesting, DecodeInsideADecodeHasItsOwnTables) {
    struct DecodingSink : Platform::ILogSink {
        Amf Inner;
        std::int32_t InnerResult = 0;
        void Write(Platform::LogLevel, std::string_view) override {
            if (InnerResult != 0) return;
            const Bytes inner = Hex("09 05 01 06 03 62 06 00");  // ["b", reference 0]
            InnerResult = Inner.Decode(inner.data(), inner.size());
        }
    } sink;
    Platform::ILogSink* previous = Platform::Log::SetSink(&sink);
    Amf outer;
    // ["a", reference 1]: the reference fails, and the failure line starts the inner decode.
    const Bytes bytes = Hex("09 05 01 06 03 61 06 02");
    const std::int32_t outerResult = outer.Decode(bytes.data(), bytes.size());
    Platform::Log::SetSink(previous);
    EXPECT_EQ(outerResult, -1);
    ASSERT_EQ(sink.InnerResult, 8);
    EXPECT_EQ(sink.Inner[1].StringValue(), "b");
    EXPECT_EQ(outer[0].StringValue(), "a");
}

// A dense count that a malformed message claims beyond its size fails without reserving it.
TEST_F(AmfCodecTest, DenseCountsThatExceedTheMessageFailAndLargeValidArraysDecodeWhole) {
    Amf claim;
    EXPECT_EQ(DecodeInto(claim, Hex("09 09 01 04 01")), -1);  // four values claimed, one present
    Amf large;
    for (int i = 0; i < 5000; ++i) large.Add(Amf(i));
    Amf decoded;
    const Bytes bytes = Encoded(large);
    ASSERT_EQ(DecodeInto(decoded, bytes), static_cast<std::int32_t>(bytes.size()));
    ASSERT_EQ(decoded.IndexedSize(), 5000u);
    EXPECT_EQ(decoded[4999].IntValue(), 4999);
}

}  // namespace

namespace {

// An inline string as it goes on the wire (short texts only).
std::string InlineString(std::string_view text) {
    std::string out;
    out += static_cast<char>((text.size() << 1) | 1u);
    out += text;
    return out;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST_F(AmfCodecTest, DecodedTextsOutliveTheInputTheTreeAndTheHandleTheyWereDecodedInto) {
    // Into a handle that another one shares: both see the text, which needs neither the input
    // nor the rest of any tree.
    Amf shared;
    shared["x"] = 1;
    Amf other = shared;
    {
        Bytes bytes = ToBytes(std::string("\x06").append(InlineString("a text longer than a short one")));
        ASSERT_EQ(DecodeInto(shared, bytes), static_cast<std::int32_t>(bytes.size()));
    }
    EXPECT_EQ(other.StringValue(), "a text longer than a short one");

    // Into a child of another decoded tree, which then goes.
    Amf child;
    {
        Amf tree = Amf::Decode(Hex("09 01 03 61 06 03 78 01"));
        child = tree["a"];
        Bytes bytes = ToBytes(std::string("\x06").append(InlineString("replaced text of the child")));
        ASSERT_EQ(DecodeInto(child, bytes), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(tree.GetString("a"), "replaced text of the child");
    }
    EXPECT_EQ(child.StringValue(), "replaced text of the child");
}

TEST_F(AmfCodecTest, RepeatedKeysAreFoundHoweverManyKeysAndHoweverRepeated) {
    struct Case {
        const char* Name;
        int Keys;           // distinct keys k0, k1, ... with values 0, 1, ...
        bool AsReference;   // the repeat of k1 refers to the table, else spells the text again
    };
    const std::vector<Case> cases = {
        {"few keys, spelled again", 3, false},
        {"few keys, by reference", 3, true},
        {"many keys, spelled again", 12, false},
        {"many keys, by reference", 12, true},
        // From 24 keys on, the look-up index finds the repeat as it is built.
        {"a large part, spelled again", 30, false},
        {"a large part, by reference", 30, true},
    };
    for (const Case& c : cases) {
        std::string wire = "\x09\x01";
        for (int k = 0; k < c.Keys; ++k) wire.append(InlineString(std::string("k").append(std::to_string(k)))).append("\x04").push_back(static_cast<char>(k));
        // The string table holds k0.. in order, so k1 is entry 1.
        wire += c.AsReference ? std::string("\x02") : InlineString("k1");
        wire += "\x04\x63\x01";
        Bytes bytes = ToBytes(wire);
        // Several times, so that the tables reused between decodes are exercised too.
        for (int round = 0; round < 3; ++round) {
            Amf value;
            ASSERT_EQ(DecodeInto(value, bytes), static_cast<std::int32_t>(bytes.size())) << c.Name;
            EXPECT_EQ(value.AssocSize(), static_cast<std::size_t>(c.Keys)) << c.Name;
            EXPECT_EQ(value.GetInt("k1"), 0x63) << c.Name;
            EXPECT_EQ(value.Content().EntryAt(1).first, "k1") << c.Name;
            EXPECT_EQ(value.GetInt(std::string("k").append(std::to_string(c.Keys - 1))), c.Keys - 1) << c.Name;
        }
    }
}

// A row whose keys all refer to strings of earlier rows is checked by the texts' identities,
// not by comparing texts: two table entries of the same text are still one key. A row that
// refers to the very entries of a distinct row before it needs no new check, and one of as many
// keys that differs in any entry is checked again.
TEST_F(AmfCodecTest, RepeatedKeysOfALaterRowAreFoundWhenEveryKeyIsAReference) {
    struct Case {
        const char* Name;
        std::vector<int> Refs;  // table entries of the checked row's keys, values 5, 6, ...
        std::vector<std::pair<std::string, int>> Expected;
        std::vector<int> Between = {};  // table entries of a distinct row before it, values 5, 6, ...
    };
    // The first row leaves k0, k1, k2, s and a second "k1" (a value spelled again) in the table.
    std::string first = "\x09\x01";
    for (int k = 0; k < 3; ++k) {
        first.append(InlineString("k" + std::to_string(k))).append("\x04").push_back(static_cast<char>(k));
    }
    first.append(InlineString("s")).append("\x06").append(InlineString("k1")).append("\x01");
    const std::vector<int> all = {0, 1, 2};
    const std::vector<Case> cases = {
        {"distinct", {0, 1, 2}, {{"k0", 5}, {"k1", 6}, {"k2", 7}}},
        {"one entry twice", {0, 1, 1}, {{"k0", 5}, {"k1", 7}}},
        {"two entries of one text", {1, 4}, {{"k1", 6}}},
        {"the repeat first", {4, 0, 1}, {{"k1", 7}, {"k0", 6}}},
        {"the entries of the row before", {0, 1, 2}, {{"k0", 5}, {"k1", 6}, {"k2", 7}}, all},
        {"those entries in another order", {0, 2, 1}, {{"k0", 5}, {"k2", 6}, {"k1", 7}}, all},
        {"one of those entries twice", {0, 1, 1}, {{"k0", 5}, {"k1", 7}}, all},
        {"another entry of one of those texts", {0, 1, 4}, {{"k0", 5}, {"k1", 7}}, all},
    };
    auto rowOf = [](const std::vector<int>& refs) {
        std::string row = "\x09\x01";
        for (std::size_t k = 0; k < refs.size(); ++k) {
            row += static_cast<char>(refs[k] << 1);
            row += "\x04";
            row += static_cast<char>(5 + k);
        }
        return row + "\x01";
    };
    for (const Case& c : cases) {
        const bool between = !c.Between.empty();
        std::string wire = between ? std::string("\x09\x07\x01") : std::string("\x09\x05\x01");
        wire += first;
        if (between) wire += rowOf(c.Between);
        Bytes bytes = ToBytes(wire + rowOf(c.Refs));
        for (int round = 0; round < 3; ++round) {
            Amf value;
            ASSERT_EQ(DecodeInto(value, bytes), static_cast<std::int32_t>(bytes.size())) << c.Name;
            if (between) {
                EXPECT_EQ(value[1].AssocSize(), c.Between.size()) << c.Name;
            }
            const Amf row = value[between ? 2 : 1];
            ASSERT_EQ(row.AssocSize(), c.Expected.size()) << c.Name;
            for (std::size_t i = 0; i < c.Expected.size(); ++i) {
                EXPECT_EQ(row.Content().EntryAt(i).first, c.Expected[i].first) << c.Name;
                EXPECT_EQ(row.GetInt(c.Expected[i].first), c.Expected[i].second) << c.Name;
            }
        }
    }
}

// Keys are copied into the keyed part by one path up to the string's own buffer and by another
// beyond it; an array of 24 keys or more also gets its look-up index in one go.
TEST_F(AmfCodecTest, KeysOfEveryLengthAndCountKeepTheirTextAndAreFound) {
    const std::vector<std::size_t> lengths = {1, 2, 3, 4, 7, 8, 9, 14, 15, 16, 17, 31, 64, 200};
    for (int count : {1, 8, 23, 24, 40}) {
        Amf value;
        std::vector<std::string> keys;
        for (int k = 0; k < count; ++k) {
            std::string key(lengths[static_cast<std::size_t>(k) % lengths.size()], static_cast<char>('a' + k % 26));
            key.back() = static_cast<char>('A' + k / 26);
            key += std::to_string(k);
            keys.push_back(key);
            value[key] = k;
        }
        Amf back;
        Bytes bytes = Encoded(value);
        ASSERT_EQ(DecodeInto(back, bytes), static_cast<std::int32_t>(bytes.size())) << count;
        ASSERT_EQ(back.AssocSize(), keys.size()) << count;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            EXPECT_EQ(back.Content().EntryAt(k).first, keys[k]) << count;
            EXPECT_EQ(back.GetInt(keys[k]), static_cast<std::int32_t>(k)) << count;
        }
        EXPECT_FALSE(back.ContainsKey("absent")) << count;
    }
}

// Short keys are copied with a fixed width where the input holds that many bytes after them: the
// keys of the last bytes of a message, and keys whose text the arena holds (a string first read
// as a value), take the exact copy. Decoded from a buffer of exactly the message's size, so that
// AddressSanitizer sees any read past it.
TEST_F(AmfCodecTest, ShortKeysNearTheEndOfTheInputOrHeldInTheArenaKeepTheirText) {
    for (std::size_t keyLength = 1; keyLength <= 16; ++keyLength) {
        for (std::size_t padding = 0; padding <= 20; ++padding) {
            const std::string key(keyLength, static_cast<char>('a' + keyLength));
            Amf value;
            value["pad"] = std::string(padding, 'p');
            value["held"] = "k" + key;
            value["last"] = 1;
            value["k" + key] = 2;
            value[key] = 3;
            const Bytes bytes = Encoded(value);
            auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), exact.get());
            Amf back;
            ASSERT_EQ(back.Decode(exact.get(), bytes.size()), static_cast<std::int32_t>(bytes.size()))
                << keyLength << " " << padding;
            exact.reset();
            ASSERT_EQ(back.AssocSize(), 5u);
            EXPECT_EQ(back.Content().EntryAt(3).first, "k" + key) << keyLength << " " << padding;
            EXPECT_EQ(back.Content().EntryAt(4).first, key) << keyLength << " " << padding;
            EXPECT_EQ(back.Dump(), value.Dump()) << keyLength << " " << padding;
        }
    }
}

// A keyed part reserves as many entries as the last one read at its nesting level, in this
// decode or an earlier one: more keys than that, fewer, or a guess left by a much larger
// message change nothing in what is decoded.
TEST_F(AmfCodecTest, RowsWhoseKeyCountsChangeDecodeWhole) {
    const std::vector<std::vector<int>> messages = {
        {3, 5, 1, 8, 2, 8, 8, 40, 1}, {2000}, {1}, {0, 4, 0, 4, 30, 0},
    };
    for (const std::vector<int>& counts : messages) {
        Amf list;
        list.SetAmfType(Amf::AmfType::Array);
        for (int count : counts) {
            Amf row;
            row.SetAmfType(Amf::AmfType::Array);
            for (int k = 0; k < count; ++k) row["key" + std::to_string(k)] = k;
            if (count > 1) {
                Amf inner;
                for (int k = 0; k < count % 7; ++k) inner["inner" + std::to_string(k)] = "text" + std::to_string(k);
                row["inner"] = inner;
            }
            list.Add(row);
        }
        Bytes bytes = Encoded(list);
        for (int round = 0; round < 2; ++round) {
            Amf back;
            ASSERT_EQ(DecodeInto(back, bytes), static_cast<std::int32_t>(bytes.size())) << counts.size();
            EXPECT_EQ(back.Dump(), list.Dump()) << counts.size();
        }
    }
}

TEST_F(AmfCodecTest, DenseIntegersOfEveryWidthDecodeUpToTheLastByte) {
    const std::vector<std::int32_t> values = {0, 127, 128, 16383, 16384, 2097151, 2097152, -1,
                                              Amf::AMF_F3_MIN_INT, Amf::AMF_F3_MAX_INT};
    // Each value also last in its array, where fewer bytes follow it than the widest U29 takes.
    for (std::int32_t last : values) {
        Amf list;
        for (std::int32_t v : values) list.Add(Amf(v));
        list.Add(Amf(last));
        Bytes bytes = Encoded(list);
        Amf back;
        ASSERT_EQ(DecodeInto(back, bytes), static_cast<std::int32_t>(bytes.size())) << last;
        ASSERT_EQ(back.IndexedSize(), values.size() + 1) << last;
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(back[static_cast<int>(i)].IntValue(), values[i]);
        EXPECT_EQ(back[static_cast<int>(values.size())].IntValue(), last);
        // Cut inside the last integer: the elements before it stay.
        Amf cut;
        EXPECT_EQ(DecodeInto(cut, Bytes(bytes.begin(), bytes.end() - 1)), -1) << last;
        EXPECT_EQ(cut.IndexedSize(), values.size() + 1) << last;
        EXPECT_EQ(cut[3].IntValue(), values[3]);
    }
}

// The writer finds its first strings by a scan and moves to a hashed index as the table grows;
// either way a repeat is a reference to its first place, and the next message starts afresh.
TEST_F(AmfCodecTest, RepeatedStringsAreReferencesAcrossTheGrowthOfTheTable) {
    auto u29 = [](Bytes& out, std::uint32_t value) {
        Amf::Strap strap;
        AmfData::Internal::EncodeU29(strap, value);
        out.insert(out.end(), strap.Bytes().begin(), strap.Bytes().end());
    };
    for (std::size_t count : {1u, 15u, 16u, 17u, 40u, 300u}) {
        for (std::string_view prefix : {"first_", "second_"}) {
            Amf list;
            Bytes expected{0x09};
            u29(expected, static_cast<std::uint32_t>(count * 2) << 1 | 1u);
            expected.push_back(0x01);
            for (std::size_t i = 0; i < count; ++i) {
                std::string text = std::string(prefix).append(std::to_string(i));
                list.Add(Str(text));
                expected.push_back(0x06);
                u29(expected, static_cast<std::uint32_t>(text.size()) << 1 | 1u);
                expected.insert(expected.end(), text.begin(), text.end());
            }
            for (std::size_t i = 0; i < count; ++i) {
                list.Add(Str(std::string(prefix).append(std::to_string(i))));
                expected.push_back(0x06);
                u29(expected, static_cast<std::uint32_t>(i) << 1);
            }
            EXPECT_EQ(Encoded(list), expected) << count << " strings of " << prefix;
        }
    }
}

// An array replaced under a repeated key is still the target of a later reference, and the
// value a reference gives outlives the tree it was decoded in.
TEST_F(AmfCodecTest, ArrayReplacedUnderARepeatedKeyStaysReachableThroughItsReference) {
    struct Case {
        const char* Name;
        const char* Wire;
        const char* ReferenceKey;
    };
    const std::vector<Case> cases = {
        // { a: [7], a: 2, b: ref 1 }: the reference is read before the repeat is folded.
        {"in the same part", "09 01  03 61 09 03 01 04 07  00 04 02  03 62 09 02  01", "b"},
        // { x: { a: [7], a: 2 }, y: ref 2 }: the reference follows the folded part.
        {"after the folded part", "09 01  03 78 09 01 03 61 09 03 01 04 07  02 04 02 01  03 79 09 04  01", "y"},
        // { x: { a: [[7]], a: 2 }, y: ref 3 }: the referenced array lies inside the replaced one.
        {"inside the replaced array",
         "09 01  03 78 09 01 03 61 09 03 01 09 03 01 04 07  02 04 02 01  03 79 09 06  01", "y"},
    };
    for (const Case& c : cases) {
        Bytes bytes = Hex(c.Wire);
        Amf kept;
        {
            Amf value;
            ASSERT_EQ(DecodeInto(value, bytes), static_cast<std::int32_t>(bytes.size())) << c.Name;
            kept = value[c.ReferenceKey];
        }
        ASSERT_EQ(kept.IndexedSize(), 1u) << c.Name;
        EXPECT_EQ(kept[0].IntValue(), 7) << c.Name;
    }
}

// Short strings and early references take the decoder's one-byte-header path, the rest the
// general one: texts and references on both sides of that line, as values and as keys.
TEST_F(AmfCodecTest, StringsAndReferencesDecodeOnBothSidesOfTheOneByteHeader) {
    auto u29 = [](Bytes& out, std::uint32_t value) {
        Amf::Strap strap;
        AmfData::Internal::EncodeU29(strap, value);
        out.insert(out.end(), strap.Bytes().begin(), strap.Bytes().end());
    };
    // 70 table entries; entry i is i + 1 bytes long, so 63 and 64 bytes straddle the header width.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 70; ++i) texts.push_back(std::string(i + 1, static_cast<char>('a' + i % 26)));
    texts[2] = "\xC3\xA9\xC3";  // a short text the check mends
    const std::size_t references[] = {0, 2, 62, 63, 64, 69};
    Bytes bytes{0x09};
    u29(bytes, static_cast<std::uint32_t>(texts.size() + std::size(references)) << 1 | 1u);
    // One keyed pair whose key is a short non-ASCII text and whose value refers to that key.
    bytes.insert(bytes.end(), {0x05, 0xC3, 0xA9, 0x06, 0x00, 0x01});
    for (const std::string& text : texts) {
        bytes.push_back(0x06);
        u29(bytes, static_cast<std::uint32_t>(text.size()) << 1 | 1u);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    for (std::size_t index : references) {
        bytes.push_back(0x06);
        u29(bytes, static_cast<std::uint32_t>(index + 1) << 1);  // entry 0 is the key
    }

    Amf value;
    ASSERT_EQ(DecodeInto(value, bytes), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(value.GetString("\xC3\xA9"), "\xC3\xA9");
    ASSERT_EQ(value.IndexedSize(), texts.size() + std::size(references));
    texts[2] = "\xC3\xA9\xEF\xBF\xBD";
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(value[static_cast<int>(i)].StringValue(), texts[i]) << i;
    for (std::size_t k = 0; k < std::size(references); ++k) {
        EXPECT_EQ(value[static_cast<int>(texts.size() + k)].StringValue(), texts[references[k]]) << references[k];
    }
    EXPECT_TRUE(Errors().empty());

    // A text that ends with the buffer is whole; one byte short is too long.
    EXPECT_EQ(DecodeInto(value, Hex("06 05 61 62")), 4);
    EXPECT_EQ(value.StringValue(), "ab");
    EXPECT_EQ(DecodeInto(value, Hex("06 07 61 62")), -1);
}
