// A room's entry is read from the relay's key-value store, which any peer may write.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/relay/room_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto entry = Platform::Relay::DecodeRoomEntry(std::string(reinterpret_cast<const char*>(data), size), error);
    if (entry) Platform::Relay::EncodeRoomEntry(*entry);
    return 0;
}
