/*
 * Keeps a device id in the preferences, and reads an id from a file, where failure to open gives
 * an empty string.
 */
#include "core/env/device.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/preferences.h"
#include "platform/engine/system_info.h"

namespace ORV::Project {

std::string Device::GetPrefsDeviceId() {
    Platform::Engine::Preferences& prefs = Platform::Engine::Preferences::Default();
    std::string id = prefs.GetString(DEVICE_ID_KEY);
    if (id.empty()) id = Platform::Engine::SystemInfo::DeviceUniqueIdentifier();
    // Writing the fallback back makes later calls return the same id even if the engine's
    // identifier changes.
    prefs.SetString(DEVICE_ID_KEY, id);
    prefs.Save();
    return id;
}

std::string Device::LoadDeviceId(const std::filesystem::path& filename) {
    std::error_code error;
    // The error_code overload reports failure without throwing; directories are turned away here
    // too.
    if (!std::filesystem::is_regular_file(filename, error)) return {};
    std::ifstream file(filename, std::ios::binary);
    if (!file) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace ORV::Project
