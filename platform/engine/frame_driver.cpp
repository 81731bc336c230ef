/*
 * Runs each frame as a fixed sequence of phases and answers the static Time queries from the
 * newest living driver of the current client context. Components join and leave the running list
 * while it may be being walked, so leaving only nulls an entry, and the list is compacted once no
 * walk is open. Queued destruction is carried out near the frame's end, and buried objects are
 * held until after it.
 */
#include "platform/engine/frame_driver.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/context/client_context.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/log/log.h"

namespace Platform::Engine {
namespace {

template <class Call>
void Guarded(Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception in a frame callback");
    }
}

}  // namespace

// The living drivers of one client context, oldest first.
struct FrameDriver::Drivers {
    std::vector<FrameDriver*> Alive;
};

// Members are initialised in declaration order: _startTime must stay ahead of _lastFrameStart,
// which copies it, and _time ahead of _routines, which is given it.
FrameDriver::FrameDriver(const IClock& clock)
    : _clock(clock), _startTime(clock.Now()), _lastFrameStart(_startTime), _routines(_time) {
    auto drivers = ClientContext::Current().Share<Drivers>();
    drivers->Alive.push_back(this);
    // Kept weakly, because the driver may outlive the context and its list.
    _drivers = drivers;
    _scenes = std::make_unique<SceneManager>(*this);
}

FrameDriver::~FrameDriver() {
    // Routines end before the scenes whose objects they may use, and the graveyard is emptied
    // after unloading, which may add to it.
    _routines.Clear();
    _scenes->UnloadAll();
    _graveyard.clear();
    _scenes.reset();
    if (auto drivers = _drivers.lock()) std::erase(drivers->Alive, this);
}

FrameDriver* FrameDriver::Current() {
    const auto* drivers = ClientContext::Current().Find<Drivers>();
    return drivers == nullptr || drivers->Alive.empty() ? nullptr : drivers->Alive.back();
}

void FrameDriver::AddTickable(ITickable& tickable) { _tickables.push_back(&tickable); }

void FrameDriver::RemoveTickable(ITickable& tickable) {
    // Nulled, not erased: the tickable may remove itself (or another) while ticking.
    std::replace(_tickables.begin(), _tickables.end(), &tickable, static_cast<ITickable*>(nullptr));
    // During a walk the null stays, since erasing would shift the entries still to be visited;
    // RunFrame sweeps it out after a later tickable loop.
    if (_iterating == 0) std::erase(_tickables, nullptr);
}

void FrameDriver::SetTimeScale(float scale) {
    // Negated so that NaN, which fails every comparison, is rejected too.
    if (!(scale >= 0.0f)) throw std::invalid_argument("Time scale must be zero or positive");
    _timeScale = scale;
}

// _updateSlot is the component's index in _running, or -1 while unlisted. It makes a second
// Register do nothing and lets Unregister clear the entry without a search.
void FrameDriver::Register(Component& component) {
    if (component._updateSlot >= 0 || !component._receivesFrameCallbacks) return;
    component._updateSlot = static_cast<int>(_running.size());
    _running.push_back(&component);
}

void FrameDriver::Unregister(Component& component) {
    if (component._updateSlot < 0) return;
    _running[static_cast<std::size_t>(component._updateSlot)] = nullptr;
    component._updateSlot = -1;
    ++_runningHoles;
}

template <class Call>
void FrameDriver::ForEachRunning(Call&& call) {
    ++_iterating;
    // Fixed before the walk: a component added by a callback is first reached by the next walk,
    // which may be LateUpdate of the same frame. Indexing also survives the reallocation such an
    // addition can cause.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _running[i];
        if (c != nullptr) Guarded([&] { call(*c); });
    }
    --_iterating;
    // A nested walk leaves compaction to the outermost one, whose index must keep its meaning.
    // Compaction preserves order and rewrites the slots: {A, null, C} becomes {A, C}, and C's slot
    // goes from 2 to 1.
    if (_iterating > 0 || _runningHoles == 0) return;
    std::size_t kept = 0;
    for (Component* c : _running) {
        if (c == nullptr) continue;
        c->_updateSlot = static_cast<int>(kept);
        _running[kept++] = c;
    }
    _running.resize(kept);
    _runningHoles = 0;
}

void FrameDriver::QueueDestroy(Object& object) { _destroyQueue.emplace_back(&object); }

void FrameDriver::Bury(std::shared_ptr<Object> object) { _graveyard.push_back(std::move(object)); }

