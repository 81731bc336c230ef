/*
 * Writes whole files and reads streams to their end, turning stream failures into exceptions. Both
 * writers open through OpenForWriting and finish through Close, since a stream shows a failed
 * write only in its state. The one-argument ReadFully lends a fresh buffer to the other overload,
 * which returns a copy of the bytes read.
 */
#include "core/utils/file_utils.h"

#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>

namespace ORV::Project::Utils {
namespace {

std::ofstream OpenForWriting(const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("Can't open file for writing: " + path.string());
    return file;
}

// Stream errors stick, so this one check after the last flush also catches a write that failed
// earlier. Leaving the close to the destructor would lose the error.
void Close(std::ofstream& file, const std::filesystem::path& path) {
    file.flush();
    file.close();
    if (!file) throw std::runtime_error("Can't write file: " + path.string());
}

// Reads at most size bytes; 0 at the end of the stream. A broken stream throws.
std::size_t ReadSome(std::istream& stream, std::uint8_t* into, std::size_t size) {
    stream.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
    // Reaching the end also sets failbit, so only bad counts as a failure; gcount tells how much a
    // short read delivered.
    if (stream.bad()) throw std::runtime_error("Can't read stream");
    return static_cast<std::size_t>(stream.gcount());
}

}  // namespace

void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::ofstream file = OpenForWriting(path);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    Close(file, path);
}

void WriteAllBytes(const std::filesystem::path& path, const std::function<void(std::ostream&)>& action) {
    std::ofstream file = OpenForWriting(path);
    // If action throws, Close is skipped and the file's old content is already gone.
    action(file);
    Close(file, path);
}

std::vector<std::uint8_t> ReadFully(std::istream& stream) {
    std::vector<std::uint8_t> buffer;
    return ReadFully(stream, buffer);
}

std::vector<std::uint8_t> ReadFully(std::istream& stream, std::vector<std::uint8_t>& buffer) {
    if (buffer.empty()) buffer.resize(READ_BUFFER_LENGTH);
    std::size_t count = 0;
    // count is below the buffer's size here, so each read asks for at least one byte and 0 means
    // the end. With 40000 bytes and a new buffer, 32768 fill it, the extra byte doubles it to
    // 65536, 7231 more arrive, then 0.
    while (true) {
        const std::size_t read = ReadSome(stream, buffer.data() + count, buffer.size() - count);
        if (read == 0) break;
        count += read;
        if (count < buffer.size()) continue;
        // Full: one more byte tells whether the stream goes on before the buffer doubles.
        std::uint8_t extra = 0;
        if (ReadSome(stream, &extra, 1) == 0) break;
        buffer.resize(buffer.size() * 2);
        buffer[count++] = extra;
    }
    return std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace ORV::Project::Utils
