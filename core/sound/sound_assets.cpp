/*
 * Reads sound containers, chains and groups from JSON and picks the clip a container plays next. A
 * loader reads the whole file and passes its text and stem to a parse function, which fills a
 * default-built object and overwrites only the fields present. A wrong JSON type throws
 * std::runtime_error, while out-of-range container settings such as a negative delay are repaired
 * by Sanitize and reported in one warning. GetClipItem keeps its position and shuffle order in the
 * config itself, so all users of one config advance the same sequence.
 */
#include "core/sound/sound_assets.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/text/json_depth.h"

namespace ORV::Sound {

using Platform::Animation::AnimationCurve;
using Platform::Animation::Keyframe;

namespace {

// The depth check comes before the parser builds any tree. Parsing runs with exceptions off, so
// broken syntax gives a discarded value, which is no object and ends in the same error as a list
// or a bare number.
nlohmann::json ParseObject(std::string_view text, const char* what) {
    if (Platform::Text::JsonTooDeep(text)) throw std::runtime_error(Platform::Text::JsonTooDeepMessage());
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) throw std::runtime_error(std::string("a ") + what + " file holds an object");
    return json;
}

// An explicit null counts as missing, so the readers below keep the target's default for both.
const nlohmann::json* Field(const nlohmann::json& json, std::string_view name) {
    auto it = json.find(name);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

void Read(const nlohmann::json& json, std::string_view name, float& target) {
    if (const auto* v = Field(json, name)) {
        // The 1e30 bound keeps the value well inside float's range, so the narrowing below cannot
        // overflow.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || std::fabs(v->get<double>()) > 1e30) {
            throw std::runtime_error(std::string(name) + ": expected a number");
        }
        target = static_cast<float>(v->get<double>());
    }
}

void Read(const nlohmann::json& json, std::string_view name, int& target) {
    if (const auto* v = Field(json, name)) {
        // A number written with a fraction, even 2.0, is refused here.
        if (!v->is_number_integer()) throw std::runtime_error(std::string(name) + ": expected a whole number");
        // Read as 64 bits first, so that 3000000000 is refused instead of being wrapped into an
        // int.
        const auto n = v->get<std::int64_t>();
        if (n < -2147483647 || n > 2147483647) throw std::runtime_error(std::string(name) + ": out of range");
        target = static_cast<int>(n);
    }
}

void Read(const nlohmann::json& json, std::string_view name, bool& target) {
    if (const auto* v = Field(json, name)) {
        // The numbers 0 and 1 are not accepted as booleans.
        if (!v->is_boolean()) throw std::runtime_error(std::string(name) + ": expected true or false");
        target = v->get<bool>();
    }
}

template <class T>
void Read(const nlohmann::json& json, std::string_view name, Facts::AssetLink<T>& target) {
    if (const auto* v = Field(json, name)) {
        if (!v->is_string()) throw std::runtime_error(std::string(name) + ": expected a resource path");
        target = Facts::AssetLink<T>(v->get<std::string>());
    }
}

// An enumeration by name or value; -1 for a value it does not know.
int ReadEnum(const nlohmann::json& json, std::string_view name, std::initializer_list<const char*> names, int fallback) {
    const auto* v = Field(json, name);
    // Missing gives the fallback, unknown gives -1: callers need the difference to warn or throw
    // only for a value that was really written.
    if (v == nullptr) return fallback;
    if (v->is_number_integer()) {
        const auto n = v->get<std::int64_t>();
        // With three names the numbers 0 to 2 pass through and 3 gives -1.
        return n >= 0 && n < static_cast<std::int64_t>(names.size()) ? static_cast<int>(n) : -1;
    }
    if (!v->is_string()) throw std::runtime_error(std::string(name) + ": expected a name");
    int index = 0;
    for (const char* candidate : names) {
        // Names match exactly, case included, and their position in the list is the result, so the
        // list must follow the order of the enumeration's values.
        if (*v == candidate) return index;
        ++index;
    }
    return -1;
}

// The keys are collected apart and assigned at the end, so a bad key throws with the target
// unchanged. An empty list does replace the default curve, unlike a missing field.
void Read(const nlohmann::json& json, std::string_view name, AnimationCurve& target) {
    const auto* v = Field(json, name);
    if (v == nullptr) return;
    if (!v->is_array()) throw std::runtime_error(std::string(name) + ": expected a list of [time, value]");
    std::vector<Keyframe> keys;
    for (const auto& key : *v) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            throw std::runtime_error(std::string(name) + ": a key is [time, value]");
        }
        const double t = key[0].get<double>(), value = key[1].get<double>();
        if (!std::isfinite(t) || !std::isfinite(value)) throw std::runtime_error(std::string(name) + ": a key is finite");
        keys.push_back({static_cast<float>(t), static_cast<float>(value)});
    }
    target = AnimationCurve(std::move(keys));
}

