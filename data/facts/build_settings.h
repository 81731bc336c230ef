#pragma once
// The build settings, a designer fact read by the start-up code: the client API address and,
// per build flavour, the service addresses and the SDK identifiers of each platform.
//
// The secrets of a platform configuration (the publisher SDK's application secret, the support
// secret, the install tracker's and attribution keys, the ad key) are empty unless the shipped
// asset sets them; they are never logged and never written by Dump, so a dump of the facts can
// be shared. The assets kept in the repository leave them empty.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/env/build_config.h"
#include "core/facts/fact.h"

namespace ORV::Data {

enum class EditorPlatform : int {
    Ios = 1,
    Android = 2,
};

// SDK identifiers of one platform.
struct PlatformConf {
    // The publisher services SDK's application id, passed on as decimal text.
    int KvadId = 0;
    std::string KvadSecret;
    std::string DravikSupportSecret;
    std::string TallixSdkKey;
    std::string AttributionDeveloperKey;
    // Passed on as empty text when unset.
    std::string AttributionAppleId;
    std::string IosDevelopmentTeam;
    std::string IosProvisioningProfileSpecifier;
    std::string IosProvisioningProfile;
    std::string AdsAppKey;
    std::string SocialAppId;

    void Read(const nlohmann::json& fields);
    // Every field but the secrets.
    nlohmann::json Dump() const;
};

class Flavour {
public:
    Project::FlavourType Type = Project::FlavourType::Dev;
    // The crash-reporting and distribution SDK's settings object, as the asset holds it.
    nlohmann::json CrashReportingSettings;
    std::map<Project::Platform, Data::PlatformConf> Configs;
    // Kept for tools; the running client takes its content addresses from the session.
    std::string ContentUrl;
    // Used when the session gives no log upload address.
    std::string LogsUploadUrl;
    int EditorBuildVersion = 0;
    // The build's define symbols.
    std::string Definition;
    bool EnableUiAutomation = false;
    EditorPlatform storeUsedInEditor = EditorPlatform::Android;

    // The configuration of the running platform. A platform the flavour does not configure
    // gives null and one error line naming flavour and platform: its SDKs stay unconfigured.
    const Data::PlatformConf* PlatformConf() const { return PlatformConfFor(Project::BuildConfig::Platform); }
    const Data::PlatformConf* PlatformConfFor(Project::Platform platform) const;
    EditorPlatform EmulatedPlatform() const { return storeUsedInEditor; }

    void Read(const nlohmann::json& fields);
    // Every field but the crash-reporting settings; the platform configurations without their
    // secrets.
    nlohmann::json Dump() const;
};

class BuildSettings final : public Facts::Fact {
public:
    // The address of the client API script.
    std::string AuthUrl = "https://dev.example.invalid/api/client.php";
    // A content dump action of the editor tools.
    std::string TemplatesUrl;
    std::vector<Data::Flavour> Flavours;

    // The first flavour of the build's flavour type; null when none is.
    const Data::Flavour* Flavour() const { return FlavourFor(Project::BuildConfig::FlavourType); }
    const Data::Flavour* FlavourFor(Project::FlavourType type) const;
    // The start-up readers' way in: the running platform's configuration of the build's flavour,
    // null (logged) when the flavour does not configure the platform. A build without its
    // flavour cannot start: throws std::runtime_error naming the flavour type.
    const Data::PlatformConf* RequirePlatformConf() const {
        return RequirePlatformConf(Project::BuildConfig::FlavourType, Project::BuildConfig::Platform);
    }
    const Data::PlatformConf* RequirePlatformConf(Project::FlavourType type, Project::Platform platform) const;

    void ReadFields(const nlohmann::json& fields) override;
    nlohmann::json Dump() const;
};

}  // namespace ORV::Data
