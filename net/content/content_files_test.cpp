/*
 * Exercises the file helpers on a real folder under the system's temporary directory: atomic
 * writes, reads and the MD5 comparison. The fixture makes the folder before a test and removes it
 * with its content afterwards; the process id in the name keeps concurrent runs apart. Counting
 * the directory entries after a write shows whether a temporary file was left beside the target.
 */
#include "net/content/content_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "core/utils/md5.h"

namespace DataManager {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct ContentFilesTest : testing::Test {
    void SetUp() override { std::filesystem::create_directories(Folder); }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::size_t FilesIn(const std::filesystem::path& folder) const {
        // The default-constructed iterator marks the end of a directory, so the distance is the
        // number of direct entries; a subfolder counts as one.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("content_files_test_" + std::to_string(::getpid()));
};

TEST_F(ContentFilesTest, AWriteCreatesFoldersAndReplacesTheFileWhole) {
    const auto path = Folder / "t" / "cards.amf";
    ContentFiles::WriteAtomically(path, Bytes("old"));
    ContentFiles::WriteAtomically(path, Bytes("newer"));
    EXPECT_EQ(ContentFiles::Read(path), Bytes("newer"));
    EXPECT_EQ(FilesIn(Folder / "t"), 1u);
    EXPECT_THROW(ContentFiles::Read(Folder / "missing.amf"), std::runtime_error);
}

TEST_F(ContentFilesTest, AWriteFailingMidFileLeavesTheOldFile) {
    const auto path = Folder / "cards.amf";
    ContentFiles::WriteAtomically(path, Bytes("old"));
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the size limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write call fails instead, and that failure can become an exception.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering just the soft limit lets the saved value be put back without privileges. The 10000
    // bytes written below pass 4096, so the write breaks off part way.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(ContentFiles::WriteAtomically(path, std::vector<std::uint8_t>(10000, 'x')), std::runtime_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(ContentFiles::Read(path), Bytes("old"));
    EXPECT_EQ(FilesIn(Folder), 1u);
}

TEST_F(ContentFilesTest, DigestsMatchInEitherHexCase) {
    const auto bytes = Bytes("table");
    auto md5 = ORV::Project::Utils::GetMd5(bytes);
    EXPECT_TRUE(ContentFiles::HashMatches(bytes, md5));
    for (auto& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(ContentFiles::HashMatches(bytes, md5));
    EXPECT_FALSE(ContentFiles::HashMatches(Bytes("tablf"), md5));
    // 31 digits left of 32: a digest of another length is no match.
    EXPECT_FALSE(ContentFiles::HashMatches(bytes, md5.substr(1)));
}

}  // namespace
}  // namespace DataManager
