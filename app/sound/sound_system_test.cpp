/*
 * Checks SoundSystem through its public calls on a hand-moved clock: plays, stops and music
 * changes go in, and the live list, the containers' instance counts, the sources and the audio
 * journal come out. Frames steps time in tenths of a second by default, which decides when fades,
 * delays and clip ends are noticed, so expected times carry a tolerance of a frame or two. Several
 * tests use tables whose rows share one system, so a row must leave the live list empty for the
 * next.
 */
#include "app/sound/sound_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_journal.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/random/random.h"
#include "platform/time/clock.h"

namespace ORV::Sound {
namespace {

using Platform::Audio::AudioClip;
using Platform::Audio::AudioEntryKind;
using Platform::Audio::AudioJournal;

// A null clip gives an item with an unset link, as for a missing asset; an empty vector gives no
// items at all, since the default ones are cleared.
std::shared_ptr<SoundContainerConfig> MakeContainer(std::string name, std::vector<std::shared_ptr<AudioClip>> clips) {
    auto c = std::make_shared<SoundContainerConfig>();
    c->Name = std::move(name);
    c->Clips.clear();
    for (auto& clip : clips) {
        AudioClipItem item;
        if (clip) item.Clip = AudioClipLink(clip);
        c->Clips.push_back(std::move(item));
    }
    return c;
}

std::shared_ptr<SoundActionChainConfig> MakeChain(std::vector<std::shared_ptr<SoundContainerConfig>> containers) {
    auto chain = std::make_shared<SoundActionChainConfig>();
    for (auto& c : containers) chain->Actions.push_back({SoundActionType::Play, SoundContainerConfigLink(c)});
    return chain;
}

// Public members let the case lambdas work through a SoundSystemTest reference; protected ones
// could not be reached that way from the derived test class. The system is made in the
// constructor's body, after the context scope and the driver are up.
class SoundSystemTest : public ::testing::Test {
public:
    SoundSystemTest() : _scope(_context), _driver(_clock) { _system = std::make_unique<SoundSystem>(); }
    ~SoundSystemTest() override { _system->Dispose(); }

    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) {
            _clock.Advance(dt);
            _driver.RunFrame();
        }
    }
    // Sounds of the container whose source really plays.
    int Playing(const std::shared_ptr<SoundContainerConfig>& c) const {
        int n = 0;
        for (const Sound* s : _system->Current()) {
            if (s->Container() == c && s->Source()->IsPlaying()) ++n;
        }
        return n;
    }
    // Container names, not clip names, in the order the journal recorded their starts.
    std::vector<std::string> Starts() const {
        std::vector<std::string> clips;
        for (const auto& e : AudioJournal::Current().Entries()) {
            if (e.Kind == AudioEntryKind::Start) clips.push_back(e.Container);
        }
        return clips;
    }
    const Sound* Only() const { return _system->Current().size() == 1 ? _system->Current()[0] : nullptr; }

    Platform::ClientContext _context;
    Platform::ClientContext::Scope _scope;
    Platform::ManualClock _clock;
    Platform::Engine::FrameDriver _driver;
    std::unique_ptr<SoundSystem> _system;
    std::shared_ptr<AudioClip> _clip = std::make_shared<AudioClip>("a", 3.0f);
};

