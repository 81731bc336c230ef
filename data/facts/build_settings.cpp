/*
 * Loads the build settings as a tree of settings, flavours and platform configurations, and finds
 * the configuration for a flavour and platform. Each level reads and dumps its own values and
 * leaves the nested ones to the level below. RequirePlatformConf goes down the same way: it picks
 * the flavour by type, then asks it for the platform. Returned pointers lead into the loaded
 * containers, so they hold only until those are read again.
 */
#include "data/facts/build_settings.h"

#include <stdexcept>

#include "core/facts/fact_fields.h"
#include "data/content/content_enum.h"
#include "data/facts/fact_enums.h"
#include "data/facts/fact_json.h"
#include "platform/log/log.h"

namespace ORV::Data {
namespace {

// The numbers must match the EditorPlatform enumerators, since the value is cast to an integer
// before its name is looked up. The same table serves Read and Dump.
constexpr EnumName EditorPlatformNames[] = {{"Ios", 1}, {"Android", 2}};

std::string FlavourName(Project::FlavourType type) {
    return EnumNameOf(static_cast<std::int32_t>(type), FactEnums::FlavourTypeNames);
}
// Also gives the keys of Configs in Flavour::Dump, from the same table that Flavour::Read parses
// them with.
std::string PlatformName(Project::Platform platform) {
    return EnumNameOf(static_cast<std::int32_t>(platform), FactEnums::PlatformNames);
}

}  // namespace

void PlatformConf::Read(const nlohmann::json& fields) {
    Facts::ReadField(fields, "KvadId", KvadId);
    Facts::ReadField(fields, "KvadSecret", KvadSecret);
    Facts::ReadField(fields, "DravikSupportSecret", DravikSupportSecret);
    Facts::ReadField(fields, "TallixSdkKey", TallixSdkKey);
    Facts::ReadField(fields, "AttributionDeveloperKey", AttributionDeveloperKey);
    Facts::ReadField(fields, "AttributionAppleId", AttributionAppleId);
    Facts::ReadField(fields, "IosDevelopmentTeam", IosDevelopmentTeam);
    Facts::ReadField(fields, "IosProvisioningProfileSpecifier", IosProvisioningProfileSpecifier);
    Facts::ReadField(fields, "IosProvisioningProfile", IosProvisioningProfile);
    Facts::ReadField(fields, "AdsAppKey", AdsAppKey);
    Facts::ReadField(fields, "SocialAppId", SocialAppId);
}

// Lists its fields by hand: one added to Read appears in a dump only when it is added here too.
nlohmann::json PlatformConf::Dump() const {
    // The secrets are left out on purpose; see the header.
    return {{"KvadId", KvadId},
            {"AttributionAppleId", AttributionAppleId},
            {"IosDevelopmentTeam", IosDevelopmentTeam},
            {"IosProvisioningProfileSpecifier", IosProvisioningProfileSpecifier},
            {"IosProvisioningProfile", IosProvisioningProfile},
            {"SocialAppId", SocialAppId}};
}

const PlatformConf* Flavour::PlatformConfFor(Project::Platform platform) const {
    // Uses find because operator[] would insert an empty configuration for an unknown platform,
    // and does not compile in a const method.
    auto it = Configs.find(platform);
    if (it != Configs.end()) return &it->second;
    Platform::Log::Error("#app# Flavour " + FlavourName(Type) + " has no configuration for platform " +
                         PlatformName(platform));
    return nullptr;
}

void Flavour::Read(const nlohmann::json& fields) {
    FactJson::ReadEnum(fields, "Type", Type, FactEnums::FlavourTypeNames);
    // Taken over whole, without looking inside; when the key is not found, the earlier value
    // stays.
    if (const auto* crash = FactJson::Find(fields, "CrashReportingSettings")) CrashReportingSettings = *crash;
    if (const auto* configs = FactJson::Find(fields, "Configs")) {
        if (!configs->is_object()) throw std::runtime_error("Configs: expected an object of platform names");
        // Filled aside and moved in at the end, so a bad entry that throws leaves the old Configs
        // whole. The new map replaces the old one instead of merging: if Ios and Android were
        // loaded and the object names only Android, Ios is gone.
        std::map<Project::Platform, Data::PlatformConf> read;
        for (const auto& [name, conf] : configs->items()) {
            if (!conf.is_object()) throw std::runtime_error("Configs: a platform configuration is an object");
            const auto platform = FactJson::ParseEnum<Project::Platform>(name, "Configs", FactEnums::PlatformNames);
            // operator[] creates the entry with default values first, so Read starts from an empty
            // configuration and not from the one loaded before.
            read[platform].Read(conf);
        }
        Configs = std::move(read);
    }
    Facts::ReadField(fields, "ContentUrl", ContentUrl);
    Facts::ReadField(fields, "LogsUploadUrl", LogsUploadUrl);
    Facts::ReadField(fields, "EditorBuildVersion", EditorBuildVersion);
    Facts::ReadField(fields, "Definition", Definition);
    Facts::ReadField(fields, "EnableUiAutomation", EnableUiAutomation);
    FactJson::ReadEnum(fields, "storeUsedInEditor", storeUsedInEditor, EditorPlatformNames);
}

nlohmann::json Flavour::Dump() const {
    nlohmann::json configs = nlohmann::json::object();
    for (const auto& [platform, conf] : Configs) configs[PlatformName(platform)] = conf.Dump();
    // The crash-reporting SDK's settings carry its application secret: left out as well.
    return {{"Type", FlavourName(Type)},
            {"Configs", std::move(configs)},
            {"ContentUrl", ContentUrl},
            {"LogsUploadUrl", LogsUploadUrl},
            {"EditorBuildVersion", EditorBuildVersion},
            {"Definition", Definition},
            {"EnableUiAutomation", EnableUiAutomation},
            {"storeUsedInEditor", EnumNameOf(static_cast<std::int32_t>(storeUsedInEditor), EditorPlatformNames)}};
}

// A linear search in list order, so of two flavours with the same type the later one is never
// returned.
const Flavour* BuildSettings::FlavourFor(Project::FlavourType type) const {
    for (const auto& flavour : Flavours) {
        if (flavour.Type == type) return &flavour;
    }
    return nullptr;
}

const PlatformConf* BuildSettings::RequirePlatformConf(Project::FlavourType type, Project::Platform platform) const {
    const Data::Flavour* flavour = FlavourFor(type);
    if (flavour == nullptr) throw std::runtime_error("No build flavour for " + FlavourName(type));
    // Can still be null after the flavour was found, so callers have to check the result even
    // though a missing flavour throws.
    return flavour->PlatformConfFor(platform);
}

void BuildSettings::ReadFields(const nlohmann::json& fields) {
    Facts::ReadField(fields, "AuthUrl", AuthUrl);
    Facts::ReadField(fields, "TemplatesUrl", TemplatesUrl);
    FactJson::ReadRecords(fields, "Flavours", Flavours);
}

// Builds on Flavour::Dump, so whatever that and PlatformConf::Dump leave out is absent here as
// well.
nlohmann::json BuildSettings::Dump() const {
    nlohmann::json flavours = nlohmann::json::array();
    for (const auto& flavour : Flavours) flavours.push_back(flavour.Dump());
    return {{"AuthUrl", AuthUrl}, {"TemplatesUrl", TemplatesUrl}, {"Flavours", std::move(flavours)}};
}

}  // namespace ORV::Data
