#include "data/storage/storage_data_manager.h"

#include <fstream>
#include <iterator>

#include "data/content/content_error.h"
#include "data/storage/storage.h"

namespace ORV::Data {
namespace {

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ConfigFile LocalStorageDataManager::ReadManifest(std::string_view language) const {
    const auto bytes = ReadBytes(_folder / GetConfigName(language));
    if (!bytes) return ConfigFile();
    return ConfigFile(*bytes, FileInfo::FilePlace::Internal);
}

void LocalStorageDataManager::AddTemplate(Storage& storage, const FileInfo& entry) {
    if (entry.FileBinary) {
        storage.AddFileBinary(entry.Name, *entry.FileBinary);
        return;
    }
    // This loader has no network; remote files arrive with their bytes from the downloader.
    if (entry.Place == FileInfo::FilePlace::Remote) {
        throw ContentError("Table file " + entry.Name + " is remote and was not downloaded");
    }
    const auto bytes = ReadBytes(_folder / entry.Path);
    if (!bytes) throw ContentError("Table file " + entry.Name + " can't be read from " + entry.Path);
    storage.AddFileBinary(entry.Name, *bytes);
}

std::shared_ptr<Storage> LocalStorageDataManager::CreateStorage(std::string_view language, bool lazy) {
    auto storage = std::make_shared<Storage>();
    auto manifest = std::make_shared<ConfigFile>(ReadManifest(language));
    if (lazy) {
        storage->SetConfigFile(manifest, shared_from_this());
        return storage;
    }
    for (const FileInfo& entry : manifest->Files) AddTemplate(*storage, entry);
    storage->CheckContent();
    return storage;
}

}  // namespace ORV::Data
