/*
 * Keeps a mixer's groups and its exposed parameters, and builds both from JSON. Exposing a
 * parameter creates it, and after that SetFloat may change it; a name that was not exposed is
 * refused instead of being added. Parse goes through the same AddGroup and ExposeParameter calls
 * that code can use directly. Changes made by SetFloat reach the current context's audio journal,
 * while the initial values do not.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_journal.h"
#include "platform/engine/resources.h"
#include "platform/text/json_depth.h"

namespace Platform::Audio {

AudioMixerGroup& AudioMixer::AddGroup(std::string name) {
    // Groups live behind shared pointers, so the returned reference survives growth of the vector.
    // Names are not checked for duplicates; FindGroup returns the earliest match.
    _groups.push_back(std::make_shared<AudioMixerGroup>(std::move(name)));
    return *_groups.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->Name == name) return group;
    }
    return nullptr;
}

// Exposing a name again overwrites its value without a journal entry.
void AudioMixer::ExposeParameter(std::string name, float value) { _parameters[std::move(name)] = value; }

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto found = _parameters.find(name);
    if (found == _parameters.end()) return false;
    found->second = value;
    // The parameter's name fills the container slot and the mixer's own name the scope; the clip
    // stays empty. An entry is written even when the value equals the old one.
    AudioJournal::Current().Record(AudioEntryKind::Parameter, name, Name, {}, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto found = _parameters.find(name);
    // The caller's value is left untouched for an unknown name, so a default set beforehand
    // survives.
    if (found == _parameters.end()) return false;
    value = found->second;
    return true;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, std::string fallbackName) {
    if (Text::JsonTooDeep(text)) throw std::runtime_error(Text::JsonTooDeepMessage());
    // Syntax errors come back as a discarded value instead of an exception, and the object test
    // below turns them into the same runtime_error as a wrong top-level type.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) throw std::runtime_error("a mixer file holds an object");
    // Filled locally and returned only at the end, so a throw halfway through leaves the caller
    // without a partly loaded mixer.
    auto mixer = std::make_shared<AudioMixer>();
    mixer->Name = std::move(fallbackName);
    if (auto name = json.find("Name"); name != json.end() && !name->is_null()) {
        if (!name->is_string()) throw std::runtime_error("mixer: \"Name\" is a text");
        mixer->Name = name->get<std::string>();
    }
    if (auto groups = json.find("Groups"); groups != json.end() && !groups->is_null()) {
        if (!groups->is_array()) throw std::runtime_error("mixer: \"Groups\" is a list of names");
        for (const auto& group : *groups) {
            if (!group.is_string()) throw std::runtime_error("mixer: a group is a name");
            mixer->AddGroup(group.get<std::string>());
        }
    }
    if (auto parameters = json.find("Parameters"); parameters != json.end() && !parameters->is_null()) {
        if (!parameters->is_object()) throw std::runtime_error("mixer: \"Parameters\" is an object of numbers");
        for (const auto& [name, value] : parameters->items()) {
            // The type test has to come first: get<double>() on a text would throw the JSON
            // library's own exception, which is not a std::runtime_error.
            if (!value.is_number() || !std::isfinite(value.get<double>())) {
                throw std::runtime_error("mixer: parameter " + name + " is a number");
            }
            // SetFloat would not do here, as it refuses names that are not yet exposed.
            mixer->ExposeParameter(name, static_cast<float>(value.get<double>()));
        }
    }
    return mixer;
}

void AudioMixer::RegisterLoader(Engine::Resources& resources) {
    resources.RegisterLoader<AudioMixer>({".json"}, [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("can't read " + file.string());
        std::ostringstream text;
        text << in.rdbuf();
        return Parse(text.str(), file.stem().string());
    });
}

}  // namespace Platform::Audio
