/*
 * Reads a content manifest from a local folder and turns it into a store, either loaded in full or
 * left to load its tables on first access. Both ways pass through AddTemplate, which takes bytes
 * carried by the entry or reads and digest-checks the file, then hands them to the store. Failures
 * are thrown as ContentError with the file's name.
 */
#include "data/storage/storage_data_manager.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <span>

#include "core/amf/amf.h"
#include "core/utils/md5.h"
#include "data/content/content_error.h"
#include "data/storage/storage.h"

namespace ORV::Data {
namespace {

// nullopt means the file couldn't be opened; an empty file gives an empty vector, which
// ReadManifest reports separately.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HashMatches(std::span<const std::uint8_t> bytes, std::string_view expected) {
    const std::string actual = Project::Utils::GetMd5(bytes);
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Just the expected digest is lowered, so the comparison relies on GetMd5 returning
        // lower-case text.
        if (actual[i] != std::tolower(static_cast<unsigned char>(expected[i]))) return false;
    }
    return true;
}

}  // namespace

ConfigFile LocalStorageDataManager::ReadManifest(std::string_view language) const {
    const std::string name = GetConfigName(language);
    const auto bytes = ReadBytes(_folder / name);
    if (!bytes) throw ContentError("Content manifest " + name + " can't be read from " + _folder.string());
    if (bytes->empty()) throw ContentError("Content manifest " + name + " is empty");
    // A cut manifest would load the tables listed before the cut and drop the rest unnoticed.
    Amf value;
    const std::int32_t used = value.Decode(bytes->data(), bytes->size());
    if (used < 0 || static_cast<std::size_t>(used) != bytes->size() || !value.IsArray()) {
        throw ContentError("Content manifest " + name + " is no whole AMF3 value");
    }
    if (!value[ConfigFile::TEMPLATES_KEY].IsArray()) throw ContentError("Content manifest " + name + " has no \"templates\"");
    ConfigFile manifest(*bytes, FileInfo::FilePlace::Internal);
    if (manifest.Files.empty()) throw ContentError("Content manifest " + name + " lists no table file");
    return manifest;
}

void LocalStorageDataManager::AddTemplate(Storage& storage, const FileInfo& entry) {
    // Bytes carried by the entry are used whatever its Place, which is how a downloaded remote
    // file gets past the check below.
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
    // Shipped files are checked as downloaded ones are: a flipped byte reads as a plausible value.
    if (!entry.Hash.empty() && !HashMatches(*bytes, entry.Hash)) {
        throw ContentError("Table file " + entry.Name + " doesn't match its digest in the manifest");
    }
    storage.AddFileBinary(entry.Name, *bytes);
}

std::shared_ptr<Storage> LocalStorageDataManager::CreateStorage(std::string_view language, bool lazy) {
    auto storage = std::make_shared<Storage>();
    auto manifest = std::make_shared<ConfigFile>(ReadManifest(language));
    if (lazy) {
        // The store shares ownership of this manager and can call it long after this method
        // returns, so the manager must itself be held by a shared_ptr. The content check is left
        // to Preload.
        storage->SetConfigFile(manifest, shared_from_this());
        return storage;
    }
    // A throw here discards the half-filled store. The check follows the loop because it needs the
    // tables in place.
    for (const FileInfo& entry : manifest->Files) AddTemplate(*storage, entry);
    storage->CheckContent();
    return storage;
}

}  // namespace ORV::Data
