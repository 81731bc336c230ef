#pragma once
// An audio clip as the headless client knows it: a name and a length in seconds. No samples
// exist; the audio source only counts the clip's time. Loaded from JSON like the other assets:
//   { "Name": "click", "Length": 0.25 }
// Name defaults to the file's stem; Length must be a finite number >= 0.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/object.h"

namespace Platform::Engine {
class Resources;
}

namespace Platform::Audio {

class AudioClip : public Engine::Object {
public:
    AudioClip() = default;
    AudioClip(std::string name, float length) : Name(std::move(name)), Length(length) {}

    std::string Name;
    float Length = 0.0f;

    // The clip of a JSON text; throws std::runtime_error on anything else.
    static std::shared_ptr<AudioClip> Parse(std::string_view text, std::string fallbackName);
    static void RegisterLoader(Engine::Resources& resources);
};

}  // namespace Platform::Audio
