/*
 * Checks text before it becomes part of a path or an address. IsSafe walks the segments between
 * slashes, IsSafeKey applies it to the part before the query, and Inside applies it once more
 * before joining, then confirms on the normalised result that the path is still below the folder.
 */
#include "net/content/content_path.h"

#include <stdexcept>
#include <string>

namespace DataManager {

bool ContentPath::IsSafe(std::string_view path) {
    if (path.empty() || path.size() > MaxLength) return false;
    for (char c : path)
        if (c == '\\' || c == ':' || c == '\0' || c == '%') return false;
    std::size_t start = 0;
    for (;;) {
        auto end = path.find('/', start);
        auto segment = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty segment covers a leading, doubled or trailing slash. "a/" gives "a" and then,
        // from start 2, an empty rest, which substr permits because start equals the size.
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool ContentPath::IsSafeKey(std::string_view key) { return IsSafe(key.substr(0, key.find('?'))); }

bool ContentPath::IsSafeLanguage(std::string_view language) {
    if (language.empty() || language.size() > 16) return false;
    for (char c : language) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path ContentPath::Inside(const std::filesystem::path& folder, std::string_view path) {
    if (!IsSafe(path)) throw std::runtime_error("Unsafe content path: " + std::string(path));
    auto base = folder.lexically_normal();
    auto full = (base / std::filesystem::path(std::string(path))).lexically_normal();
    // For the base /s and the full path /s/a/b this is a/b; a first component of ".." would mean
    // that the result had climbed out of the base.
    auto relative = full.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") throw std::runtime_error("Content path outside the storage: " + std::string(path));
    return full;
}

}  // namespace DataManager
