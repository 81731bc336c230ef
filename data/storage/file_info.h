#pragma once
// One table file of a content manifest: its table identifier, where its bytes come from, their
// MD5, and the bytes once in memory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ORV::Data {

class FileInfo {
public:
    enum class FilePlace : std::int32_t { None = 0, Internal = 1, External = 2, Remote = 3 };

    // The table identifier: the file name of Path without its extension.
    std::string Name;
    // The address without its query.
    std::string Path;
    // The address exactly as the manifest names it.
    std::string Url;
    // MD5 of the bytes as 32 lower-case hexadecimal digits; empty when the manifest has none.
    std::string Hash;
    FilePlace Place = FilePlace::None;
    std::optional<std::vector<std::uint8_t>> FileBinary;

    bool IsInternal() const { return Place == FilePlace::Internal; }
    std::string ToString() const { return "Path " + Path + ", Name " + Name + ", Url " + Url + ", Hash " + Hash; }
};

}  // namespace ORV::Data
