/*
 * Feeds hand-built byte streams to a reader and compares the messages that come out. Plain and
 * Packed build single frames, Join strings them together, and Collected pairs a reader with the
 * list its action fills. The cases vary where the input is cut, how long it is and which header
 * field is wrong. After each bad frame the same reader gets a good one, to show that nothing of
 * the failure stays behind.
 */
#include "net/framing/message_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/framing/compression_utility.h"

namespace Modules::ServerConnection {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The length goes first, high byte first: "abc" becomes 0, 0, 0, 3, 'a', 'b', 'c'.
Bytes Plain(const std::string& payload) {
    const auto n = static_cast<std::uint32_t>(payload.size());
    Bytes frame;
    frame.reserve(payload.size() + 4);
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(n >> shift));
    for (const char c : payload) frame.push_back(static_cast<std::uint8_t>(c));
    return frame;
}

// A negative declaredUnpacked stands for the true size; any other value goes into the header as
// given, which lets a test declare a wrong length.
Bytes Packed(const std::string& payload, int declaredUnpacked = -1) {
    const Bytes zipped = Compression::CompressionUtility::CompressDeflate(
        reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    // The four bytes of the unpacked length count towards this field, the magic and the field
    // itself don't.
    const auto m = static_cast<std::uint32_t>(zipped.size() + 4);
    const auto u = static_cast<std::uint32_t>(declaredUnpacked < 0 ? payload.size() : declaredUnpacked);
    Bytes frame;
    frame.reserve(zipped.size() + 12);
    for (const char c : std::string("pack")) frame.push_back(static_cast<std::uint8_t>(c));
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(m >> shift));
    for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(u >> shift));
    for (const auto byte : zipped) frame.push_back(byte);
    return frame;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Collected {
    std::vector<std::string> Messages;
    // The bytes are copied into a string because those of a plain message are valid only during
    // this call.
    MessageReader Reader{[this](const std::uint8_t* bytes, int length) {
        Messages.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }};
    void Feed(const Bytes& bytes, std::size_t from, std::size_t to) {
        Reader.ContinueRead(bytes.data() + from, static_cast<int>(to - from));
    }
};

TEST(MessageReader, EverySplitOfPlainPackedPlainGivesThreeMessages) {
    const std::string big(300, 'z');
    const Bytes stream = Join({Plain("first"), Packed(big), Plain("third")});
    const std::vector<std::string> expected{"first", big, "third"};
    // The first cut visits every position; the second starts at the first and moves on by 3. Empty
    // pieces occur as well, for example when both cuts are at 0, and must change nothing.
    for (std::size_t a = 0; a <= stream.size(); ++a) {
        for (std::size_t b = a; b <= stream.size(); b += 3) {
            Collected c;
            c.Feed(stream, 0, a);
            c.Feed(stream, a, b);
            c.Feed(stream, b, stream.size());
            ASSERT_EQ(c.Messages, expected) << "split at " << a << " and " << b;
        }
    }
}

TEST(MessageReader, WaitsForWholeHeadersAndFrames) {
    Collected c;
    const Bytes frame = Plain("abc");
    c.Feed(frame, 0, 2);
    EXPECT_TRUE(c.Messages.empty());
    c.Feed(frame, 2, frame.size());
    EXPECT_EQ(c.Messages, std::vector<std::string>{"abc"});

    const Bytes packed = Packed("hello");
    // Seven bytes hold "pack" and three bytes of the next field. That is enough to recognise a
    // packed frame but short of its 12-byte header, so the reader must keep them and wait.
    c.Feed(packed, 0, 7);
    EXPECT_EQ(c.Messages.size(), 1u);
    c.Feed(packed, 7, packed.size());
    EXPECT_EQ(c.Messages.back(), "hello");

    Collected shortOne;
    const Bytes two{0, 0};
    shortOne.Feed(two, 0, 2);
    EXPECT_TRUE(shortOne.Messages.empty());
}

