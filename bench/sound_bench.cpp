// The sound system's per-frame and per-play costs, with the audio journal off (as the goals
// read them) and on. Goals: a frame of 32 live sounds, 8 of them fading, within 20 us; a warm
// Play of a pooled container within 2 us without a heap allocation; 1,000 play/stop pairs
// within 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/sound/sound_system.h"
#include "bench/support/alloc_counter.h"
#include "platform/audio/audio_journal.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace {

using ORV::Sound::AudioClipLink;
using ORV::Sound::SoundContainerConfig;
using ORV::Sound::SoundScope;

// The clip is long and looping, so a sound does not end by itself during a run; only a stop ends
// it.
std::shared_ptr<SoundContainerConfig> Container(float fadeOut) {
    auto c = std::make_shared<SoundContainerConfig>();
    c->Name = "bench";
    c->Loop = true;
    c->FadeOut = fadeOut;
    c->Clips[0].Clip = AudioClipLink(std::make_shared<Platform::Audio::AudioClip>("clip", 1000.0f));
    return c;
}

// Members are built in the order declared: the scope needs the context and the driver needs the
// clock. The sound system is made last, in the constructor's body, once the scope, the driver and
// the journal setting are in place.
struct Rig {
    explicit Rig(bool journal) : scope(context), driver(clock) {
        Platform::Audio::AudioJournal::Current().Enabled = journal;
        system = std::make_unique<ORV::Sound::SoundSystem>();
    }
    // Dispose runs while the context, its scope and the driver still exist.
    ~Rig() { system->Dispose(); }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
        // Emptied each frame so that an enabled journal does not grow with the number of
        // iterations.
        Platform::Audio::AudioJournal::Current().Clear();
    }
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope;
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver;
    std::unique_ptr<ORV::Sound::SoundSystem> system;
};

void BM_FrameOf32SoundsWith8Fading(benchmark::State& state) {
    Rig rig(state.range(0) != 0);
    auto steady = Container(0.0f);
    // The fade is made very long so that the eight stopped sounds stay live through the measured
    // frames; the live counter shows how many remain.
    auto fading = Container(1e6f);
    for (int i = 0; i < 24; ++i) rig.system->Play(steady, {});
    for (int i = 0; i < 8; ++i) rig.system->Play(fading, {});
    rig.system->Stop(fading, {});
    // The first frame after the stop is left out of the measurement.
    rig.Frame();
    for (auto _ : state) rig.Frame();
    state.counters["live"] = static_cast<double>(rig.system->Current().size());
}
BENCHMARK(BM_FrameOf32SoundsWith8Fading)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlayWarm(benchmark::State& state) {
    Rig rig(state.range(0) != 0);
    auto c = Container(0.0f);
    // Two full rounds of play, stop and frame come first, so the measured plays find the pool
    // already filled.
    for (int i = 0; i < 2; ++i) {
        rig.system->Play(c, {});
        rig.system->StopAll(true);
        rig.Frame();
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto before = Bench::AllocationCount();
        rig.system->Play(c, {});
        // Summed around Play alone, so stopping and the frame do not count.
        allocations += Bench::AllocationCount() - before;
        state.PauseTiming();
        // Stopped outside the timing, so each Play starts with no sound left from the one before.
        rig.system->StopAll(true);
        rig.Frame();
        state.ResumeTiming();
    }
    state.counters["allocs/play"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayWarm)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_ThousandPlayStopPairs(benchmark::State& state) {
    Rig rig(state.range(0) != 0);
    auto c = Container(0.0f);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            rig.system->Play(c, {});
            rig.system->StopAll(true);
        }
        // One iteration is 1,000 pairs with no frame between them; the frame that follows is
        // untimed and clears the journal for the next thousand.
        state.PauseTiming();
        rig.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThousandPlayStopPairs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
