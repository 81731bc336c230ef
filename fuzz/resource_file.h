#pragma once
// For targets whose reader takes a file through the engine's resources: each input is written
// as the one asset file under a folder of this process, which a fresh Resources is rooted at.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace Fuzz {

inline const std::filesystem::path& ResourceRoot() {
    static const std::filesystem::path root = [] {
        auto path = std::filesystem::temp_directory_path() / ("cb_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return root;
}

// Writes the bytes as ResourceRoot()/<path>.json; returns the resource path.
inline std::string WriteResource(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const auto file = ResourceRoot() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

}  // namespace Fuzz
