/*
 * Checks the MD5 helpers by known digests, by the text form of a hash and by files. GetMd5 takes
 * either bytes or a path, and the file test writes a buffer to disk so that both routes can be
 * compared on the same content. A file that can't be opened is expected to reach the caller as an
 * exception.
 */
#include "core/utils/md5.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utils/file_utils.h"

namespace ORV::Project::Utils {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Md5, MatchesTheTestSuiteOfRfc1321) {
    struct Case {
        std::string input;
        std::string md5;
    };
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetMd5(Bytes(c.input)), c.md5) << '"' << c.input << '"';
}

TEST(Md5, HashTextIsTwoLowerCaseDigitsPerByteInOrder) {
    // Without padding 0x0A would come out as one digit, and the text would be three characters
    // long.
    const std::vector<std::uint8_t> bytes = {0x0A, 0xFF};
    EXPECT_EQ(HashToString(bytes), "0aff");
    EXPECT_EQ(HashToString({}), "");
}

TEST(Md5, OfAFileEqualsTheMd5OfItsBytes) {
    // The process id in the name keeps test processes running side by side off each other's file.
    const auto path = std::filesystem::path(testing::TempDir()) / ("md5_of_file_" + std::to_string(::getpid()) + ".bin");
    std::vector<std::uint8_t> content(200000);
    // The cast keeps the low byte, so i = 37 gives 259 and stores 3; the pattern repeats every 256
    // bytes.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7);
    WriteAllBytes(path, content);
    EXPECT_EQ(GetMd5(path), GetMd5(content));
    EXPECT_EQ(HashToString(GetMd5Bytes(path)), GetMd5(content));
    std::filesystem::remove(path);
}

TEST(Md5, OfAMissingFileThrowsToTheCaller) {
    const auto path = std::filesystem::path(testing::TempDir()) / "no_such_dir" / "missing.bin";
    EXPECT_THROW(GetMd5(path), std::runtime_error);
}

}  // namespace
}  // namespace ORV::Project::Utils
