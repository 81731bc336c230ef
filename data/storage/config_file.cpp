/*
 * Turns the bytes of a manifest into FileInfo entries and finds them by table name. The
 * constructor decodes the bytes, walks the templates map and derives a path and a name from each
 * key it takes; both GetTemplate forms then scan Files from the front, so of two equal names the
 * earlier wins.
 */
#include "data/storage/config_file.h"

#include <string>

#include "core/amf/amf.h"

namespace ORV::Data {
namespace {

std::string StripMd5(std::string path) {
    for (std::size_t at = path.find("_md5"); at != std::string::npos; at = path.find("_md5", at)) {
        // Fewer than 36 characters from the mark onwards cannot hold a full hash, so the rest
        // stays as it is.
        if (path.size() - at < 4 + 32) break;
        path.erase(at, 4 + 32);
    }
    return path;
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

ConfigFile::ConfigFile(std::span<const std::uint8_t> bytes, FileInfo::FilePlace place) {
    if (bytes.empty()) return;
    Amf manifest;
    manifest.Decode(bytes.data(), bytes.size());
    const Amf templates = manifest[TEMPLATES_KEY];
    for (const auto& item : templates) {
        if (!item.HasKey) continue;
        FileInfo info;
        info.Url = std::string(item.Key);
        info.Path = info.Url.substr(0, info.Url.find('?'));
        if (place == FileInfo::FilePlace::External || place == FileInfo::FilePlace::Remote) {
            info.Path = StripMd5(info.Path);
        }
        // Has to follow the stripping: otherwise the 32 hash characters would stay in the name and
        // lookups by table name would miss.
        info.Name = NameOf(info.Path);
        info.Hash = item.Value.Get(MD5_KEY, std::string());
        info.Place = place;
        Files.push_back(std::move(info));
    }
}

const FileInfo* ConfigFile::GetTemplate(std::string_view name) const {
    for (const FileInfo& file : Files) {
        if (file.Name == name) return &file;
    }
    return nullptr;
}

FileInfo* ConfigFile::GetTemplate(std::string_view name) {
    for (FileInfo& file : Files) {
        if (file.Name == name) return &file;
    }
    return nullptr;
}

}  // namespace ORV::Data