void FrameDriver::RunFrame() {
    const double now = _clock.Now();
    const double unscaled = now - _lastFrameStart;
    _lastFrameStart = now;
    _time.UnscaledDeltaTime = static_cast<float>(unscaled);
    // Sampled once, so a scale set during the frame counts from the next one. With 0.02 s elapsed
    // and a scale of 0.5, DeltaTime is 0.01.
    _time.TimeScale = _timeScale;
    _time.DeltaTime = _time.UnscaledDeltaTime * _timeScale;
    _time.Time += _time.DeltaTime;
    // Taken from the clock rather than summed, so it gathers no rounding error from the float
    // deltas.
    _time.UnscaledTime = now - _startTime;
    _routines.BeginFrame();

    Guarded([&] { _scenes->ProcessPending(); });

    ++_iterating;
    const std::size_t tickables = _tickables.size();
    for (std::size_t i = 0; i < tickables; ++i) {
        if (ITickable* t = _tickables[i]) Guarded([&] { t->Tick(); });
    }
    --_iterating;
    if (_iterating == 0) std::erase(_tickables, nullptr);

    ForEachRunning([](Component& c) { c.Update(); });
    _routines.RunUpdate();
    Guarded([&] { Phase(FramePhase::Update).OnNext(_time.FrameCount); });

    ForEachRunning([](Component& c) { c.LateUpdate(); });
    Guarded([&] { Phase(FramePhase::LateUpdate).OnNext(_time.FrameCount); });
    Guarded([&] { Phase(FramePhase::Layout).OnNext(_time.FrameCount); });

    Gui::BeginPass();
    ForEachRunning([](Component& c) { c.OnGUI(); });

    _routines.RunEndOfFrame();
    ForEachRunning([](Component& c) { c.OnEndOfFrame(); });
    Guarded([&] { Phase(FramePhase::EndOfFrame).OnNext(_time.FrameCount); });

    // Destroy hooks may queue more destruction; it happens in this same step.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        Object* object = _destroyQueue[i].Get();
        if (object != nullptr) Guarded([&] { DestroyImmediate(object); });
    }
    _destroyQueue.clear();
    // Released only after the whole queue has run, so an object buried by one destroy hook still
    // exists for the hooks that follow.
    _graveyard.clear();

    ++_time.FrameCount;
}

void FrameDriver::Run(const RunOptions& options) {
    // A target rate of zero or less runs as one frame per second instead of dividing by zero.
    const double period = 1.0 / std::max(1, options.TargetFrameRate);
    double nextFrame = _clock.Now();
    for (std::int64_t done = 0; options.Frames == 0 || done < options.Frames; ++done) {
        if (options.StopRequested != nullptr && options.StopRequested->load()) break;
        RunFrame();
        // The deadline moves by whole periods rather than from the end of the frame, so a slightly
        // slow frame is made up by a shorter wait.
        nextFrame += period;
        double now = _clock.Now();
        // After a long stall start afresh instead of racing to catch up.
        if (now > nextFrame + period) nextFrame = now;
        if (options.WaitUntil && now < nextFrame) options.WaitUntil(nextFrame);
    }
}

void FrameDriver::NotifyFocus(bool hasFocus) {
    ForEachRunning([&](Component& c) { c.OnApplicationFocus(hasFocus); });
    Guarded([&] { _focus.OnNext(hasFocus); });
}

void FrameDriver::NotifyPause(bool paused) {
    ForEachRunning([&](Component& c) { c.OnApplicationPause(paused); });
    Guarded([&] { _pause.OnNext(paused); });
}

// Here and below, a context without a driver reads zeros and a time scale of 1, and setting the
// scale there does nothing.
float Time::DeltaTime() {
    const FrameDriver* d = FrameDriver::Current();
    return d ? d->Time().DeltaTime : 0.0f;
}
float Time::UnscaledDeltaTime() {
    const FrameDriver* d = FrameDriver::Current();
    return d ? d->Time().UnscaledDeltaTime : 0.0f;
}
double Time::GameTime() {
    const FrameDriver* d = FrameDriver::Current();
    return d ? d->Time().Time : 0.0;
}
double Time::UnscaledTime() {
    const FrameDriver* d = FrameDriver::Current();
    return d ? d->Time().UnscaledTime : 0.0;
}
float Time::TimeScale() {
    const FrameDriver* d = FrameDriver::Current();
    // This is the scale last set, which the current frame's DeltaTime may not reflect yet.
    return d ? d->TimeScale() : 1.0f;
}
void Time::SetTimeScale(float scale) {
    if (FrameDriver* d = FrameDriver::Current()) d->SetTimeScale(scale);
}
double Time::RealtimeSinceStartup() {
    const FrameDriver* d = FrameDriver::Current();
    return d ? d->RealtimeSinceStartup() : 0.0;
}
std::int64_t Time::FrameCount() {
    const FrameDriver* d = FrameDriver::Current();
    return d ? d->FrameCount() : 0;
}

}  // namespace Platform::Engine