// Shared by a clip and its localized entries, which store these three fields under the same names.
void ReadClip(const nlohmann::json& json, float& pitch, float& volume, AudioClipLink& clip) {
    Read(json, "Pitch", pitch);
    Read(json, "Volume", volume);
    Read(json, "Clip", clip);
}

// T is deduced from the parse function, so every parser must have exactly this signature. The stem
// becomes the fallback name: "steps.json" is named "steps" unless its text says otherwise.
template <class T>
std::shared_ptr<T> LoadFile(const std::filesystem::path& file,
                            std::shared_ptr<T> (*parse)(std::string_view, std::string)) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.stem().string());
}

bool Clamp(float& value, float low, float high) {
    // fmax returns the other operand for a NaN, so a NaN ends as the low bound and is reported as
    // changed.
    const float clamped = std::fmin(high, std::fmax(low, value));
    const bool changed = clamped != value;
    value = clamped;
    return changed;
}

bool NotNegative(float& value) {
    // Asked this way round, a NaN fails the test too and becomes 0.
    if (value >= 0.0f) return false;
    value = 0.0f;
    return true;
}

}  // namespace

// Looked up afresh on every call; null when the link yields no mixer.
std::shared_ptr<Platform::Audio::AudioMixerGroup> SoundGroup::Group() const {
    auto mixer = Mixer.Asset();
    return mixer ? mixer->FindGroup(GroupName) : nullptr;
}

// This and the three curves below are built once, on first use, and shared by reference for the
// rest of the run. Their keys span 0 to 1: roll-off falls from 1 to 0, spread and spatial stay at
// 0, reverb stays at 1.
const AnimationCurve& SoundSettings3D::DefaultRollOff() {
    static const AnimationCurve curve({{0.0f, 1.0f}, {1.0f, 0.0f}});
    return curve;
}
const AnimationCurve& SoundSettings3D::DefaultSpread() {
    static const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 0.0f}});
    return curve;
}
const AnimationCurve& SoundSettings3D::DefaultSpatial() {
    static const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 0.0f}});
    return curve;
}
const AnimationCurve& SoundSettings3D::DefaultReverb() {
    static const AnimationCurve curve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    return curve;
}

AudioClipItem LocalizedAudioEntry::CreateAudioClipItem() const {
    AudioClipItem item;
    item.Clip = Clip;
    item.Pitch = Pitch;
    item.Volume = Volume;
    return item;
}

