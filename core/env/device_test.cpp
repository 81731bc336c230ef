#include "core/env/device.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ORV::Project {
namespace {

TEST(Device, LoadDeviceIdReadsTheWholeFileOrGivesEmpty) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "device_id_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "id.txt";
    std::ofstream(file, std::ios::binary) << "abc-123\nsecond line";
    EXPECT_EQ(Device::LoadDeviceId(file), "abc-123\nsecond line");

    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    EXPECT_EQ(Device::LoadDeviceId(file), "");
    EXPECT_EQ(Device::LoadDeviceId(dir / "missing.txt"), "");
    EXPECT_EQ(Device::LoadDeviceId(dir), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ORV::Project
