/*
 * Opens the community and Discord pages through the ILinkOpener it is given. Both page methods
 * pick a set of three links from the row and hand it to Open, which tries the application first
 * and falls back to the site. The address used is then logged and returned.
 */
#include "data/tables/platforms.h"

#include "data/content/content_row_impl.h"
#include "platform/log/log.h"

namespace ServerData {
namespace {

std::string Open(std::string_view package, std::string_view appUrl, std::string_view siteUrl, ILinkOpener& opener) {
    if (!package.empty() && !appUrl.empty() && opener.TryOpenAppUrl(package, appUrl)) return std::string(appUrl);
    opener.OpenUrl(siteUrl);
    return std::string(siteUrl);
}

// Only the bare two-letter code counts: "RU" matches, while "ru-RU" does not and takes the
// international links.
bool IsRussian(std::string_view language) {
    return language.size() == 2 && (language[0] == 'r' || language[0] == 'R') && (language[1] == 'u' || language[1] == 'U');
}

}  // namespace

std::string Platforms::OpenCommunityPage(std::string_view language, ILinkOpener& opener) const {
    const bool russian = IsRussian(language);
    std::string used = russian ? Open(RuSocialPackageName, RuSocialAppUrl, RuSocialSiteUrl, opener)
                               : Open(IntlSocialPackageName, IntlSocialAppUrl, IntlSocialSiteUrl, opener);
    Platform::Log::Info("[Platforms] OpenCommunityPage: " + used);
    return used;
}

// The language is ignored, as the row has one set of Discord links.
std::string Platforms::OpenDiscordPage(std::string_view, ILinkOpener& opener) const {
    std::string used = Open(DiscordPackageName, DiscordAppUrl, DiscordSiteUrl, opener);
    Platform::Log::Info("[Platforms] OpenDiscordPage: " + used);
    return used;
}

bool Platforms::TryOpenAppUrl(std::string_view, std::string_view) { return false; }

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::Platforms);
