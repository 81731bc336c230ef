#pragma once
// The shell's rewarded videos and profile grants for tests and tools: each UiEvent.PlayVideoAd is
// answered at once by the scripted outcome (NotAvailable until one is set; a missing callback is
// skipped) and its placement kept; the local grants a screen asks the profile for
// (ClientHandlerAddUserGold, ClientHandlerAddUserBattlePassScoreIgnoreCap,
// ClientHandlerCheckPvpDailyVideo) are recorded as "gold 40", "battle pass 5", "check pvp videos".

#include <string>
#include <vector>

#include "core/seams/video_ad_result.h"
#include "platform/reactive/composite_disposable.h"

namespace ORV::Battle::Controllers::Testing {

class ShellVideoAds {
public:
    ShellVideoAds();
    ~ShellVideoAds();
    ShellVideoAds(const ShellVideoAds&) = delete;
    ShellVideoAds& operator=(const ShellVideoAds&) = delete;

    void Script(ORV::Project::VideoAdResult outcome) { _outcome = outcome; }
    const std::vector<std::string>& Placements() const { return _placements; }
    const std::vector<std::string>& ProfileEvents() const { return _profileEvents; }

private:
    ORV::Project::VideoAdResult _outcome = ORV::Project::VideoAdResult::NotAvailable;
    std::vector<std::string> _placements;
    std::vector<std::string> _profileEvents;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Battle::Controllers::Testing