// Gives the next clip by the playlist's rule, or nullptr without clips. The result points into
// this config, either at an item of Clips or at _localized, which the next localized pick
// overwrites; use or copy it before calling again.
const AudioClipItem* SoundContainerConfig::GetClipItem() {
    if (Clips.empty()) return nullptr;
    const int count = static_cast<int>(Clips.size());
    const AudioClipItem* item = nullptr;
    if (Playlist == PlaylistType::Random) {
        item = &Clips[static_cast<std::size_t>(Platform::Random::Random::Range(0, count))];
    } else {
        // Wraps the sequence and also covers a clip list that has shrunk. With three clips the
        // position runs 0, 1, 2, reaches 3 and returns to 0 here.
        if (_lastClipIndex >= count || _lastClipIndex < 0) _lastClipIndex = 0;
        int index = _lastClipIndex;
        if (Playlist == PlaylistType::Shuffle) {
            // Position 0 starts a new pass, so each pass plays every clip once in a fresh order. A
            // changed clip count forces a new order mid-pass, because the old one could be too
            // short or name a clip that is gone.
            if (index == 0 || static_cast<int>(_shuffleIndex.size()) != count) Reshuffle();
            index = _shuffleIndex[static_cast<std::size_t>(index)];
        }
        item = &Clips[static_cast<std::size_t>(index)];
        ++_lastClipIndex;
    }
    const auto language = Platform::Engine::SystemInfo::Language();
    // Localization replaces the clip after the choice, so the sequence is the same in every
    // language. The first entry for the device's language wins; without one the item itself is
    // played.
    for (const auto& entry : item->LocalizedEntries) {
        if (entry.Language == language) {
            _localized = entry.CreateAudioClipItem();
            return &_localized;
        }
    }
    return item;
}

// Builds a random permutation in place. With three clips and draws 0 and 1 the order grows from
// [0] to [1, 0] to [1, 2, 0]. Because j stays below i, no position ever holds its own index, and
// two clips always come out as [1, 0].
void SoundContainerConfig::Reshuffle() {
    const std::size_t count = Clips.size();
    if (_shuffleIndex.size() != count) _shuffleIndex.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // The draw for i never picks i itself: j is below i.
        const std::size_t j = i == 0 ? 0 : static_cast<std::size_t>(Platform::Random::Random::Range(0, static_cast<int>(i)));
        // The old value at j must move to i before i is written over it. For i = 0 both are the
        // same slot, which ends as 0, so leftovers of the previous order don't matter.
        _shuffleIndex[i] = _shuffleIndex[j];
        _shuffleIndex[j] = static_cast<int>(i);
    }
}

// Repairs values in place and tells whether any was changed, which Parse turns into its warning.
bool SoundContainerConfig::Sanitize() {
    bool changed = false;
    for (float* v : {&Delay, &FadeIn, &FadeOut, &ClipSwitchFadeIn, &ClipSwitchFadeOut, &TimeLimit, &Decay, &PlayInterval}) {
        // The compound assignment calls NotNegative for every field; a short-circuiting || would
        // stop repairing after the first change.
        changed |= NotNegative(*v);
    }
    if (InstanceLimit < 0) InstanceLimit = 0, changed = true;
    if (LoopsCountBeforeResetClip < 0) LoopsCountBeforeResetClip = 0, changed = true;
    for (auto& item : Clips) {
        changed |= Clamp(item.Volume, 0.0f, 1.0f);
        // Pitch has no zero to fall back on: zero or less becomes 1, not the nearest positive
        // value.
        if (item.Pitch <= 0.0f) item.Pitch = 1.0f, changed = true;
        for (auto& entry : item.LocalizedEntries) {
            changed |= Clamp(entry.Volume, 0.0f, 1.0f);
            if (entry.Pitch <= 0.0f) entry.Pitch = 1.0f, changed = true;
        }
    }
    auto& s = Settings3D;
    // Distances given the wrong way round are exchanged, so 50 and 10 become minimum 10 and
    // maximum 50.
    if (s.MaxDistance < s.MinDistance) std::swap(s.MaxDistance, s.MinDistance), changed = true;
    return changed;
}

