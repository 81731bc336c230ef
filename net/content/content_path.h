#pragma once
// Manifest keys become file paths under the storage folder and addresses under the content
// server; a key from the server is checked before either is built from it, so that no entry can
// leave the folder ("../", absolute, "//host", "C:x") or smuggle escapes past the check ("%2e").

#include <filesystem>
#include <string_view>

namespace DataManager {

class ContentPath {
public:
    static constexpr std::size_t MaxLength = 255;

    // "/"-separated segments, none empty, "." or "..", no "\\", ":", NUL or "%", at most
    // MaxLength bytes.
    static bool IsSafe(std::string_view path);
    // A manifest key: its part before the first "?" is a safe path.
    static bool IsSafeKey(std::string_view key);
    // A language code: 1 to 16 of [A-Za-z0-9_-].
    static bool IsSafeLanguage(std::string_view language);
    // `folder`/`path` after normalising, when it stays inside `folder`; throws std::runtime_error
    // naming the path otherwise.
    static std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view path);
};

}  // namespace DataManager
