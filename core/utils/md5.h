#pragma once
// MD5 digests of content files and their text form. The content cache checks every cached table
// file against the manifest's MD5 text with GetMd5; it runs on the content worker thread, so
// every function here is safe on any thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace ORV::Project::Utils {

using Md5Digest = std::array<std::uint8_t, 16>;

// The MD5 of the bytes as HashToString text (32 lower-case hex digits).
std::string GetMd5(std::span<const std::uint8_t> binary);
// The MD5 of a whole file. A file that cannot be read throws std::runtime_error naming it.
std::string GetMd5(const std::filesystem::path& filePath);
Md5Digest GetMd5Bytes(const std::filesystem::path& filePath);

// Every byte as two lower-case hex digits, in order, without separators.
std::string HashToString(std::span<const std::uint8_t> hash);

}  // namespace ORV::Project::Utils
