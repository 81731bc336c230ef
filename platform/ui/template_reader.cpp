/*
 * Reads typed values out of template JSON, with each reader carrying the JSON path of its entry so
 * that a failure names the exact spot. Plain readers fetch a field through Member, check its JSON
 * type and range, and only then convert it. Reference readers unwrap the value through
 * ReferenceValue and resolve it against the build's root object or hand back a checked path. A
 * failed check ends in Fail, which throws, so the code after a check relies on it having passed. A
 * reader keeps just a pointer to the build, which must therefore outlive it and the nested readers
 * made by At.
 */
#include "platform/ui/template_reader.h"

#include <cfloat>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/ui/internal/template_build.h"
#include "platform/ui/template_error.h"

namespace Platform::UI {

using nlohmann::json;

namespace {

// The member `key` of an entry, or nullptr when absent or null.
const json* Member(const json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto found = obj.find(key);
    if (found == obj.end() || found->is_null()) return nullptr;
    return &*found;
}

// A reference field given either as its value or as the entry holding it under `key`.
const json& ReferenceValue(const json& value, std::string_view key) {
    // An object without the key is returned whole, which lets a reference such as {"path": "A"} be
    // passed directly. Unlike in Member, a null found under the key is returned as it is, so
    // callers can tell "no reference" from a wrong type.
    if (value.is_object() && !key.empty()) {
        if (auto found = value.find(key); found != value.end()) return *found;
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

TemplateReader::TemplateReader(const Internal::TemplateBuild& build, std::string jsonPath)
    : _build(&build), _path(std::move(jsonPath)) {}

std::string TemplateReader::PathOf(std::string_view key) const {
    if (key.empty()) return _path;
    if (key.front() == '[' || key.front() == '.') return _path + std::string(key);
    return _path + "." + std::string(key);
}

void TemplateReader::Fail(std::string_view jsonPathSuffix, std::string_view message) const {
    throw TemplateError(_build->File, PathOf(jsonPathSuffix), std::string(message));
}

Engine::GameObject& TemplateReader::Root() const { return *_build->Root; }
Engine::Resources& TemplateReader::GetResources() const { return *_build->Resources; }

TemplateReader TemplateReader::At(std::string_view key) const { return TemplateReader(*_build, PathOf(key)); }

TemplateReader TemplateReader::At(std::size_t index) const {
    return TemplateReader(*_build, std::string(_path).append("[").append(std::to_string(index)).append("]"));
}

Engine::GameObject& TemplateReader::Object(const json& value, std::string_view key) {
    const json& path = ReferenceValue(value, key);
    if (!path.is_string()) Fail(key, "expected an object path (string)");
    const std::string& text = path.get_ref<const std::string&>();
    if (text.empty()) return Root();
    Engine::Transform* found = Root().GetTransform().Find(text);
    if (found == nullptr) Fail(key, "no object at '" + text + "'");
    return found->GetGameObject();
}

TemplateReader::Target TemplateReader::ComponentTarget(const json& value, std::string_view key) {
    const json& reference = ReferenceValue(value, key);
    Target target;
    // This is the one way out that leaves Object null, since the other branches set it or throw.
    // Component relies on that to return an empty Ref.
    if (reference.is_null()) return target;
    if (reference.is_string()) {
        target.Path = reference.get<std::string>();
        // The reference is already unwrapped and a string passes through ReferenceValue unchanged,
        // so the key serves here only to place the error.
        target.Object = &Object(reference, key);
        return target;
    }
    if (!reference.is_object()) Fail(key, "expected a component reference: \"path\" or {\"path\": ..., \"index\": ...}");
    const json* path = Member(reference, "path");
    // Errors inside the reference object are reported below the field: with key "target", a
    // missing path fails at ".target.path". With an empty key this reader already stands at the
    // reference.
    TemplateReader inner = key.empty() ? *this : At(key);
    if (path == nullptr) inner.Fail("path", "missing");
    // Calling get on a value that is not a string would throw the JSON library's own exception,
    // without file or path, so the text stays empty and Object checks the value next.
    target.Path = path->is_string() ? path->get<std::string>() : std::string();
    target.Object = &inner.Object(*path, "path");
    const int index = inner.Int(reference, "index", 0);
    if (index < 0) inner.Fail("index", "must not be negative");
    target.Index = static_cast<std::size_t>(index);
    // Extra fields are refused because a misspelt "idx" would otherwise be ignored and silently
    // select component 0.
    for (const auto& [name, unused] : reference.items()) {
        if (name != "path" && name != "index") inner.Fail(name, "unknown field");
    }
    return target;
}

void TemplateReader::FailMissingComponent(std::string_view key, const std::string& kind, const Target& target) const {
    const std::string where = target.Path.empty() ? "the root" : "'" + target.Path + "'";
    // The index counts from zero and is named only when it isn't 0, so index 1 on "Panel/Close"
    // reads "#1 on 'Panel/Close'".
    if (target.Index == 0) Fail(key, "no " + kind + " on " + where);
    Fail(key, "no " + kind + " #" + std::to_string(target.Index) + " on " + where);
}

std::string TemplateReader::AssetPath(const json& value, std::string_view key) const {
    const json& path = ReferenceValue(value, key);
    if (path.is_null()) return {};
    // An empty string is an error here because Asset takes an empty result to mean a null
    // reference.
    if (!path.is_string() || path.get_ref<const std::string&>().empty()) Fail(key, "expected a resource path (string)");
    return path.get<std::string>();
}

std::string TemplateReader::ShortName(const std::string& typeName) {
    // Keeps what follows the last "::", so "A::B::Image" becomes "Image"; an unqualified name is
    // returned whole.
    const auto colon = typeName.rfind("::");
    return colon == std::string::npos ? typeName : typeName.substr(colon + 2);
}

bool TemplateReader::Bool(const json& obj, std::string_view key, bool fallback) {
    const json* value = Member(obj, key);
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) Fail(key, "expected true or false");
    return value->get<bool>();
}

int TemplateReader::Int(const json& obj, std::string_view key, int fallback) {
    const json* value = Member(obj, key);
    if (value == nullptr) return fallback;
    // Unsigned values are handled first because reading them as int64 could wrap:
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(key, "integer out of range");
        }
        return static_cast<int>(value->get<std::uint64_t>());
    }
    // The stored JSON type decides, so 3.0 is refused even though its value is whole.
    if (!value->is_number_integer()) Fail(key, "expected an integer");
    const std::int64_t number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Fail(key, "integer out of range");
    }
    return static_cast<int>(number);
}

