#pragma once
// What the headless audio played, in order: the substitute for a speaker that tests read.
// One journal per client context. Each entry carries the frame and the real time it happened at,
// the labels its source was given (the sound system names its container and its scope) and the
// clip. Off (Enabled false), recording costs one branch: benchmarks measure the system without it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Audio {

enum class AudioEntryKind {
    Start,       // a clip became audible (a delayed play once its delay has passed)
    Stop,        // stopped by a call
    End,         // a clip that does not loop ran out
    Pause,
    Resume,
    Volume,      // a volume change of a playing source (a step of a fade)
    ClipSwitch,  // another clip set on a source that had one
    Parameter,   // an exposed mixer parameter set; Container is the parameter's name
};

std::string_view ToString(AudioEntryKind kind);

struct AudioEntry {
    AudioEntryKind Kind = AudioEntryKind::Start;
    std::int64_t Frame = 0;
    double Time = 0.0;
    std::string Container;
    std::string Scope;
    std::string Clip;
    float Value = 0.0f;
};

class AudioJournal {
public:
    // The current client context's journal.
    static AudioJournal& Current();

    bool Enabled = true;

    void Record(AudioEntryKind kind, std::string_view container, std::string_view scope, std::string_view clip,
                float value);
    const std::vector<AudioEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    std::vector<AudioEntry> _entries;
};

}  // namespace Platform::Audio
