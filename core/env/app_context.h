#pragma once
// The app-wide observable state, bound once in the project container and injected where needed:
// the app phase, the screen on top, the frame-rate samples and three flags (UI preloading, relay
// regions being pinged, a rewarded video available). The observable fields replay their current
// value to a new subscriber and notify only on change. Main thread.

#include "core/env/app_phase.h"
#include "core/env/screen_type.h"
#include "core/events/fixed_queue.h"
#include "platform/reactive/reactive_property.h"

namespace ORV::Project {

class AppContext {
public:
    static constexpr int FPS_SAMPLES = 60;

    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Set by the screen cache while it instantiates a screen into its cache.
    Platform::Reactive::ReactiveProperty<bool> IsUiPreloading{false};
    // Set by the relay-region manager while it pings the relay regions.
    Platform::Reactive::ReactiveProperty<bool> IsRegionPinging{false};
    // Set by the rewarded-video controller while a video can be shown.
    Platform::Reactive::ReactiveProperty<bool> IsAdAvail{false};
    Platform::Reactive::ReactiveProperty<Project::AppPhase> AppPhase{Project::AppPhase::Unknown};
    // The screen on top after every activation; Undefined when all are closed.
    Platform::Reactive::ReactiveProperty<Modules::UI::ScreenType> TopScreen{Modules::UI::ScreenType{}};
    // Frames per second, one sample per frame, the newest FPS_SAMPLES kept.
    Modules::Streams::Core::FixedQueue<float> Fps{FPS_SAMPLES};
};

}  // namespace ORV::Project
