#pragma once
// Whole-file writes and reading a stream to its end, for the content cache (downloads stored,
// cached tables read back) on the content worker thread; safe on any thread.
//
// The helpers take paths as they are: they resolve nothing and confine nothing. Paths built from
// server data (the content manifest) must already be confined to their folder by the caller.
//
// Failures (missing file, no access, full storage, a broken stream) throw std::runtime_error
// naming the path; the caller reports them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <vector>

namespace ORV::Project::Utils {

inline constexpr std::size_t READ_BUFFER_LENGTH = 32768;

// Creates the folder part of path when missing, then creates or truncates the file and writes
// all of data.
void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data);
// Creates or truncates the file and hands a binary stream over it to action; creates no folder.
void WriteAllBytes(const std::filesystem::path& path, const std::function<void(std::ostream&)>& action);

// Every byte of stream up to its end, read through a fresh buffer of READ_BUFFER_LENGTH that
// doubles whenever the stream fills it. Each call has its own buffer, so two content workers may
// read at once.
std::vector<std::uint8_t> ReadFully(std::istream& stream);
// The same through a buffer the caller keeps across calls (one per thread): it only grows, so
// steady reads allocate just their exact-size result. An empty buffer starts at READ_BUFFER_LENGTH.
std::vector<std::uint8_t> ReadFully(std::istream& stream, std::vector<std::uint8_t>& buffer);

}  // namespace ORV::Project::Utils
