#pragma once
// A request to play a rewarded video, raised by a screen with UiEvent.PlayVideoAd as a
// std::shared_ptr<VideoAdContext>. An empty placement name means the SDK's default placement;
// any callback may be missing (it is then skipped).

#include <functional>
#include <string>

namespace ORV::Project {

struct VideoAdContext {
    std::string PlacementName;
    std::function<void()> OnRewarded;
    std::function<void()> OnError;
    std::function<void()> OnCanceled;
    std::function<void()> OnNotAvailable;
};

}  // namespace ORV::Project
