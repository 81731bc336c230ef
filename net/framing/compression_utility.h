#pragma once
// The zlib codec of packed event-server frames (RFC 1950 streams) and a gzip reader. Inflation
// is strict: a stream must yield exactly the length its frame declares and then end; anything
// else throws CompressionError naming what was wrong, so that a damaged frame fails the
// transport instead of reaching the AMF3 decoder padded or cut.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Compression {

class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CompressionUtility {
public:
    // Inflates the zlib stream at the start of `bytes` to exactly `uncompressedLength` bytes;
    // bytes after the stream's end are ignored.
    static std::vector<std::uint8_t> DecompressDeflate(const std::uint8_t* bytes, std::size_t size,
                                                       int uncompressedLength);
    // The zlib stream of the data at the default level.
    static std::vector<std::uint8_t> CompressDeflate(const std::uint8_t* data, std::size_t size);
    // The gzip stream inflated to text (its bytes as they are, UTF-8 by convention).
    static std::string DecompressGzip(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace Compression
