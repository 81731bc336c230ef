#pragma once
// The mixer the sound system routes into: named output groups and exposed float parameters
// (decibels, as the designer exposed them: "MusicVolume", "SfxVolume"). A change of a parameter
// goes to the audio journal. Loaded from JSON:
//   { "Name": "Mixer", "Groups": ["Music", "Sfx"], "Parameters": { "MusicVolume": 0 } }

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace Platform::Engine {
class Resources;
}

namespace Platform::Audio {

class AudioMixer;

class AudioMixerGroup : public Engine::Object {
public:
    explicit AudioMixerGroup(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

class AudioMixer : public Engine::Object {
public:
    std::string Name;

    AudioMixerGroup& AddGroup(std::string name);
    // The group of that name, else nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    void ExposeParameter(std::string name, float value);
    // False (and nothing changes) for a parameter that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    // Throws std::runtime_error on a malformed text.
    static std::shared_ptr<AudioMixer> Parse(std::string_view text, std::string fallbackName);
    static void RegisterLoader(Engine::Resources& resources);

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, float, std::less<>> _parameters;
};

}  // namespace Platform::Audio
