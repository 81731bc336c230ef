#pragma once
// The content loader's view of the manifests of one language: the shipped one (Internal), the
// copy kept from the last download (External) and the server's (Remote). Reading checks every
// entry; Diff, Mark, Add and RemoveOldFiles decide per table where its bytes come from and what
// must be downloaded. Content worker thread.

#include <filesystem>
#include <span>
#include <string>

#include "data/storage/config_file.h"

namespace DataManager {

using ORV::Data::ConfigFile;
using ORV::Data::FileInfo;

class Manifest {
public:
    // The entries of the bytes; no bytes give none. Throws std::runtime_error naming the fault
    // or the entry: bytes that are not one AMF3 value, no "templates" or one that is not an
    // array, a key that is no safe path, an "md5" that is not 32 hexadecimal digits.
    static ConfigFile Read(std::span<const std::uint8_t> bytes, FileInfo::FilePlace place);

    // The entries of `remote` (in its order) that `local` lacks or holds with another hash.
    static ConfigFile Diff(const ConfigFile& local, const ConfigFile& remote);
    // Called on the shipped manifest: decides each entry's place and the hash of the copy in use;
    // tables that only the stored manifest names are appended as External.
    static void Mark(ConfigFile& internal, ConfigFile& external, const ConfigFile* remote);
    // Merges downloaded entries: bytes into the entry of the same name, or the entry appended.
    static void Add(ConfigFile& local, const ConfigFile& diff);
    // Called on the stored manifest: keeps the bytes of stored files that match the server,
    // deletes the others; true when a file was deleted.
    static bool RemoveOldFiles(ConfigFile& external, const ConfigFile& remote, const std::filesystem::path& externalPath);
};

}  // namespace DataManager
