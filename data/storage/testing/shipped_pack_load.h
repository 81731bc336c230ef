#pragma once
// The shipped sample pack read by the local loader, as the desktop client reads it, for the tests
// that check what it holds.

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/storage/storage.h"
#include "data/storage/storage_data_manager.h"
#include "platform/log/log_capture.h"

namespace ORV::Data::Testing {

inline const std::filesystem::path kPack = std::filesystem::path(CB_ASSETS_DIR) / "Storage";

struct Load {
    const char* Language;
    bool Lazy;
};
inline constexpr Load kLoads[] = {{"ru", false}, {"ru", true}, {"en", false}, {"en", true}};

inline std::string Describe(const Load& load) {
    return std::string(load.Language) + (load.Lazy ? " lazily" : " eagerly");
}

// The pack's store, with every table read (by Preload when lazy); the failures Preload reported
// and the warning and error lines of the whole load go to the out parameters.
inline std::shared_ptr<Storage> LoadPack(const Load& load, std::vector<std::string>& failures,
                                         std::vector<Platform::LogLine>& complaints) {
    Platform::LogCapture log;
    auto manager = std::make_shared<LocalStorageDataManager>(kPack);
    std::shared_ptr<Storage> storage = manager->CreateStorage(load.Language, load.Lazy);
    Platform::Engine::Routine preload =
        storage->Preload([&](const std::exception& error) { failures.emplace_back(error.what()); });
    while (preload.MoveNext()) {
    }
    for (const Platform::LogLine& line : log.Lines()) {
        if (line.Level != Platform::LogLevel::Info) complaints.push_back(line);
    }
    return storage;
}

}  // namespace ORV::Data::Testing
