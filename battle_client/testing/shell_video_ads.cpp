/*
 * Stands in for the shell by listening on the shared event streams: the constructor subscribes a
 * handler for each event, and a handler appends to one of two logs that tests read back in order
 * of arrival. A video request is also answered, inside its own handler, through the one callback
 * that matches the outcome set at that moment.
 */
#include "battle_client/testing/shell_video_ads.h"

#include <functional>
#include <string>
#include <memory>

#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/seams/video_ad_context.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;
using ORV::Project::VideoAdContext;
using ORV::Project::VideoAdResult;

ShellVideoAds::ShellVideoAds() {
    _subscriptions.Add(Streams::Subscribe<std::shared_ptr<VideoAdContext>>(
        UiEvent::PlayVideoAd, [this](const std::shared_ptr<VideoAdContext>& video) {
            if (!video) return;
            // Kept before the callback runs, so a callback that looks at the placements already
            // finds its own request there. A null request has returned above and leaves no entry.
            _placements.push_back(video->PlacementName);
            std::function<void()> answer;
            switch (_outcome) {
                case VideoAdResult::Rewarded: answer = video->OnRewarded; break;
                case VideoAdResult::Error: answer = video->OnError; break;
                case VideoAdResult::UserCancel: answer = video->OnCanceled; break;
                case VideoAdResult::NotAvailable: answer = video->OnNotAvailable; break;
            }
            if (answer) answer();
        }));
    _subscriptions.Add(Streams::Subscribe<int>(UiEvent::ClientHandlerAddUserGold, [this](const int& count) {
        _profileEvents.push_back("gold " + std::to_string(count));
    }));
    _subscriptions.Add(Streams::Subscribe<int>(UiEvent::ClientHandlerAddUserBattlePassScoreIgnoreCap, [this](const int& count) {
        _profileEvents.push_back("battle pass " + std::to_string(count));
    }));
    _subscriptions.Add(Streams::Subscribe(UiEvent::ClientHandlerCheckPvpDailyVideo,
                                          [this] { _profileEvents.push_back("check pvp videos"); }));
}

// The handlers capture this, so the subscriptions must end before the logs they write to are gone.
ShellVideoAds::~ShellVideoAds() { _subscriptions.Dispose(); }

}  // namespace ORV::Battle::Controllers::Testing
