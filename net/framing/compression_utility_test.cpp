/*
 * Checks both inflating paths with streams made on the spot, first whole and then spoiled in one
 * respect at a time. CompressDeflate makes the zlib streams, while the gzip ones come from a local
 * helper that calls zlib directly. Failures are checked by exception type alone, not by message.
 */
#include "net/framing/compression_utility.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace Compression {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// deflateBound leaves room for the whole result, so a single deflate call with Z_FINISH completes
// the stream. The 16 added to MAX_WBITS selects the gzip wrapper.
Bytes Gzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, text.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(CompressionUtility, InflatesExactlyTheDeclaredLengthAndIgnoresTrailingBytes) {
    const Bytes data = Text(std::string(300, 'a') + "tail");
    Bytes zipped = CompressionUtility::CompressDeflate(data.data(), data.size());
    zipped.push_back(0xEE);
    EXPECT_EQ(CompressionUtility::DecompressDeflate(zipped.data(), zipped.size(), 304), data);
}

TEST(CompressionUtility, DeflateStreamsThatDoNotMatchTheirLengthFail) {
    const Bytes data = Text(std::string(300, 'a'));
    const Bytes zipped = CompressionUtility::CompressDeflate(data.data(), data.size());
    // Before: an early end was zero-padded and a longer stream cut to the length.
    EXPECT_THROW(CompressionUtility::DecompressDeflate(zipped.data(), zipped.size(), 301), CompressionError);
    EXPECT_THROW(CompressionUtility::DecompressDeflate(zipped.data(), zipped.size(), 299), CompressionError);
    // The cut falls inside the four-byte checksum at the end: all 300 bytes can come out, yet the
    // stream never reaches its end.
    EXPECT_THROW(CompressionUtility::DecompressDeflate(zipped.data(), zipped.size() - 3, 300), CompressionError);
    const Bytes garbage = Text("not zlib at all");
    EXPECT_THROW(CompressionUtility::DecompressDeflate(garbage.data(), garbage.size(), 5), CompressionError);
}

TEST(CompressionUtility, GzipFormatErrorsFail) {
    // The text is 70012 bytes long, more than the reader's 65536-byte chunk, so inflating it takes
    // more than one round.
    const std::string text = "h\xC3\xA9llo gzip " + std::string(70000, 'g');
    const Bytes zipped = Gzip(text);
    EXPECT_EQ(CompressionUtility::DecompressGzip(zipped.data(), zipped.size()), text);
    Bytes damaged = zipped;
    // The last eight bytes are the CRC and then the length, four each, so the fifth from the end
    // belongs to the CRC.
    damaged[damaged.size() - 5] ^= 0xFF;  // the CRC
    EXPECT_THROW(CompressionUtility::DecompressGzip(damaged.data(), damaged.size()), CompressionError);
    EXPECT_THROW(CompressionUtility::DecompressGzip(zipped.data(), zipped.size() / 2), CompressionError);
    const Bytes garbage = Text("plain text");
    EXPECT_THROW(CompressionUtility::DecompressGzip(garbage.data(), garbage.size()), CompressionError);
}

}  // namespace
}  // namespace Compression
