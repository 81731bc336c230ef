// A manifest is server bytes: reading it for any place may only throw std::runtime_error, and
// every entry it gives has a safe path that stays inside the storage folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "net/content/content_path.h"
#include "net/content/manifest.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink quiet;
    static auto* previous = Platform::Log::SetSink(&quiet);
    (void)previous;
    using Place = DataManager::FileInfo::FilePlace;
    for (auto place : {Place::Internal, Place::External, Place::Remote}) {
        try {
            auto manifest = DataManager::Manifest::Read(std::span(data, size), place);
            for (const auto& file : manifest.Files) {
                if (!DataManager::ContentPath::IsSafe(file.Path) || !DataManager::ContentPath::IsSafeKey(file.Url))
                    std::abort();
                DataManager::ContentPath::Inside("/storage", file.Path);
            }
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