// Wrong JSON types throw and yield no config; unknown enumeration values and out-of-range settings
// are replaced and only warned about.
std::shared_ptr<SoundContainerConfig> SoundContainerConfig::Parse(std::string_view text, std::string fallbackName) {
    const nlohmann::json json = ParseObject(text, "sound container");
    auto c = std::make_shared<SoundContainerConfig>();
    c->Name = std::move(fallbackName);
    if (const auto* name = Field(json, "Name")) {
        if (!name->is_string()) throw std::runtime_error("Name: expected a text");
        c->Name = name->get<std::string>();
    }
    bool unknown = false;
    Read(json, "Group", c->Group);
    Read(json, "DenyPause", c->DenyPause);
    Read(json, "Delay", c->Delay);
    Read(json, "FadeIn", c->FadeIn);
    Read(json, "FadeOut", c->FadeOut);
    Read(json, "ClipSwitchFadeIn", c->ClipSwitchFadeIn);
    Read(json, "ClipSwitchFadeOut", c->ClipSwitchFadeOut);
    Read(json, "TimeLimit", c->TimeLimit);
    Read(json, "Loop", c->Loop);
    Read(json, "LoopsCountBeforeResetClip", c->LoopsCountBeforeResetClip);
    Read(json, "Priority", c->Priority);
    Read(json, "InstanceLimit", c->InstanceLimit);
    const int behavior = ReadEnum(json, "MaxSoundBehavior", {"StealNewest", "StealOldest"}, 0);
    unknown |= behavior < 0;
    // The -1 must not reach the cast; an unknown value becomes the first enumerator, as a missing
    // one does.
    c->MaxSoundBehavior = static_cast<ORV::Sound::MaxSoundBehavior>(behavior < 0 ? 0 : behavior);
    Read(json, "Decay", c->Decay);
    Read(json, "PlayInterval", c->PlayInterval);
    Read(json, "SingleInstance", c->SingleInstance);
    if (const auto* s = Field(json, "Settings3D")) {
        if (!s->is_object()) throw std::runtime_error("Settings3D: expected an object");
        auto& d = c->Settings3D;
        // The key is spelled "RollOfMode" in the files, so correcting it here alone would make
        // existing settings fall back to Logarithmic.
        const int mode = ReadEnum(*s, "RollOfMode", {"Logarithmic", "Linear", "Custom"}, 0);
        unknown |= mode < 0;
        d.RollOfMode = static_cast<Platform::Audio::AudioRolloffMode>(mode < 0 ? 0 : mode);
        Read(*s, "DopplerLevel", d.DopplerLevel);
        Read(*s, "MinDistance", d.MinDistance);
        Read(*s, "MaxDistance", d.MaxDistance);
        Read(*s, "VolumeRollOff", d.VolumeRollOff);
        Read(*s, "Spatial", d.Spatial);
        Read(*s, "Spread", d.Spread);
        Read(*s, "Reverb", d.Reverb);
    }
    const int playlist = ReadEnum(json, "Playlist", {"Random", "Shuffle", "Direct"}, 0);
    unknown |= playlist < 0;
    c->Playlist = static_cast<PlaylistType>(playlist < 0 ? 0 : playlist);
    if (const auto* clips = Field(json, "Clips")) {
        if (!clips->is_array()) throw std::runtime_error("Clips: expected a list");
        c->Clips.clear();
        for (const auto& entry : *clips) {
            if (!entry.is_object()) throw std::runtime_error("Clips: an item is an object");
            AudioClipItem item;
            ReadClip(entry, item.Pitch, item.Volume, item.Clip);
            if (const auto* localized = Field(entry, "LocalizedEntries")) {
                if (!localized->is_array()) throw std::runtime_error("LocalizedEntries: expected a list");
                for (const auto& l : *localized) {
                    if (!l.is_object()) throw std::runtime_error("LocalizedEntries: an entry is an object");
                    LocalizedAudioEntry e;
                    // Goes through an int starting at the entry's default, so a missing language
                    // keeps it. Only the number is accepted; a language name throws.
                    int language = static_cast<int>(e.Language);
                    Read(l, "Language", language);
                    e.Language = static_cast<Platform::Engine::SystemLanguage>(language);
                    ReadClip(l, e.Pitch, e.Volume, e.Clip);
                    item.LocalizedEntries.push_back(std::move(e));
                }
            }
            c->Clips.push_back(std::move(item));
        }
    }
    Read(json, "IsMusic", c->IsMusic);
    // Sanitize stands first because || would skip it once unknown is true, leaving the values
    // unrepaired.
    if (c->Sanitize() || unknown) Platform::Log::Warning("Sound container " + c->Name + " has values out of range; read as the nearest valid ones");
    return c;
}

