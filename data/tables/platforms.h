#pragma once
// Per-platform links: the store page of the rate-us request and the community pages that the
// settings and maintenance screens open. Opening goes through an ILinkOpener so that the device
// part stays outside the content (and tests see what would be opened).

#include <string>
#include <string_view>
#include <tuple>

#include "data/content/content_row.h"

namespace ServerData {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // Opens the application of the package at the in-app address; false when it can't.
    virtual bool TryOpenAppUrl(std::string_view packageName, std::string_view appUrl) = 0;
    // Opens the address in the browser.
    virtual void OpenUrl(std::string_view url) = 0;
};

class Platforms final : public ORV::Data::ContentRow<Platforms> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Platforms;
    static constexpr std::string_view Name = "Platforms";
    // The platform name ("android", "ios", "osx", "win32", "linux").
    std::string Code;
    std::string AppStoreURL;
    std::string IntlSocialPackageName;
    std::string IntlSocialAppUrl;
    std::string IntlSocialSiteUrl;
    std::string RuSocialPackageName;
    std::string RuSocialAppUrl;
    std::string RuSocialSiteUrl;
    std::string DiscordPackageName;
    std::string DiscordAppUrl;
    std::string DiscordSiteUrl;
    std::string PromotedAppUrl;

    // Russian ("ru" in any case) opens the Russian network, every other language the other one:
    // the application when it opens, else the site. Logs and returns the address used.
    std::string OpenCommunityPage(std::string_view language, ILinkOpener& opener) const;
    std::string OpenDiscordPage(std::string_view language, ILinkOpener& opener) const;
    // The desktop client has no application bridge: never opens an application.
    static bool TryOpenAppUrl(std::string_view packageName, std::string_view appUrl);

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Platforms::Id),
                          Text("Title", "title", &Platforms::Title),
                          Text("Code", "code", &Platforms::Code),
                          Text("AppStoreURL", "appStoreURL", &Platforms::AppStoreURL),
                          Text("IntlSocialPackageName", "fbPackageName", &Platforms::IntlSocialPackageName),
                          Text("IntlSocialAppUrl", "fbAppUrl", &Platforms::IntlSocialAppUrl),
                          Text("IntlSocialSiteUrl", "fbSiteUrl", &Platforms::IntlSocialSiteUrl),
                          Text("RuSocialPackageName", "ruSocialPackageName", &Platforms::RuSocialPackageName),
                          Text("RuSocialAppUrl", "ruSocialAppUrl", &Platforms::RuSocialAppUrl),
                          Text("RuSocialSiteUrl", "ruSocialSiteUrl", &Platforms::RuSocialSiteUrl),
                          Text("DiscordPackageName", "discordPackageName", &Platforms::DiscordPackageName),
                          Text("DiscordAppUrl", "discordAppUrl", &Platforms::DiscordAppUrl),
                          Text("DiscordSiteUrl", "discordSiteUrl", &Platforms::DiscordSiteUrl),
                          Text("PromotedAppUrl", "promotedAppUrl", &Platforms::PromotedAppUrl));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Platforms);
