#pragma once
// The storage folder's file work for the content loader: a file is replaced whole or not at
// all, so a failure mid-write (full disk, killed process) leaves the copy that was there, and
// downloaded bytes are checked against the manifest before anything is written. Any thread.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace DataManager {

class ContentFiles {
public:
    // Writes a temporary file in the same folder (created when missing), flushes it to the
    // disk and renames it over `path`. Throws std::runtime_error naming the path.
    static void WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // The whole file; throws std::runtime_error naming the path when it can't be read.
    static std::vector<std::uint8_t> Read(const std::filesystem::path& path);
    // The bytes' MD5 against a manifest digest, hex case ignored.
    static bool HashMatches(std::span<const std::uint8_t> bytes, std::string_view expected);
};

}  // namespace DataManager
