/*
 * Pins the exact bytes that ByteArray produces, not just that a value survives writing and
 * reading, so a change to the stored format fails here even when both directions change together.
 */
#include "net/framing/byte_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace Modules::ServerConnection {
namespace {

// The cases sit on both sides of each change of length, plus 0 and the largest 32-bit value.
TEST(ByteArray, PackedFormRoundTripsAtEveryBoundary) {
    const struct Case {
        std::uint32_t Value;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        {0, {0}},
        {240, {240}},
        {241, {241, 1}},
        {2287, {248, 255}},
        {2288, {249, 0, 0}},
        {67823, {249, 255, 255}},
        {67824, {250, 0xF0, 0x08, 0x01}},
        {16777215, {250, 0xFF, 0xFF, 0xFF}},
        {16777216, {251, 0, 0, 0, 1}},
        {0xFFFFFFFFu, {251, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        std::uint8_t buffer[8] = {};
        // Writing at offset 1 shows that the result is an offset and not a length, so end - 1 is
        // the number of bytes written.
        const int end = ByteArray::WritePacked(buffer, 1, c.Value);
        EXPECT_EQ(end - 1, ByteArray::GetPackedSize(c.Value)) << c.Value;
        EXPECT_EQ(std::vector<std::uint8_t>(buffer + 1, buffer + end), c.Bytes) << c.Value;
        std::uint32_t read = 0;
        EXPECT_EQ(ByteArray::ReadPacked(buffer, 1, read), end);
        EXPECT_EQ(read, c.Value);
    }
    // 252 is the first value past 251, the highest marker in use.
    const std::uint8_t invalid[] = {252};
    std::uint32_t value = 0;
    EXPECT_THROW(ByteArray::ReadPacked(invalid, 0, value), std::invalid_argument);
}

TEST(ByteArray, ScalarsAreLittleEndian) {
    std::uint8_t buffer[32] = {};
    int offset = ByteArray::Write(buffer, 0, std::int32_t{-2});
    offset = ByteArray::Write(buffer, offset, std::uint16_t{0x1234});
    offset = ByteArray::Write(buffer, offset, Platform::Math::Vector3(1.0F, -2.0F, 0.5F));
    // 4 bytes for the int32, 2 for the uint16 and 3 floats of 4 make 18.
    EXPECT_EQ(offset, 18);
    EXPECT_EQ(buffer[0], 0xFE);
    EXPECT_EQ(buffer[3], 0xFF);
    EXPECT_EQ(buffer[4], 0x34);
    std::int32_t i = 0;
    std::uint16_t s = 0;
    Platform::Math::Vector3 v;
    offset = ByteArray::Read(buffer, 0, i);
    offset = ByteArray::Read(buffer, offset, s);
    ByteArray::Read(buffer, offset, v);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(s, 0x1234);
    EXPECT_EQ(v.Y, -2.0F);
    const std::uint8_t header[] = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(ByteArray::ReadBigEndian(header), 0x01020304u);
    EXPECT_EQ(ByteArray::ReadLittleEndian(header), 0x04030201u);
}

}  // namespace
}  // namespace Modules::ServerConnection
