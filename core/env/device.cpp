#include "core/env/device.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace ORV::Project {

std::string Device::LoadDeviceId(const std::filesystem::path& filename) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filename, error)) return {};
    std::ifstream file(filename, std::ios::binary);
    if (!file) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace ORV::Project
