/*
 * Decodes manifests and compares them by table name and digest. Read validates the raw entries
 * before it builds a ConfigFile, and the other operations work on such results. In a load,
 * RemoveOldFiles clears outdated stored files, Mark chooses between the shipped and the stored
 * copy, Diff lists what the server has differently, and Add merges the downloads back. Mark has to
 * run before Diff, because it puts the digest of the copy in use into the local entry that Diff
 * compares.
 */
#include "net/content/manifest.h"

#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/amf/amf.h"
#include "core/utils/md5.h"
#include "net/content/content_files.h"
#include "net/content/content_path.h"
#include "platform/log/log.h"

namespace DataManager {
namespace {

bool IsHexDigest(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("Manifest: " + what); }

}  // namespace

ConfigFile Manifest::Read(std::span<const std::uint8_t> bytes, FileInfo::FilePlace place) {
    // No bytes count as a valid manifest without entries, so a caller that needs entries has to
    // test for them itself.
    if (bytes.empty()) return {};
    Amf value;
    if (value.Decode(bytes.data(), bytes.size()) < 0 || !value.IsArray()) Fail("not one AMF3 array");
    const Amf templates = value[ConfigFile::TEMPLATES_KEY];
    if (!templates.IsArray()) Fail("\"templates\" is missing or not an array");
    for (const auto& item : templates) {
        if (!item.HasKey) Fail("an entry without a key");
        const std::string key(item.Key);
        if (!ContentPath::IsSafeKey(key)) Fail("unsafe key \"" + key + "\"");
        const auto md5 = item.Value.Get(ConfigFile::MD5_KEY, std::nullopt);
        // A digest that is present must be well formed whatever the place. An absent one is an
        // error just for Remote, as a download couldn't be checked without it.
        if (md5 ? !IsHexDigest(*md5) : place == FileInfo::FilePlace::Remote)
            Fail("entry \"" + key + "\" has no 32-digit md5");
    }
    ConfigFile manifest(bytes, place);
    // The raw keys passed above, but Path and Name are derived from them by ConfigFile, so the
    // derived values are checked too. An entry without a name would be of no use to the lookups by
    // name below.
    for (const auto& file : manifest.Files)
        if (!ContentPath::IsSafe(file.Path) || file.Name.empty()) Fail("entry \"" + file.Url + "\" names no file");
    return manifest;
}

ConfigFile Manifest::Diff(const ConfigFile& local, const ConfigFile& remote) {
    ConfigFile diff;
    for (const auto& entry : remote.Files) {
        const FileInfo* mine = local.GetTemplate(entry.Name);
        // The digests are compared as text, so the same digest in the other hex case counts as
        // changed.
        if (!mine || mine->Hash != entry.Hash) diff.Files.push_back(entry);
    }
    return diff;
}

void Manifest::Mark(ConfigFile& internal, ConfigFile& external, const ConfigFile* remote) {
    for (auto& entry : internal.Files) {
        const FileInfo* stored = external.GetTemplate(entry.Name);
        // With shipped digest A and stored digest B the entry becomes External; with no stored
        // copy, or an equal one, the shipped file stays in use.
        entry.Place = !stored || stored->Hash == entry.Hash ? FileInfo::FilePlace::Internal : FileInfo::FilePlace::External;
        if (remote) {
            const FileInfo* server = remote->GetTemplate(entry.Name);
            // The server's version overrides a differing stored copy: shipped A, stored B and
            // server A bring the entry back to Internal.
            if (server && server->Hash == entry.Hash) entry.Place = FileInfo::FilePlace::Internal;
        }
        // Later comparisons must see the digest of the copy in use. Bytes that RemoveOldFiles has
        // already read come along and spare a second read.
        if (stored && !entry.IsInternal()) {
            entry.Hash = stored->Hash;
            if (stored->FileBinary) entry.FileBinary = stored->FileBinary;
        }
    }
    for (auto& stored : external.Files) {
        if (internal.GetTemplate(stored.Name)) continue;
        stored.Place = FileInfo::FilePlace::External;
        internal.Files.push_back(stored);
    }
}

void Manifest::Add(ConfigFile& local, const ConfigFile& diff) {
    for (const auto& entry : diff.Files) {
        // A known entry keeps its own Hash and Place and takes over just the bytes.
        if (FileInfo* mine = local.GetTemplate(entry.Name)) mine->FileBinary = entry.FileBinary;
        else local.Files.push_back(entry);
    }
}

bool Manifest::RemoveOldFiles(ConfigFile& external, const ConfigFile& remote, const std::filesystem::path& externalPath) {
    bool deleted = false;
    for (const auto& server : remote.Files) {
        FileInfo* stored = external.GetTemplate(server.Name);
        if (!stored) continue;
        const auto path = ContentPath::Inside(externalPath, stored->Path);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        auto bytes = ContentFiles::Read(path);
        // The server's digest decides here, not the stored manifest's, so an intact file of
        // another version is deleted as well.
        if (ContentFiles::HashMatches(bytes, server.Hash)) {
            stored->FileBinary = std::move(bytes);
            stored->Place = FileInfo::FilePlace::External;
        } else {
            std::filesystem::remove(path, error);
            ::Platform::Log::Info("Delete template " + server.Name + " " + server.Hash + " != " +
                                  ORV::Project::Utils::GetMd5(bytes));
            deleted = true;
        }
    }
    return deleted;
}

}  // namespace DataManager
