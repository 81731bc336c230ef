#pragma once
// Device queries: which kind of build this is and the device's id. The constant queries hold the
// desktop build's values; the loader and the publisher glue read the id.

#include <filesystem>
#include <string>
#include <string_view>

namespace ORV::Project {

class Device {
public:
    static constexpr std::string_view DEVICE_ID_KEY = "deviceId";
    static constexpr std::string_view EDITOR_DEVICE_ID_KEY = "editorDeviceId";

    static constexpr bool IsAndroid() { return false; }
    static constexpr bool IsIos() { return false; }
    static constexpr bool IsEditor() { return false; }
    // The desktop client is a standalone player.
    static constexpr bool IsEditorOrStandalone() { return true; }
    static constexpr bool IsWindowsEditor() { return false; }
    static constexpr bool IsStandaloneOsx() { return false; }
    static constexpr bool IsIosSigningEnabled() { return true; }
    static constexpr bool ExtendedStorageLogging() { return false; }
    static constexpr bool EmulateDeviceNetwork() { return false; }
    static constexpr bool AllowDeviceProfiling() { return false; }

    // The stored preference "deviceId", or the engine's device identifier when that is missing
    // or empty; either way written back under "deviceId" and saved.
    static std::string GetPrefsDeviceId();

    // The whole text of the file when it exists and is not empty, else "".
    static std::string LoadDeviceId(const std::filesystem::path& filename);
};

}  // namespace ORV::Project
