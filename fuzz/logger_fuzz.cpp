// Client-API answers and request bodies pass through the request log's masking before they are
// logged: any text, however deeply nested, gives its lines without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/api/logger.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const ServerApi::Logger logger{[] { return Platform::DateTime(2026, 1, 2, 3, 4, 5); }};
    (void)ServerApi::Logger::Mask(text);
    logger.LogHttpRequestData(text, "Auth:auth");
    logger.LogHttpResponseData(text, "Auth:auth");
    return 0;
}