// Stricter than a container: there is no repair step, and any malformed entry rejects the whole
// chain.
std::shared_ptr<SoundActionChainConfig> SoundActionChainConfig::Parse(std::string_view text, std::string fallbackName) {
    const nlohmann::json json = ParseObject(text, "sound chain");
    auto chain = std::make_shared<SoundActionChainConfig>();
    chain->Name = std::move(fallbackName);
    if (const auto* name = Field(json, "Name")) {
        if (!name->is_string()) throw std::runtime_error("Name: expected a text");
        chain->Name = name->get<std::string>();
    }
    if (const auto* actions = Field(json, "Actions")) {
        if (!actions->is_array()) throw std::runtime_error("Actions: expected a list");
        for (const auto& entry : *actions) {
            if (!entry.is_object()) throw std::runtime_error("Actions: an action is an object");
            SoundAction action;
            const int type = ReadEnum(entry, "Type", {"Play", "Stop"}, 0);
            // A missing Type means Play, but an unknown one throws, since reading it as Play could
            // start a sound that was meant to stop.
            if (type < 0) throw std::runtime_error("Actions: Type is Play or Stop");
            action.Type = static_cast<SoundActionType>(type);
            Read(entry, "Container", action.Container);
            chain->Actions.push_back(std::move(action));
        }
    }
    // Both lists share one format, so the loop pairs each key with the vector it fills. The
    // pointers stay valid because the chain is already on the heap.
    for (auto [name, target] : {std::pair{"HiPriorityChains", &chain->HiPriorityChains},
                                std::pair{"LowPriorityChains", &chain->LowPriorityChains}}) {
        if (const auto* links = Field(json, name)) {
            if (!links->is_array()) throw std::runtime_error(std::string(name) + ": expected a list of paths");
            for (const auto& link : *links) {
                if (!link.is_string()) throw std::runtime_error(std::string(name) + ": expected a list of paths");
                target->emplace_back(link.get<std::string>());
            }
        }
    }
    return chain;
}

namespace {

// The unused second parameter gives it the signature LoadFile expects; a group takes no name from
// its file.
std::shared_ptr<SoundGroup> ParseGroup(std::string_view text, std::string) {
    const nlohmann::json json = ParseObject(text, "sound group");
    auto group = std::make_shared<SoundGroup>();
    Read(json, "Mixer", group->Mixer);
    if (const auto* name = Field(json, "Group")) {
        if (!name->is_string()) throw std::runtime_error("Group: expected a name");
        group->GroupName = name->get<std::string>();
    }
    return group;
}

}  // namespace

// Must run before sound assets are loaded through these resources. Three loaders share ".json", so
// the asset type they are registered for, not the extension, tells them apart. Errors thrown while
// reading or parsing pass out of the loader.
void RegisterSoundLoaders(Platform::Engine::Resources& resources) {
    Platform::Audio::AudioClip::RegisterLoader(resources);
    Platform::Audio::AudioMixer::RegisterLoader(resources);
    resources.RegisterLoader<SoundContainerConfig>(
        {".json"}, [](const std::filesystem::path& file) { return LoadFile(file, &SoundContainerConfig::Parse); });
    resources.RegisterLoader<SoundActionChainConfig>(
        {".json"}, [](const std::filesystem::path& file) { return LoadFile(file, &SoundActionChainConfig::Parse); });
    resources.RegisterLoader<SoundGroup>({".json"},
                                         [](const std::filesystem::path& file) { return LoadFile(file, &ParseGroup); });
}

}  // namespace ORV::Sound
