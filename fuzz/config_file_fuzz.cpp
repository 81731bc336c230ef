// The shipped or downloaded manifest of a content version: any bytes, read for any place, give
// entries or none, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/storage/config_file.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    using Place = ORV::Data::FileInfo::FilePlace;
    for (const Place place : {Place::Internal, Place::External, Place::Remote}) {
        const ORV::Data::ConfigFile config(std::span(data, size), place);
        for (const auto& file : config.Files) (void)config.GetTemplate(file.Name);
    }
    return 0;
}
