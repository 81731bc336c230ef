/*
 * Builds clips, animator controllers and skeleton data from JSON files. ReadFile turns a file into
 * a JSON tree, and a Parse function then walks it with small checking helpers, which are handed
 * the place of the value they check and put it in the error they throw. A field that is absent or
 * null keeps a default unless the parser demands it. A controller loads its clips through the same
 * Resources its own loader is registered with, so one load can start others.
 */
#include "platform/animation/animation_assets.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/text/json_depth.h"

namespace Platform::Animation {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw AnimationAssetError(where + ": " + message);
}

// Gives nullptr both for an absent member and for an explicit null, so a file may write null for a
// field it leaves out. The pointer leads into the given object and is valid only while that lives
// unchanged.
const json* Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) Fail(where, "expected an object");
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

float Number(const json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "expected a number");
    return value.get<float>();
}

std::string Text(const json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected a string");
    return value.get<std::string>();
}

const json& Array(const json* value, const std::string& where) {
    // Static because a reference to it is returned. A missing list thus reads as an empty one, and
    // callers can loop without a null check.
    static const json empty = json::array();
    if (value == nullptr) return empty;
    if (!value->is_array()) Fail(where, "expected an array");
    return *value;
}

AnimationCurve Curve(const json& keys, const std::string& where) {
    std::vector<Keyframe> frames;
    // The pointer is never null here, so this call only checks the shape. A JSON null given to
    // ParseCurve therefore throws, while in a clip Member has already turned it into "no keys".
    const json& list = Array(&keys, where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Places nest as the calls do: a bad value in the third key of the first curve is reported
        // at curves[0].keys[2][1].
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!list[i].is_array() || list[i].size() != 2) Fail(at, "expected [time, value]");
        frames.push_back({Number(list[i][0], at + "[0]"), Number(list[i][1], at + "[1]")});
    }
    return AnimationCurve(std::move(frames));
}

json ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw AnimationAssetError("can't open " + file.string());
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Checked on the raw text, so a file nested too deeply is refused before a tree is built from
    // it.
    if (Text::JsonTooDeep(text)) throw AnimationAssetError(file.filename().string() + ": " + Text::JsonTooDeepMessage());
    // The last argument turns parse exceptions off: bad input gives a discarded value, which
    // becomes an AnimationAssetError like the other failures.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw AnimationAssetError(file.filename().string() + ": not valid JSON");
    return parsed;
}

}  // namespace

AnimationCurve ParseCurve(const json& keys) { return Curve(keys, "keys"); }

std::shared_ptr<AnimationClip> ParseClip(const json& clip, const std::string& fallbackName) {
    // This first lookup also rejects a root that isn't an object, under the place "$".
    const json* name = Member(clip, "name", "$");
    const json* loop = Member(clip, "loop", "$");
    if (loop != nullptr && !loop->is_boolean()) Fail("loop", "expected true or false");

    std::vector<ClipCurve> curves;
    const json& curveList = Array(Member(clip, "curves", "$"), "curves");
    for (std::size_t i = 0; i < curveList.size(); ++i) {
        const std::string at = "curves[" + std::to_string(i) + "]";
        ClipCurve curve;
        if (const json* path = Member(curveList[i], "path", at)) curve.Path = Text(*path, at + ".path");
        const json* property = Member(curveList[i], "property", at);
        // The property is the one field a curve must have; without a path or keys it keeps the
        // defaults of ClipCurve.
        if (property == nullptr) Fail(at + ".property", "missing");
        const std::string propertyName = Text(*property, at + ".property");
        const auto parsed = ParseClipProperty(propertyName);
        if (!parsed) Fail(at + ".property", "unknown property '" + propertyName + "'");
        curve.Property = *parsed;
        if (const json* keys = Member(curveList[i], "keys", at)) curve.Curve = Curve(*keys, at + ".keys");
        curves.push_back(std::move(curve));
    }

    std::vector<AnimationEvent> events;
    const json& eventList = Array(Member(clip, "events", "$"), "events");
    for (std::size_t i = 0; i < eventList.size(); ++i) {
        const std::string at = "events[" + std::to_string(i) + "]";
        const json& item = eventList[i];
        AnimationEvent event;
        if (const json* time = Member(item, "time", at)) event.Time = Number(*time, at + ".time");
        const json* function = Member(item, "function", at);
        if (function == nullptr) Fail(at + ".function", "missing");
        event.FunctionName = Text(*function, at + ".function");
        if (const json* object = Member(item, "object", at)) event.ObjectParameter = AssetReference{Text(*object, at + ".object")};
        if (const json* text = Member(item, "string", at)) event.StringParameter = Text(*text, at + ".string");
        if (const json* number = Member(item, "int", at)) {
            // Reading 1.5 as an int would silently cut it to 1. The check goes by how the number
            // is written, so 1.0 is refused too.
            if (!number->is_number_integer()) Fail(at + ".int", "expected an integer");
            event.IntParameter = number->get<int>();
        }
        events.push_back(std::move(event));
    }
    // The type of the name is checked only here, so a mistake in the curves or events is reported
    // before one in the name.
    return std::make_shared<AnimationClip>(name != nullptr ? Text(*name, "name") : fallbackName, std::move(curves),
                                           std::move(events), loop != nullptr && loop->get<bool>());
}

std::shared_ptr<AnimatorController> ParseController(const json& controller, Engine::Resources& resources) {
    auto result = std::make_shared<AnimatorController>();
    const json& clips = Array(Member(controller, "clips", "$"), "clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string at = "clips[" + std::to_string(i) + "]";
        const std::string path = Text(clips[i], at);
        // Enters Resources again while it is still loading the controller. A clip that is
        // malformed, not just absent, gives nullptr as well and is reported below as "no clip",
        // after its own error has been logged.
        auto clip = resources.Load<AnimationClip>(path);
        if (!clip) Fail(at, "no clip '" + path + "'");
        result->Clips.push_back(std::move(clip));
    }
    return result;
}

std::shared_ptr<SkeletonData> ParseSkeletonData(const json& skeleton) {
    std::vector<AnimationInfo> animations;
    const json& list = Array(Member(skeleton, "animations", "$"), "animations");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "animations[" + std::to_string(i) + "]";
        AnimationInfo info;
        const json* name = Member(list[i], "name", at);
        if (name == nullptr) Fail(at + ".name", "missing");
        info.Name = Text(*name, at + ".name");
        if (const json* duration = Member(list[i], "duration", at)) info.Duration = Number(*duration, at + ".duration");
        // Zero is allowed, so a still pose can leave its duration out.
        if (info.Duration < 0.0f) Fail(at + ".duration", "negative");
        animations.push_back(std::move(info));
    }
    return std::make_shared<SkeletonData>(std::move(animations));
}

// The three loaders share one extension: the type asked for picks the parser, and the content
// isn't examined to tell the kinds apart.
void RegisterAnimationLoaders(Engine::Resources& resources) {
    resources.RegisterLoader<AnimationClip>({".json"}, [](const std::filesystem::path& file) {
        // The stem is the file name without its extension, so pulse.json without a "name" becomes
        // the clip "pulse".
        return ParseClip(ReadFile(file), file.stem().string());
    });
    // Holds resources by reference, so that object must stay alive and in place for as long as
    // this loader can be called.
    resources.RegisterLoader<AnimatorController>({".json"}, [&resources](const std::filesystem::path& file) {
        return ParseController(ReadFile(file), resources);
    });
    resources.RegisterLoader<SkeletonData>({".json"}, [](const std::filesystem::path& file) {
        return ParseSkeletonData(ReadFile(file));
    });
}

}  // namespace Platform::Animation