TEST_F(SoundSystemTest, InstanceLimitDropsOrStealsByBehaviour) {
    struct Case {
        const char* Name;
        MaxSoundBehavior Behavior;
        float Decay;
        int CountAfter;
        int LiveAfter;
        int LiveNextFrame;
    };
    const std::vector<Case> cases = {
        {"newest dropped", MaxSoundBehavior::StealNewest, 0.0f, 2, 2, 2},
        {"oldest cut, its emitter freed at once", MaxSoundBehavior::StealOldest, 0.0f, 2, 2, 2},
        {"oldest decays", MaxSoundBehavior::StealOldest, 0.5f, 2, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto container = MakeContainer("limited", {_clip});
        container->InstanceLimit = 2;
        container->MaxSoundBehavior = c.Behavior;
        container->Decay = c.Decay;
        _system->Play(container, {});
        _system->Play(container, {});
        _system->Play(container, {});
        EXPECT_EQ(container->InstanceCount, c.CountAfter);
        EXPECT_EQ(static_cast<int>(_system->Current().size()), c.LiveAfter);
        Frames(1);
        EXPECT_EQ(static_cast<int>(_system->Current().size()), c.LiveNextFrame);
        _system->StopAll(true);
        Frames(1);
        // A decaying sound was already taken off the count; taking it off again when it ends would
        // give -1.
        EXPECT_EQ(container->InstanceCount, 0);
    }
}

// The second play comes 0.2 s into an interval of 0.5 s. A plain container drops it; a single
// instance takes it as a second reference on the sound already live. Four more frames make 0.6 s,
// past the interval, and the plain container may play again.
TEST_F(SoundSystemTest, PlayIntervalDropsEarlyRequestsButNotForSingleInstance) {
    for (bool single : {false, true}) {
        SCOPED_TRACE(single);
        auto container = MakeContainer("interval", {_clip});
        container->PlayInterval = 0.5f;
        container->SingleInstance = single;
        _system->Play(container, SoundScope::OfAddress(this, "a"));
        Frames(2);
        _system->Play(container, SoundScope::OfAddress(&container, "b"));
        EXPECT_EQ(static_cast<int>(_system->Current().size()), 1);
        if (single) {
            EXPECT_EQ(Only()->RefsCount(), 2);
        }
        Frames(4);
        if (!single) {
            _system->Play(container, {});
            EXPECT_EQ(static_cast<int>(_system->Current().size()), 2);
        }
        _system->StopAll(true);
        Frames(1);
    }
}

// After each sequence every container's count equals the sounds that really play.
TEST_F(SoundSystemTest, InstanceCountFollowsTheSoundsThatPlay) {
    struct Case {
        const char* Name;
        std::function<void(SoundSystemTest&, const std::shared_ptr<SoundContainerConfig>&)> Run;
    };
    const std::vector<Case> cases = {
        {"missing clips then plays at the limit",
         [](SoundSystemTest& t, const auto& c) {
             auto broken = MakeContainer("limited", {nullptr});
             broken->InstanceLimit = 2;
             // Three failed plays against a limit of 2: had they stayed counted, the plays after
             // the clips are filled in would find the limit used up.
             for (int i = 0; i < 3; ++i) t._system->Play(broken, {});
             t.Frames(1);
             EXPECT_EQ(broken->InstanceCount, 0);
             broken->Clips = c->Clips;
             for (int i = 0; i < 4; ++i) t._system->Play(broken, {});
             t.Frames(1);
             EXPECT_EQ(broken->InstanceCount, 2);
             EXPECT_EQ(t.Playing(broken), 2);
             t._system->StopAll(true);
             t.Frames(1);
             EXPECT_EQ(broken->InstanceCount, 0);
         }},
        {"empty clip list",
         [](SoundSystemTest& t, const auto&) {
             auto empty = MakeContainer("empty", {});
             t._system->Play(empty, {});
             t.Frames(2);
             EXPECT_EQ(empty->InstanceCount, 0);
             EXPECT_TRUE(t._system->Current().empty());
         }},
        {"steal with decay, then stop with fade",
         [](SoundSystemTest& t, const auto& c) {
             c->InstanceLimit = 1;
             c->MaxSoundBehavior = MaxSoundBehavior::StealOldest;
             c->Decay = 0.3f;
             c->FadeOut = 0.3f;
             t._system->Play(c, {});
             t._system->Play(c, {});
             EXPECT_EQ(c->InstanceCount, 1);
             t._system->StopAll(false);
             // 0.2 s into a fade of 0.3 s; the five frames after it reach 0.7 s, past both the
             // decay and the fade.
             t.Frames(2);
             EXPECT_EQ(c->InstanceCount, 1);  // fading, still counted
             t.Frames(5);
             EXPECT_EQ(c->InstanceCount, 0);
             EXPECT_TRUE(t._system->Current().empty());
         }},
        {"single instance restored while fading",
         [](SoundSystemTest& t, const auto& c) {
             c->SingleInstance = true;
             c->FadeOut = 1.0f;
             t._system->Play(c, {});
             t._system->Stop(c, {});
             // Restored 0.2 s into a 1 s fade. Twelve frames more pass the point where that fade
             // would have ended the sound, and the 3 s clip is still running at 1.4 s.
             t.Frames(2);
             t._system->Play(c, {});
             t.Frames(12);
             EXPECT_EQ(c->InstanceCount, 1);
             EXPECT_EQ(t.Playing(c), 1);
         }},
        {"dispose mid-fade",
         [](SoundSystemTest& t, const auto& c) {
             c->FadeIn = 1.0f;
             c->FadeOut = 1.0f;
             t._system->Play(c, {});
             t._system->Play(c, {});
             t.Frames(2);
             t._system->StopAll(false);
             t.Frames(1);
             // No frame follows: the count must be 0 when Dispose returns, though the sounds were
             // mid-fade.
             t._system->Dispose();
             EXPECT_EQ(c->InstanceCount, 0);
             t._system = std::make_unique<SoundSystem>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto container = MakeContainer("counted", {_clip});
        c.Run(*this, container);
        EXPECT_GE(container->InstanceCount, 0);
        _system->StopAll(true);
        Frames(1);
        EXPECT_EQ(container->InstanceCount, 0);
    }
}

// Stops that do not match leave the sound playing: a new object's scope, the system's own, and the
// all-scope on a single container. Whether fresh lands at the old address is up to the allocator;
// the scopes differ either way. The chain stop is what treats the all-scope as everyone.
TEST_F(SoundSystemTest, DestroyedScopeNeverMatchesANewObject) {
    auto container = MakeContainer("scoped", {_clip});
    auto& old = Platform::Engine::GameObject::Create("old");
    _system->Play(container, SoundScope::Of(&old));
    Platform::Engine::DestroyImmediate(&old);
    auto& fresh = Platform::Engine::GameObject::Create("fresh");
    _system->Stop(SoundScope::Of(&fresh));
    Frames(1);
    EXPECT_EQ(Playing(container), 1);
    _system->Stop(_system->OwnScope());
    _system->Stop(container, SoundScope::All());
    Frames(1);
    EXPECT_EQ(Playing(container), 1);  // only the all-scope of a chain reaches it
    auto chain = MakeChain({container});
    _system->Stop(chain, SoundScope::All());
    Frames(1);
    EXPECT_EQ(Playing(container), 0);
}

TEST_F(SoundSystemTest, SingleInstanceIsSharedByScopesAndRestoredOverClipSwitchFadeIn) {
    auto container = MakeContainer("single", {_clip});
    container->SingleInstance = true;
    container->FadeOut = 1.0f;
    container->ClipSwitchFadeIn = 0.5f;
    auto first = SoundScope::OfAddress(this, "first");
    auto second = SoundScope::OfAddress(&container, "second");
    _system->Play(container, first);
    _system->Play(container, second);
    ASSERT_NE(Only(), nullptr);
    // One of two references goes, so the sound plays on and its scope passes to the remaining
    // owner.
    _system->Stop(first);
    EXPECT_FALSE(Only()->Stopping());
    EXPECT_TRUE(Only()->Scope() == second);
    _system->Stop(container, second);
    EXPECT_TRUE(Only()->Stopping());
    Frames(5);
    const float faded = Only()->Source()->Volume();
    EXPECT_LT(faded, 1.0f);
    // Restoring raises the volume from where the fade left it, over the 0.5 s of ClipSwitchFadeIn:
    // partway after 0.2 s, full after 0.6 s.
    _system->Play(container, first);
    EXPECT_FALSE(Only()->Stopping());
    Frames(2);
    EXPECT_GT(Only()->Source()->Volume(), faded);
    EXPECT_LT(Only()->Source()->Volume(), 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(Only()->Source()->Volume(), 1.0f);
}

// First pass: live music from the high chain blocks the chain, so neither fx starts nor other
// stops. Second pass: with music gone, fx starts and other ends, though a different scope began
// it, because low-priority chains are stopped for the all-scope.
TEST_F(SoundSystemTest, HighPriorityChainsBlockAndLowPriorityChainsStop) {
    auto music = MakeContainer("music", {_clip});
    auto fx = MakeContainer("fx", {_clip});
    auto other = MakeContainer("other", {_clip});
    auto high = MakeChain({music});
    auto low = MakeChain({other});
    auto chain = MakeChain({fx});
    chain->HiPriorityChains.emplace_back(high);
    chain->LowPriorityChains.emplace_back(low);
    _system->Execute(low, SoundScope::OfAddress(this, "someone"));
    _system->Execute(high, {});
    _system->Execute(chain, {});
    EXPECT_EQ(fx->InstanceCount, 0);
    EXPECT_EQ(other->InstanceCount, 1);  // not stopped either
    _system->StopAll(true);
    Frames(1);
    _system->Execute(low, SoundScope::OfAddress(this, "someone"));
    _system->Execute(chain, {});
    Frames(1);
    EXPECT_EQ(fx->InstanceCount, 1);
    EXPECT_EQ(other->InstanceCount, 0);
}

// Takes the stack through [a], [a, b], [a], a reset to the same a, [b] and empty. BackgroundTo
// refuses a null chain and the one already on top, and BackgroundToPrevious refuses to remove the
// last entry.
TEST_F(SoundSystemTest, MusicStack) {
    auto a = MakeChain({MakeContainer("a", {_clip})});
    auto b = MakeChain({MakeContainer("b", {_clip})});
    using Chains = std::vector<std::shared_ptr<SoundActionChainConfig>>;
    EXPECT_FALSE(_system->BackgroundTo(nullptr));
    EXPECT_TRUE(_system->BackgroundTo(a));
    EXPECT_FALSE(_system->BackgroundTo(a));
    EXPECT_FALSE(_system->BackgroundToPrevious());
    EXPECT_TRUE(_system->BackgroundTo(b));
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(_system->History(), (Chains{a, b}));
    Frames(1);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->Actions[0].Container.Asset()->InstanceCount, 0);
    EXPECT_TRUE(_system->BackgroundToPrevious());
    EXPECT_EQ(_system->History(), (Chains{a}));
    Frames(1);
    // Cleared so that an empty list of starts proves the reset did not restart a.
    AudioJournal::Current().Clear();
    _system->BackgroundResetTo(a);  // the same chain plays on untouched
    EXPECT_EQ(_system->History(), (Chains{a}));
    Frames(1);
    EXPECT_TRUE(Starts().empty());
    EXPECT_EQ(a->Actions[0].Container.Asset()->InstanceCount, 1);
    _system->BackgroundReset();
    Frames(1);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"a"}));
    _system->BackgroundResetTo(b);
    EXPECT_EQ(_system->History(), (Chains{b}));
    _system->BackgroundResetTo(nullptr);
    Frames(1);
    EXPECT_TRUE(_system->History().empty());
    EXPECT_TRUE(_system->Current().empty());
}

