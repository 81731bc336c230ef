/*
 * Simulates playback with two flags, a remaining delay and a position. The public calls change
 * that state, and Update feeds frame time to Advance, which first uses up the delay, then moves
 * the position and finally wraps or ends the clip. Transitions are recorded as they happen, with
 * the volume as their value. A delayed play is the exception: its Start is recorded by Advance
 * once the delay is over.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_journal.h"
#include "platform/engine/frame_driver.h"

namespace Platform::Audio {

namespace {

// The view points into the clip's own Name, so it must not outlive the clip; no clip gives an
// empty view.
std::string_view ClipName(const std::shared_ptr<AudioClip>& clip) {
    return clip ? std::string_view(clip->Name) : std::string_view();
}

}  // namespace

// Copies the settings, clip, volume and curves but not the playback state or the journal labels: a
// copy of a playing source is stopped, at position 0 and unlabelled.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      Pitch(other.Pitch),
      OutputAudioMixerGroup(other.OutputAudioMixerGroup),
      Loop(other.Loop),
      Priority(other.Priority),
      DopplerLevel(other.DopplerLevel),
      MinDistance(other.MinDistance),
      MaxDistance(other.MaxDistance),
      RolloffMode(other.RolloffMode),
      Mute(other.Mute),
      UseUnscaledTime(other.UseUnscaledTime),
      _clip(other._clip),
      _volume(other._volume) {
    for (int i = 0; i < 4; ++i) _curves[i] = other._curves[i];
}

void AudioSource::Record(AudioEntryKind kind, float value) const {
    AudioJournal& journal = AudioJournal::Current();
    if (!journal.Enabled) return;
    journal.Record(kind, ContainerLabel, ScopeLabel, ClipName(_clip), value);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Setting a first clip or clearing to null is not a switch. This has to be worked out before
    // _clip is overwritten; the entry is recorded afterwards and so names the new clip.
    const bool switched = _clip != nullptr && clip != nullptr;
    // The engine stops a source whose clip is replaced.
    _playing = false;
    _paused = false;
    _position = 0.0f;
    _delay = 0.0f;
    _clip = std::move(clip);
    if (switched) Record(AudioEntryKind::ClipSwitch, _volume);
}

void AudioSource::SetVolume(float volume) {
    // fmax and fmin return the other operand when one is NaN, so NaN becomes 0; 1.5 becomes 1.
    volume = std::fmin(1.0f, std::fmax(0.0f, volume));
    if (volume == _volume) return;
    _volume = volume;
    if (_playing) Record(AudioEntryKind::Volume, volume);
}

void AudioSource::SetCustomCurve(AudioSourceCurveType type, const Animation::AnimationCurve& curve) {
    // Assigned, not replaced: a reused emitter keeps its keys' storage.
    _curves[static_cast<int>(type)] = curve;
}

const Animation::AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType type) const {
    return _curves[static_cast<int>(type)];
}

void AudioSource::Play() {
    if (!_clip) return;
    // Calling this on a playing source restarts it and records another Start, with no Stop
    // between.
    _playing = true;
    _paused = false;
    _delay = 0.0f;
    _position = 0.0f;
    Record(AudioEntryKind::Start, _volume);
}

void AudioSource::PlayDelayed(float delay) {
    // Written as a negation so that NaN, like zero and negative delays, plays at once.
    if (!(delay > 0.0f)) {
        Play();
        return;
    }
    if (!_clip) return;
    _playing = true;
    _paused = false;
    _delay = delay;
    _position = 0.0f;
}

void AudioSource::Stop() {
    // A paused source, or one still waiting out its delay, has _playing set and is stopped too; in
    // the second case Stop is recorded without a Start.
    if (!_playing) return;
    _playing = false;
    _paused = false;
    _delay = 0.0f;
    _position = 0.0f;
    Record(AudioEntryKind::Stop, _volume);
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    Record(AudioEntryKind::Pause, _volume);
}

void AudioSource::UnPause() {
    if (!_playing || !_paused) return;
    _paused = false;
    Record(AudioEntryKind::Resume, _volume);
}

void AudioSource::Update() {
    if (!_playing || _paused || !_clip) return;
    const Engine::FrameDriver* driver = Driver();
    if (driver == nullptr) return;
    Advance(UseUnscaledTime ? driver->Time().UnscaledDeltaTime : driver->Time().DeltaTime);
}

void AudioSource::Advance(float seconds) {
    if (_delay > 0.0f) {
        // With 0.1 left and a frame of 0.25 the delay becomes -0.15, so the clip starts in this
        // frame and is already 0.15 seconds in.
        _delay -= seconds;
        if (_delay > 0.0f) return;
        // The part of the frame after the delay already plays.
        seconds = -_delay;
        _delay = 0.0f;
        Record(AudioEntryKind::Start, _volume);
    }
    _position += seconds;
    const float length = _clip->Length;
    if (_position < length) return;
    // A looping clip of length 0 ends like any other, because fmod by zero would make the position
    // NaN.
    if (Loop && length > 0.0f) {
        // The remainder is kept, so loops do not drift: position 2.25 in a clip of length 1
        // becomes 0.25, even when one frame spans several loops.
        _position = std::fmod(_position, length);
        return;
    }
    _playing = false;
    _position = 0.0f;
    Record(AudioEntryKind::End, _volume);
}

}  // namespace Platform::Audio
