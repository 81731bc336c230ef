#pragma once
// The build flavour, fixed when the client is built. The build settings asset picks its service
// addresses and SDK identifiers by FlavourType and Platform; the store SKU of a content row is
// chosen by StorePlatform. IsStoreBuild and IsDebugEnabled switch the developer tools and the
// detailed log lines.
//
// The desktop build defaults to the developer flavour on the editor's platform entry; another
// flavour is chosen at build time with -DCB_BUILD_FLAVOUR=<FlavourType value>.

namespace ORV::Project {

enum class FlavourType : int {
    Undefined = -1,
    Dev = 0,
    Test = 1,
    Pre = 3,
    Coretest = 4,
    CoretestStore = 5,
    Store = 6,
};

enum class Platform : int {
    Undefined = 0,
    Ios = 1,
    Android = 2,
    Editor = 5,
};

#ifndef CB_BUILD_FLAVOUR
#define CB_BUILD_FLAVOUR 0
#endif

class BuildConfig {
public:
    static constexpr Project::FlavourType FlavourType = static_cast<Project::FlavourType>(CB_BUILD_FLAVOUR);
    static constexpr Project::Platform Platform = Project::Platform::Editor;
    // The desktop client has no store of its own; it prices and buys as the Android client does.
    static constexpr Project::Platform StorePlatform = Project::Platform::Android;

    static constexpr bool IsStoreBuild(Project::FlavourType flavour) {
        return flavour == Project::FlavourType::Store || flavour == Project::FlavourType::CoretestStore;
    }
    static constexpr bool IsDebugEnabled(Project::FlavourType flavour) {
        return flavour == Project::FlavourType::Dev || flavour == Project::FlavourType::Coretest;
    }
    static constexpr bool IsStoreBuild() { return IsStoreBuild(FlavourType); }
    static constexpr bool IsDebugEnabled() { return IsDebugEnabled(FlavourType); }
};

}  // namespace ORV::Project