// Calls GetClipItem directly, so no sound or frame is involved. Direct goes round after the last
// clip: 0, 1, 2, 0, 1. Shuffle with two clips has to alternate, as a repeat of the clip just given
// would break the expected order.
TEST_F(SoundSystemTest, PlaylistsDirectAndShuffle) {
    struct Case {
        SoundContainerConfig::PlaylistType Playlist;
        int Clips;
        std::vector<std::string> Order;
    };
    const std::vector<Case> cases = {
        {SoundContainerConfig::PlaylistType::Direct, 3, {"0", "1", "2", "0", "1"}},
        {SoundContainerConfig::PlaylistType::Shuffle, 2, {"1", "0", "1", "0", "1", "0"}},
    };
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (int i = 0; i < c.Clips; ++i) clips.push_back(std::make_shared<AudioClip>(std::to_string(i), 1.0f));
        auto container = MakeContainer("list", clips);
        container->Playlist = c.Playlist;
        std::vector<std::string> order;
        for (std::size_t i = 0; i < c.Order.size(); ++i) order.push_back(container->GetClipItem()->Clip.Asset()->Name);
        EXPECT_EQ(order, c.Order);
    }
}

TEST_F(SoundSystemTest, LocalisedClipReplacesTheItem) {
    Platform::Engine::SystemInfo::SetLanguageForTests(Platform::Engine::SystemLanguage::Russian);
    auto container = MakeContainer("voice", {_clip});
    LocalizedAudioEntry entry;
    entry.Language = Platform::Engine::SystemLanguage::Russian;
    entry.Clip = AudioClipLink(std::make_shared<AudioClip>("ru", 1.0f));
    entry.Volume = 0.5f;
    entry.Pitch = 1.5f;
    container->Clips[0].LocalizedEntries.push_back(entry);
    _system->Play(container, {});
    // Reset straight after the play, as the clip is chosen by then, and before the ASSERT, whose
    // early return would leave Russian set for later tests.
    Platform::Engine::SystemInfo::ResetForTests();
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->Source()->Clip()->Name, "ru");
    EXPECT_FLOAT_EQ(Only()->Source()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Only()->Source()->Pitch, 1.5f);
}

