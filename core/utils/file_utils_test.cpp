/*
 * Checks the file helpers by round trips: Pattern makes known bytes, which go through a string
 * stream or a file and must come back unchanged. The file tests get a folder of their own from
 * FileUtilsTest. ReadFile itself uses ReadFully, so the write tests also depend on reading being
 * right.
 */
#include "core/utils/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ORV::Project::Utils {
namespace {

// Steps by 31 modulo 256, so 256 bytes in a row hold no repeats, and two different seeds differ at
// every position. Seed 7 starts 7, 38, 69.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed = 0) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return bytes;
}

std::istringstream StreamOf(const std::vector<std::uint8_t>& bytes) {
    // The bytes are copied as a range, not as a C string, because a pattern with seed 0 begins
    // with a zero byte.
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return ReadFully(file);
}

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; the removal below clears what an
        // aborted run may have left.
        _root = std::filesystem::path(testing::TempDir()) /
                ("file_utils_" + std::to_string(::getpid()) + "_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_root);
    }
    void TearDown() override { std::filesystem::remove_all(_root); }
    std::filesystem::path _root;
};

TEST(ReadFully, ReturnsEveryByteWhateverTheStreamLength) {
    // The sizes sit on both sides of the 32768-byte buffer, then need one doubling (40000) and
    // three (200000, up to 262144).
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, READ_BUFFER_LENGTH - 1, READ_BUFFER_LENGTH,
                             READ_BUFFER_LENGTH + 1, std::size_t{40000}, std::size_t{200000}}) {
        const auto bytes = Pattern(size);
        auto stream = StreamOf(bytes);
        EXPECT_EQ(ReadFully(stream), bytes) << size;
    }
}

TEST(ReadFully, BufferDoublesOnlyWhenTheStreamGoesOnPastIt) {
    std::vector<std::uint8_t> buffer;
    const auto exact = Pattern(READ_BUFFER_LENGTH);
    auto exactStream = StreamOf(exact);
    // The stream ends exactly where the buffer does: the probe for one more byte finds nothing, so
    // the buffer does not double.
    EXPECT_EQ(ReadFully(exactStream, buffer), exact);
    EXPECT_EQ(buffer.size(), READ_BUFFER_LENGTH);

    const auto longer = Pattern(40000, 5);
    auto longerStream = StreamOf(longer);
    EXPECT_EQ(ReadFully(longerStream, buffer), longer);
    EXPECT_EQ(buffer.size(), 65536u);

    // It never shrinks, and a later, shorter read gets exactly its own bytes.
    const auto shorter = Pattern(10, 9);
    auto shorterStream = StreamOf(shorter);
    EXPECT_EQ(ReadFully(shorterStream, buffer), shorter);
    EXPECT_EQ(buffer.size(), 65536u);
}

TEST(ReadFully, ResultIsACopyThatALaterReadLeavesUnchanged) {
    std::vector<std::uint8_t> buffer;
    const auto first = Pattern(READ_BUFFER_LENGTH, 1);
    auto firstStream = StreamOf(first);
    const auto result = ReadFully(firstStream, buffer);
    auto secondStream = StreamOf(Pattern(READ_BUFFER_LENGTH, 2));
    // Overwrites the buffer with seed 2, which differs from seed 1 in every byte, so a result
    // still tied to the buffer would fail below.
    ReadFully(secondStream, buffer);
    EXPECT_EQ(result, first);
}

TEST(ReadFully, ConcurrentReadsDoNotShareABuffer) {
    constexpr int kThreads = 4;
    // outputs has its full size before the threads start, so each thread writes only its own
    // element and no element moves.
    std::vector<std::vector<std::uint8_t>> inputs, outputs(kThreads);
    for (int i = 0; i < kThreads; ++i) inputs.push_back(Pattern(150000 + i * 1000, static_cast<std::uint8_t>(i)));
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                auto stream = StreamOf(inputs[i]);
                outputs[i] = ReadFully(stream);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(outputs[i], inputs[i]) << i;
}

TEST_F(FileUtilsTest, WriteAllBytesCreatesMissingFoldersAndReplacesContent) {
    const auto path = _root / "a" / "b" / "table.amf";
    WriteAllBytes(path, Pattern(1000));
    EXPECT_EQ(ReadFile(path), Pattern(1000));
    // Shorter than the first write: without truncation, 997 old bytes would remain.
    WriteAllBytes(path, Pattern(3, 7));
    EXPECT_EQ(ReadFile(path), Pattern(3, 7));
}

TEST_F(FileUtilsTest, WriteAllBytesWithAnActionWritesThroughTheStreamButCreatesNoFolder) {
    std::filesystem::create_directories(_root);
    const auto path = _root / "out.bin";
    WriteAllBytes(path, [](std::ostream& out) { out.write("\x01\x02\x03", 3); });
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{1, 2, 3}));

    const auto nested = _root / "missing" / "out.bin";
    EXPECT_THROW(WriteAllBytes(nested, [](std::ostream&) {}), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(nested.parent_path()));
}

}  // namespace
}  // namespace ORV::Project::Utils
