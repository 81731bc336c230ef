#pragma once
// How a store reads the bytes of one table file: the content loader of the server connection
// downloads Remote files (within RemoteTimeoutMs) and reads the others from the application's
// files; LocalStorageDataManager here reads the manifest and files shipped under a folder (the
// application's "Storage"), for the desktop client and tests.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/storage/config_file.h"

namespace ORV::Data {

class Storage;

class IStorageDataManager {
public:
    static constexpr int RemoteTimeoutMs = 15000;

    virtual ~IStorageDataManager() = default;
    // Reads the entry's bytes and adds them to the store under the entry's name; a file that
    // can't be read or ingested throws ContentError naming it.
    virtual void AddTemplate(Storage& storage, const FileInfo& entry) = 0;
};

class LocalStorageDataManager final : public IStorageDataManager,
                                      public std::enable_shared_from_this<LocalStorageDataManager> {
public:
    explicit LocalStorageDataManager(std::filesystem::path folder) : _folder(std::move(folder)) {}

    static std::string GetConfigName(std::string_view language) { return "config_" + std::string(language) + ".amf"; }

    // The shipped manifest of the language as Internal entries. A missing, empty or cut manifest,
    // or one that lists no file, throws ContentError naming it.
    ConfigFile ReadManifest(std::string_view language) const;
    void AddTemplate(Storage& storage, const FileInfo& entry) override;

    // A new store of the shipped content: every file added at once, or, when lazy, the manifest
    // given to the store so that each table loads on first use.
    std::shared_ptr<Storage> CreateStorage(std::string_view language, bool lazy);

private:
    std::filesystem::path _folder;
};

}  // namespace ORV::Data