// Times for a 3 s clip. A plain delay shifts start and end: 0.5 and 3.5. With a fade-in the source
// starts at once and the delay runs inside the clip, so it ends at 3.0. A limit of 1.0 plus the
// delay cuts at 1.5, and a fade-out lies within the clip, leaving 3.0.
TEST_F(SoundSystemTest, DelaysFadesAndLimitsOnTheFrameClock) {
    struct Case {
        const char* Name;
        std::function<void(SoundContainerConfig&)> Set;
        // Seconds from the play to the journal's first Start, and to the sound's end.
        double StartAt;
        double EndAt;
    };
    const std::vector<Case> cases = {
        {"plain delay starts late", [](SoundContainerConfig& c) { c.Delay = 0.5f; }, 0.5, 3.5},
        {"delayed fade-in starts at once, silent", [](SoundContainerConfig& c) { c.Delay = 0.5f, c.FadeIn = 0.5f; }, 0.0, 3.0},
        {"time limit cuts after limit plus delay", [](SoundContainerConfig& c) { c.Delay = 0.5f, c.TimeLimit = 1.0f; }, 0.5, 1.5},
        {"fade-out before the clip's end", [](SoundContainerConfig& c) { c.FadeOut = 1.0f; }, 0.0, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        AudioJournal::Current().Clear();
        auto container = MakeContainer("timed", {_clip});
        c.Set(*container);
        const double start = _driver.Time().UnscaledTime;
        _system->Play(container, {});
        double ended = -1.0;
        for (int i = 0; i < 60 && ended < 0.0; ++i) {
            Frames(1);
            if (_system->Current().empty()) ended = _driver.Time().UnscaledTime - start;
        }
        const auto& entries = AudioJournal::Current().Entries();
        ASSERT_FALSE(entries.empty());
        // A delayed start is noticed on a frame, so 0.1 s is added to it and the tolerance is just
        // over one frame.
        EXPECT_NEAR(entries.front().Time - start, c.StartAt + (c.StartAt > 0 ? 0.1 : 0.0), 0.11);
        EXPECT_NEAR(ended, c.EndAt, 0.21);
    }
}

// Fading should begin at 3 - 1 = 2 s: 19 frames reach 1.9 s and 21 reach 2.1 s, which keeps both
// checks off the exact boundary.
TEST_F(SoundSystemTest, FadeOutStartsAtClipLengthMinusFadeOut) {
    auto container = MakeContainer("fading", {_clip});
    container->FadeOut = 1.0f;
    _system->Play(container, {});
    Frames(19);
    EXPECT_FALSE(Only()->Stopping());
    Frames(2);
    EXPECT_TRUE(Only()->Stopping());
}

// Two loops of 4 s put the switch at 8.0 s, and a 0.8 s fade-out before it starts at 7.2 s. The
// 100 frames make 10 s: past that switch, short of y's own at 16 s, so y must be the clip at the
// end.
TEST_F(SoundSystemTest, ClipSwitchAfterLoops) {
    struct Case {
        float SwitchFadeOut;
        double SwitchFadeStart;
        double NextClipAt;
    };
    for (const Case& c : {Case{0.8f, 7.2, 8.0}, Case{0.0f, 8.0, 8.0}}) {
        SCOPED_TRACE(c.SwitchFadeOut);
        AudioJournal::Current().Clear();
        auto container = MakeContainer("loop", {std::make_shared<AudioClip>("x", 4.0f), std::make_shared<AudioClip>("y", 4.0f)});
        container->Loop = true;
        container->Playlist = SoundContainerConfig::PlaylistType::Direct;
        container->LoopsCountBeforeResetClip = 2;
        container->ClipSwitchFadeOut = c.SwitchFadeOut;
        const double start = _driver.Time().UnscaledTime;
        _system->Play(container, {});
        double fadeStart = -1.0, switched = -1.0;
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            for (const auto& e : AudioJournal::Current().Entries()) {
                // The journal is scanned afresh after each frame; the test for a negative value
                // keeps the first entry of its kind from being overwritten.
                if (fadeStart < 0 && e.Kind == AudioEntryKind::Volume) fadeStart = e.Time - start;
                if (switched < 0 && e.Kind == AudioEntryKind::ClipSwitch) switched = e.Time - start;
            }
        }
        if (c.SwitchFadeOut > 0) {
            EXPECT_NEAR(fadeStart, c.SwitchFadeStart + 0.1, 0.11);
        }
        EXPECT_NEAR(switched, c.NextClipAt, 0.21);
        EXPECT_EQ(Only()->Source()->Clip()->Name, "y");
        EXPECT_EQ(container->InstanceCount, 1);
        _system->StopAll(true);
        Frames(1);
    }
}

TEST_F(SoundSystemTest, PauseAllStartsNewSoundsPausedAndPauseCurrentSparesMusic) {
    auto music = MakeContainer("music", {_clip});
    music->IsMusic = true;
    auto fx = MakeContainer("fx", {_clip});
    _system->Play(music, {});
    _system->Play(fx, {});
    _system->PauseCurrentSounds(true);
    EXPECT_FALSE(_system->Current()[0]->Paused());
    EXPECT_TRUE(_system->Current()[1]->Paused());
    _system->PauseCurrentSounds(false);
    _system->PauseAllSounds(true);
    // Started while the system is paused, so it must begin paused; the three frames neither wake
    // nor end it.
    _system->Play(fx, {});
    Frames(3);
    for (const Sound* s : _system->Current()) EXPECT_TRUE(s->Paused());
    EXPECT_EQ(_system->Current().size(), 3u);
}

}  // namespace
}  // namespace ORV::Sound
