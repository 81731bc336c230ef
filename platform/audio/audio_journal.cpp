/*
 * Appends audio events to a list, stamping each with the current driver's frame number and
 * unscaled time. The list belongs to the current client context and grows until Clear is called.
 */
#include "platform/audio/audio_journal.h"

#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"

namespace Platform::Audio {

std::string_view ToString(AudioEntryKind kind) {
    switch (kind) {
        case AudioEntryKind::Start: return "Start";
        case AudioEntryKind::Stop: return "Stop";
        case AudioEntryKind::End: return "End";
        case AudioEntryKind::Pause: return "Pause";
        case AudioEntryKind::Resume: return "Resume";
        case AudioEntryKind::Volume: return "Volume";
        case AudioEntryKind::ClipSwitch: return "ClipSwitch";
        case AudioEntryKind::Parameter: return "Parameter";
    }
    // Reached only by a value outside the enumerators; leaving out a default label lets compilers
    // warn when a new one is not handled.
    return "?";
}

AudioJournal& AudioJournal::Current() { return ClientContext::Current().Get<AudioJournal>(); }

void AudioJournal::Record(AudioEntryKind kind, std::string_view container, std::string_view scope,
                          std::string_view clip, float value) {
    if (!Enabled) return;
    AudioEntry entry;
    entry.Kind = kind;
    // Without a driver the event is still kept, with frame 0 and time 0.
    if (const Engine::FrameDriver* driver = Engine::FrameDriver::Current()) {
        entry.Frame = driver->FrameCount();
        entry.Time = driver->Time().UnscaledTime;
    }
    // The views are copied into the entry's own strings, so callers may pass text that does not
    // outlive the call.
    entry.Container = container;
    entry.Scope = scope;
    entry.Clip = clip;
    entry.Value = value;
    _entries.push_back(std::move(entry));
}

}  // namespace Platform::Audio