TEST(MessageReader, InputLongerThanOneChunkIsCut) {
    // A frame close to the limit arrives in one call.
    const std::string payload(static_cast<std::size_t>(MessageReader::MaxFrameLength), 'q');
    Collected c;
    const Bytes stream = Join({Plain(payload), Plain("after")});
    // The stream is 1048589 bytes, which makes 16 full chunks and one of 13 bytes. That last piece
    // holds the final 4 bytes of the first frame and the whole 9-byte second one, so a single Feed
    // has to deliver both messages.
    c.Feed(stream, 0, stream.size());
    ASSERT_EQ(c.Messages.size(), 2u);
    EXPECT_EQ(c.Messages[0].size(), payload.size());
    EXPECT_EQ(c.Messages[1], "after");
}

TEST(MessageReader, BadFramesFailNamingTheCause) {
    const std::string payload(40, 'x');
    Bytes badZlib = Packed(payload);
    // Twelve bytes of frame header and two of zlib header come first, so index 14 is the first
    // byte of compressed data.
    badZlib[14] ^= 0xFF;
    Bytes truncatedZlib = Packed(payload);
    // The limits are missed narrowly where possible: 0x00100001 is one over MaxFrameLength, and
    // the packed 0x00100005 is one over it once its 4 is taken off. The unpacked lengths are
    // little-endian, so 0, 0, 0x90, 0 is 9437184, over the 8388608 allowed, and a last byte of
    // 0x80 makes the value negative.
    const struct Case {
        const char* Name;
        Bytes Stream;
        const char* Error;
    } cases[] = {
        {"oversized plain", {0x00, 0x10, 0x00, 0x01}, "frame too large"},
        {"negative plain", {0xFF, 0xFF, 0xFF, 0xF0}, "frame too large"},
        {"oversized packed", {'p', 'a', 'c', 'k', 0x00, 0x10, 0x00, 0x05, 1, 0, 0, 0}, "frame too large"},
        {"unpacked too large", {'p', 'a', 'c', 'k', 0, 0, 0, 8, 0, 0, 0x90, 0}, "frame too large"},
        {"negative unpacked", {'p', 'a', 'c', 'k', 0, 0, 0, 8, 0, 0, 0, 0x80}, "bad unpacked length"},
        {"zero unpacked", {'p', 'a', 'c', 'k', 0, 0, 0, 8, 0, 0, 0, 0}, "bad unpacked length"},
        {"packed length below its field", {'p', 'a', 'c', 'k', 0, 0, 0, 3, 1, 0, 0, 0}, "bad frame length"},
        {"damaged zlib", badZlib, "bad zlib stream: "},
        {"unpacked length too short", Packed(payload, 39), "bad zlib stream: longer than the unpacked length"},
        {"unpacked length too long", Packed(payload, 41), "bad zlib stream: ends before the unpacked length"},
    };
    for (const auto& c : cases) {
        Collected collected;
        try {
            collected.Feed(c.Stream, 0, c.Stream.size());
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const FramingError& error) {
            // Only the start of the text is compared, since what follows "bad zlib stream: " can
            // be zlib's own wording.
            EXPECT_EQ(std::string(error.what()).rfind(c.Error, 0), 0u) << c.Name << ": " << error.what();
        }
        // The reader starts over: the next frame reads whole.
        const Bytes next = Plain("ok");
        collected.Feed(next, 0, next.size());
        EXPECT_EQ(collected.Messages, std::vector<std::string>{"ok"}) << c.Name;
    }
}

TEST(MessageReader, IsPackedNeedsFiveBytes) {
    const Bytes pack{'p', 'a', 'c', 'k'};
    const Bytes packAndMore{'p', 'a', 'c', 'k', 0};
    EXPECT_FALSE(MessageReader::IsPacked(pack));
    EXPECT_TRUE(MessageReader::IsPacked(packAndMore));
    // Four bytes from offset 2 would end at 6, past the five there are.
    EXPECT_FALSE(MessageReader::IsPacked(packAndMore, 2));
}

}  // namespace
}  // namespace Modules::ServerConnection
