/*
 * Pins the exact bytes of the battle codec, since both ends must agree on them. Most tests write
 * values with NetworkWriter, compare the bytes with literals, then read them back through
 * NetworkReader; the error tests feed hand-made bytes and compare whole exception messages. The
 * buffer tests fix the growth steps and the reuse after SeekZero. A fixture then runs a complete
 * sample payload through the codec, both whole and cut at each length. Readers do not copy their
 * input, so the byte vectors are named variables that outlive the reads.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "core/battle_net/testing/sample_payload.h"

namespace Modules::Network {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the written part out, because the segment points into the writer's array and a later
// write may move or overwrite it.
Bytes Written(const NetworkWriter& writer) {
    auto bytes = writer.AsArraySegment().Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

// x86-64 makes NaNs with the sign set, arm64 without: both must send the same bytes.
TEST(NetworkWriter, WritesEveryNaNAsOnePattern) {
    NetworkWriter a;
    NetworkWriter b;
    // The two inputs differ in the sign bit and in the low mantissa bit, so equal output shows
    // that neither survives the write.
    a.Write(std::bit_cast<float>(0xFFC00000U));
    b.Write(std::bit_cast<float>(0x7FC00001U));
    EXPECT_EQ(Written(a), Written(b));
    NetworkWriter plain;
    plain.Write(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Written(a), Written(plain));
}

// Runs one read over the given bytes and returns the text of its std::out_of_range. A read that
// succeeds gives "no failure", which matches no expected message, and an exception of another type
// escapes and fails the test.
template <class Read>
std::string ReadFailure(const Bytes& bytes, Read read) {
    NetworkReader reader;
    reader.Replace(bytes);
    try {
        read(reader);
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no failure";
}

TEST(PackedUInt32, EveryBoundaryHasItsBytesAndReadsBack) {
    struct Case {
        std::uint32_t value;
        Bytes bytes;
    };
    // The cases sit on both sides of each change in length. Up to 240 the value is its own byte.
    // Up to 2287 the lead byte carries part of it: 300 - 240 = 60 gives F1 3C, and 2287 - 240 =
    // 2047 = 7 * 256 + 255 gives F8 FF. Up to 67823, F9 is followed by the value less 2288, high
    // byte first. From 67824 on, FA or FB is followed by the plain value, low byte first: 67824 is
    // 0x0108F0, hence F0 08 01.
    const std::vector<Case> cases = {
        {0, {0x00}},
        {240, {0xF0}},
        {241, {0xF1, 0x01}},
        {300, {0xF1, 0x3C}},
        {2287, {0xF8, 0xFF}},
        {2288, {0xF9, 0x00, 0x00}},
        {67823, {0xF9, 0xFF, 0xFF}},
        {67824, {0xFA, 0xF0, 0x08, 0x01}},
        {16777215, {0xFA, 0xFF, 0xFF, 0xFF}},
        {16777216, {0xFB, 0x00, 0x00, 0x00, 0x01}},
        {4294967295u, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF}},
        // A negative signed value converted to unsigned takes five bytes.
        {static_cast<std::uint32_t>(-1), {0xFB, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        NetworkWriter writer;
        writer.WritePackedUInt32(c.value);
        EXPECT_EQ(Written(writer), c.bytes) << c.value;
        NetworkReader reader;
        reader.Replace(c.bytes);
        EXPECT_EQ(reader.ReadPackedUInt32(), c.value);
        // The position shows that the read took exactly the bytes of the value, so a following
        // field would start in the right place.
        EXPECT_EQ(reader.Position(), c.bytes.size());
    }
    NetworkReader reader;
    const Bytes minusOne = {0xFB, 0xFF, 0xFF, 0xFF, 0xFF};
    reader.Replace(minusOne);
    EXPECT_EQ(static_cast<std::int32_t>(reader.ReadPackedUInt32()), -1);
}

TEST(PackedUInt32, LeadBytesAbove251ReadLike251) {
    for (std::uint8_t lead : {0xFB, 0xFC, 0xFD, 0xFE, 0xFF}) {
        // The last byte, 0x2A, does not belong to the value: position 5 shows that a lead byte
        // above 251 still takes only four bytes after it.
        const Bytes bytes = {lead, 0x01, 0x00, 0x00, 0x00, 0x2A};
        NetworkReader reader;
        reader.Replace(bytes);
        EXPECT_EQ(reader.ReadPackedUInt32(), 1u);
        EXPECT_EQ(reader.Position(), 5u);
    }
}

TEST(FixedValues, AreLittleEndianAndReadBack) {
    NetworkWriter writer;
    writer.Write(std::int32_t{-2});
    writer.Write(1.0f);
    writer.Write(std::uint32_t{0x01020304});
    writer.Write(true);
    writer.Write(false);
    // -2 is 0xFFFFFFFE and 1.0f has the bits 0x3F800000, both sent low byte first; each boolean is
    // a single byte.
    EXPECT_EQ(Written(writer), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x04, 0x03, 0x02, 0x01, 1, 0}));

    NetworkReader reader;
    const Bytes bytes = Written(writer);
    reader.Replace(bytes);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadSingle(), 1.0f);
    EXPECT_EQ(reader.ReadUInt32(), 0x01020304u);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
}

TEST(FixedValues, OnlyTheByteOneReadsAsTrue) {
    // 2 and 0xFF would be true under a non-zero test, so they tell the two rules apart.
    const Bytes bytes = {2, 0xFF, 1};
    NetworkReader reader;
    reader.Replace(bytes);
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
}

// A text is a two-byte length, low byte first, followed by its bytes. The last one is a single
// character of two UTF-8 bytes, so its length is 2. A null pointer and an empty text both write 00
// 00, which is why the reader cannot tell them apart and returns an empty text for both.
TEST(Text, IsCountedInUtf8BytesAndAbsentOrEmptyBothWriteZero) {
    NetworkWriter writer;
    writer.Write("abc");
    writer.Write("");
    writer.Write(static_cast<const char*>(nullptr));
    writer.Write(std::string("\xC3\xA9"));
    EXPECT_EQ(Written(writer), (Bytes{0x03, 0x00, 'a', 'b', 'c', 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0xC3, 0xA9}));

    NetworkReader reader;
    const Bytes bytes = Written(writer);
    reader.Replace(bytes);
    EXPECT_EQ(reader.ReadString(), "abc");
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), "\xC3\xA9");
}

TEST(Text, LongestTextIs32767Utf8BytesAndTheErrorCountsUtf16Units) {
    NetworkWriter writer;
    writer.Write(std::string(32767, 'x'));
    // Two length bytes come before the text.
    EXPECT_EQ(writer.Position(), 2u + 32767u);
    NetworkReader reader;
    const Bytes bytes = Written(writer);
    reader.Replace(bytes);
    EXPECT_EQ(reader.ReadString(), std::string(32767, 'x'));

    struct Case {
        std::string text;
        std::string message;
    };
    std::string twoByteChars;
    for (int i = 0; i < 20000; ++i) twoByteChars += "\xD0\x96";  // 40000 bytes, 20000 units
    std::string astral;
    for (int i = 0; i < 8192; ++i) astral += "\xF0\x9F\x98\x80";  // 32768 bytes, 16384 units
    // The limit is checked in bytes but the message counts UTF-16 units, so the numbers in the
    // last two messages lie below 32768 although the texts are refused. The third text has exactly
    // 32768 bytes, one more than is allowed; its characters take four bytes and two units each.
    const std::vector<Case> cases = {
        {std::string(32768, 'x'), "Serialize(string) too long: 32768"},
        {twoByteChars, "Serialize(string) too long: 20000"},
        {astral, "Serialize(string) too long: 16384"},
    };
    for (const auto& c : cases) {
        NetworkWriter failing;
        failing.Write(std::int32_t{7});
        try {
            failing.Write(c.text);
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // What was written before the failing value stays.
        EXPECT_EQ(Written(failing), (Bytes{7, 0, 0, 0}));
    }
}

TEST(Text, IllFormedUtf8FromAPeerBecomesReplacementCharacters) {
    struct Case {
        Bytes text;
        std::string decoded;
    };
    // The UTF-8 form of U+FFFD.
    const std::string r = "\xEF\xBF\xBD";
    // The number of replacements matters as well as their presence. E2 82 is a valid start that
    // ends too early, so it is replaced as one piece. ED cannot be followed by A0, C0 can never
    // start a character and F4 cannot be followed by 90, so in those cases each byte is replaced
    // on its own. The last case is well formed and must pass unchanged.
    const std::vector<Case> cases = {
        {{'a', 0xFF, 'b'}, "a" + r + "b"},
        {{0xC3}, r},
        {{0xE2, 0x82}, r},                        // truncated sequence: one replacement
        {{0xED, 0xA0, 0x80}, r + r + r},           // surrogate code point
        {{0xC0, 0xAF}, r + r},                     // overlong form
        {{0xF4, 0x90, 0x80, 0x80}, r + r + r + r},  // above U+10FFFF
        {{0xE2, 0x82, 0xAC}, "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        // The texts are at most four bytes long, so the high byte of the length is zero.
        Bytes bytes = {static_cast<std::uint8_t>(c.text.size()), 0};
        bytes.insert(bytes.end(), c.text.begin(), c.text.end());
        NetworkReader reader;
        reader.Replace(bytes);
        EXPECT_EQ(reader.ReadString(), c.decoded);
    }
}

TEST(Text, ReadIsRefusedWhenReplacementCharactersGrowItPastTheWritableLength) {
    struct Case {
        Bytes text;
        std::size_t decodedSize;  // 0: refused
        std::string message;
    };
    // Each stray byte decodes to a three-byte U+FFFD.
    Bytes fits(10922, 0xFF);
    // 10922 replacements of three bytes make 32766, and the letter brings the text to 32767, the
    // longest that can be written. The second letter in oneOver makes it 32768.
    fits.push_back('a');
    Bytes oneOver = fits;
    oneOver.push_back('b');
    const std::vector<Case> cases = {
        {fits, 32767, ""},
        {oneOver, 0, "ReadString() too long when decoded: 32768"},
        {Bytes(32767, 0xFF), 0, "ReadString() too long when decoded: 98301"},
    };
    for (const auto& c : cases) {
        Bytes bytes = {static_cast<std::uint8_t>(c.text.size()), static_cast<std::uint8_t>(c.text.size() >> 8)};
        bytes.insert(bytes.end(), c.text.begin(), c.text.end());
        NetworkReader reader;
        reader.Replace(bytes);
        // The old content shows that a refused read leaves the text empty rather than unchanged.
        std::string text = "old";
        try {
            reader.ReadString(text);
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
            EXPECT_TRUE(text.empty());
            continue;
        }
        // A case that should have been refused but was not also stops here, as its expected size
        // is 0.
        ASSERT_EQ(text.size(), c.decodedSize) << c.message;
        // What was read writes back and reads the same.
        NetworkWriter writer;
        writer.Write(text);
        const Bytes again = Written(writer);
        reader.Replace(again);
        EXPECT_EQ(reader.ReadString(), text);
    }
}

TEST(ReadErrors, NameTheReadAndTheBuffer) {
    // FA announces three more bytes and only two follow, so the error names position 3, where the
    // missing byte should be. The four-byte integer below fails at the same place because its
    // bytes are then read one at a time.
    EXPECT_EQ(ReadFailure({0xFA, 0x01, 0x02}, [](NetworkReader& r) { r.ReadPackedUInt32(); }),
              "NetworkReader:ReadByte out of range:NetBuf sz:3 pos:3");
    EXPECT_EQ(ReadFailure({1, 2, 3}, [](NetworkReader& r) { r.ReadInt32(); }),
              "NetworkReader:ReadByte out of range:NetBuf sz:3 pos:3");
    EXPECT_EQ(ReadFailure({}, [](NetworkReader& r) { r.ReadBoolean(); }),
              "NetworkReader:ReadByte out of range:NetBuf sz:0 pos:0");
    // The length says 5 but two bytes are left; the position stays at 2, just after the length.
    EXPECT_EQ(ReadFailure({0x05, 0x00, 'a', 'b'}, [](NetworkReader& r) { r.ReadString(); }),
              "NetworkReader:ReadBytes out of range: (5) NetBuf sz:4 pos:2");
    // 00 80 is 32768, low byte first. The length is refused before any text byte is asked for, so
    // the message is not the one about missing bytes.
    EXPECT_EQ(ReadFailure({0x00, 0x80}, [](NetworkReader& r) { r.ReadString(); }), "ReadString() too long: 32768");
    EXPECT_EQ(ReadFailure({0xFF, 0xFF}, [](NetworkReader& r) { r.ReadString(); }), "ReadString() too long: 65535");
}

TEST(ReadErrors, ListCountIsCheckedAgainstTheBytesLeftBeforeAnyAllocation) {
    // Count 5 of items of at least 2 bytes, with 9 bytes left.
    Bytes bytes = {0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 5 items of 2 bytes need 10 bytes and 9 are left. With the byte added below, the need is met
    // exactly and the count is accepted.
    EXPECT_EQ(ReadFailure(bytes, [](NetworkReader& r) { r.ReadCount(2); }),
              "NetworkReader:ReadCount out of range: (5) NetBuf sz:10 pos:1");
    NetworkReader reader;
    bytes.push_back(10);
    reader.Replace(bytes);
    EXPECT_EQ(reader.ReadCount(2), 5u);
    // A count near 2^32 in a short message is refused at once.
    EXPECT_EQ(ReadFailure({0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0}, [](NetworkReader& r) { r.ReadCount(); }),
              "NetworkReader:ReadCount out of range: (4294967295) NetBuf sz:6 pos:5");
}

TEST(Buffer, GrowsByHalfInSinglePrecisionKeepingOneFreeByte) {
    NetworkWriter writer;
    std::vector<std::size_t> capacities;
    std::size_t last = writer.AsArraySegment().Array.size();
    capacities.push_back(last);
    // 1100 writes are enough to pass the step at 1094 and reach 1641.
    for (int i = 0; i < 1100; ++i) {
        writer.Write(true);
        if (writer.AsArraySegment().Array.size() != last) {
            last = writer.AsArraySegment().Array.size();
            capacities.push_back(last);
        }
        // The 64th byte would fill the array completely, so it grows on that write and not on the
        // 65th.
        if (i == 63) {
            EXPECT_EQ(last, 96u) << "after the 64th byte";
        }
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{64, 96, 144, 216, 324, 486, 729, 1094, 1641}));

    // One text larger than several steps grows once, to the first step past it.
    NetworkWriter big;
    // With its two length bytes the text needs 1002 bytes: 729 is too small and 1094 is the first
    // step that holds it.
    big.Write(std::string(1000, 'x'));
    EXPECT_EQ(big.AsArraySegment().Array.size(), 1094u);
}

TEST(Buffer, SeekZeroKeepsCapacityAndAReaderIgnoresTheLeftoverTail) {
    NetworkWriter writer;
    // 102 bytes with the length, which takes the array past 96 to 144. The size must still be 144
    // after SeekZero and the short message.
    writer.Write(std::string(100, 'x'));
    writer.SeekZero();
    writer.WritePackedUInt32(300);
    writer.Write("ok");
    const ArraySegment segment = writer.AsArraySegment();
    EXPECT_EQ(segment.Array.size(), 144u);
    EXPECT_EQ(segment.Offset, 0u);
    // Two bytes for 300, then two length bytes and the two letters.
    EXPECT_EQ(segment.Count, 6u);

    // The whole backing array, not only the written part.
    NetworkReader reader;
    reader.Replace(segment.Array);
    EXPECT_EQ(reader.ReadPackedUInt32(), 300u);
    EXPECT_EQ(reader.ReadString(), "ok");
}

// Serializes a freshly filled sample before each test and keeps the bytes in message, separate
// from the writer's array, so that a test can read or cut them freely.
class SamplePayloadCodec : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::FillSample(sample);
        writer.SeekZero();
        sample.Serialize(writer);
        message = Written(writer);
    }
    Testing::SamplePayload sample;
    NetworkWriter writer;
    Bytes message;
};

TEST_F(SamplePayloadCodec, RoundTripsEveryField) {
    NetworkReader reader;
    reader.Replace(message);
    Testing::SamplePayload read;
    read.Units.resize(20);  // a reused object with a longer list
    read.Deserialize(reader);
    EXPECT_EQ(read, sample);
    // Nothing may be left over: an unread tail would mean that Serialize and Deserialize disagree
    // about the fields.
    EXPECT_EQ(reader.Position(), message.size());
}

// Cuts the message at each length from 0 to one byte short. Each cut must throw, so no trailing
// byte may be optional, and the type must be std::out_of_range, as any other exception fails the
// check.
TEST_F(SamplePayloadCodec, TruncatedAtEveryByteFailsOutOfRangeAndNothingElse) {
    for (std::size_t length = 0; length < message.size(); ++length) {
        const Bytes truncated(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(length));
        NetworkReader reader;
        reader.Replace(truncated);
        Testing::SamplePayload read;
        EXPECT_THROW(read.Deserialize(reader), std::out_of_range) << "length " << length;
        // A failed read must not have moved past the bytes it was given.
        EXPECT_LE(reader.Position(), length);
    }
}

}  // namespace
}  // namespace Modules::Network