float TemplateReader::Float(const json& obj, std::string_view key, float fallback) {
    const json* value = Member(obj, key);
    if (value == nullptr) return fallback;
    if (!value->is_number()) Fail(key, "expected a number");
    const double number = value->get<double>();
    // The range is checked as a double because 1e39 is a valid double that no finite float can
    // hold. The condition is negated so that NaN, which fails both comparisons, is refused too.
    if (!(number >= -FLT_MAX && number <= FLT_MAX)) Fail(key, "number out of range");
    return static_cast<float>(number);
}

std::string TemplateReader::String(const json& obj, std::string_view key, std::string fallback) {
    const json* value = Member(obj, key);
    if (value == nullptr) return fallback;
    if (!value->is_string()) Fail(key, "expected a string");
    return value->get<std::string>();
}

Math::Vector2 TemplateReader::Vec2(const json& obj, std::string_view key, Math::Vector2 fallback) {
    const json* value = Member(obj, key);
    if (value == nullptr) return fallback;
    if (!value->is_array() || value->size() != 2) Fail(key, "expected [x, y]");
    const TemplateReader inner = At(key);
    return {inner.Element(*value, 0), inner.Element(*value, 1)};
}

// The index must lie within the array, as operator[] on a const array does no bounds check. Vec2
// and Color check the array's size before calling.
float TemplateReader::Element(const json& array, std::size_t index) const {
    const json& element = array[index];
    // Appended: g++ 12 at -O3 takes a literal prefixed to a temporary for an overlapping copy.
    const std::string suffix = std::string("[").append(std::to_string(index)).append("]");
    if (!element.is_number()) Fail(suffix, "expected a number");
    const double number = element.get<double>();
    if (!(number >= -FLT_MAX && number <= FLT_MAX)) Fail(suffix, "number out of range");
    return static_cast<float>(number);
}

Math::Color TemplateReader::Color(const json& obj, std::string_view key, Math::Color fallback) {
    const json* value = Member(obj, key);
    if (value == nullptr) return fallback;
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // The length check leaves whole digit pairs after '#', so text[i + 1] stays inside the
        // string. "#FF8000" gives 1, 128 / 255 (about 0.502) and 0, and alpha keeps its initial 1.
        for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) Fail(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!value->is_array() || value->size() < 3 || value->size() > 4) {
        Fail(key, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    }
    TemplateReader inner = At(key);
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value->size(); ++i) {
        channels[i] = inner.Element(*value, i);
        // Hex pairs can't leave 0..1, but array elements can, so each is checked here and reported
        // at its own index.
        if (!(channels[i] >= 0.0f && channels[i] <= 1.0f)) inner.Fail(std::string("[").append(std::to_string(i)).append("]"), "expected a number in 0..1");
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Platform::UI
