#pragma once
// The manifest of one content version ("config_{lang}.amf"): its "templates" map each table
// file's address to its "md5". The content loader reads manifests into these; a store given one
// loads its tables lazily through it.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/storage/file_info.h"

namespace ORV::Data {

class ConfigFile {
public:
    static constexpr std::string_view TEMPLATES_KEY = "templates";
    static constexpr std::string_view MD5_KEY = "md5";

    ConfigFile() = default;
    // Reads the entries in file order; no bytes, or a manifest without "templates", give none.
    // External and Remote addresses lose every "_md5" + 32 characters from their path.
    ConfigFile(std::span<const std::uint8_t> bytes, FileInfo::FilePlace place);

    std::vector<FileInfo> Files;

    // The first entry of that table identifier (exact comparison), or null.
    const FileInfo* GetTemplate(std::string_view name) const;
    FileInfo* GetTemplate(std::string_view name);
};

}  // namespace ORV::Data
