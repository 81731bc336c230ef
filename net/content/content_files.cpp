/*
 * Writes, reads and checks files as whole byte blocks, holding no state between calls. A write
 * goes to a uniquely named temporary file that takes the target's name only after its bytes are
 * flushed. Failures of file work surface as exceptions built in one helper, while a digest
 * mismatch is just a false result.
 */
#include "net/content/content_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "core/utils/md5.h"

namespace DataManager {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

void ContentFiles::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) Fail("Can't create the folder of", path, ec.value());
    // mkstemp needs the six trailing X's and replaces them in place, so this string then holds the
    // real name. Staying in the target's folder keeps the rename within one file system.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) Fail("Can't write", path, errno);
    // Doesn't return, since Fail throws. The error arrives as an argument, read before close and
    // unlink can change errno.
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail("Can't write", path, error);
    };
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop resumes from done. An interrupted call is
    // retried, and a zero result is reported as a full disk instead of looping forever.
    while (done < bytes.size()) {
        const auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) abandon(written < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(written);
    }
    // The flush must come before the rename, or a crash could leave the final name on incomplete
    // data.
    if (::fsync(fd) != 0) abandon(errno);
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        Fail("Can't write", path, errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("Can't write", path, error);
    }
}

std::vector<std::uint8_t> ContentFiles::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("Can't read", path, errno);
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, not an error.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("Can't read", path, errno);
    return bytes;
}

bool ContentFiles::HashMatches(std::span<const std::uint8_t> bytes, std::string_view expected) {
    const auto actual = ORV::Project::Utils::GetMd5(bytes);
    // Also keeps expected[i] in range below.
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        char e = expected[i];
        if (e >= 'A' && e <= 'Z') e = static_cast<char>(e - 'A' + 'a');
        if (actual[i] != e) return false;
    }
    return true;
}

}  // namespace DataManager
