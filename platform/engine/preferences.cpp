/*
 * Keeps the preferences in a map of typed values guarded by one mutex and converts them to and
 * from a JSON object. Construction fills the map through Read and LoadText, the typed getters and
 * setters go through Get and Set, and changes mark the store dirty so that Save knows there is
 * something to write.
 */
#include "platform/engine/preferences.h"

#include <climits>
#include <cmath>
#include <limits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/context/client_context.h"
#include "platform/engine/application.h"
#include "platform/log/log.h"
#include "platform/text/json_depth.h"

namespace Platform::Engine {
namespace {

struct DefaultStore {
    std::unique_ptr<Preferences> Store;
};

// Only what Save could have written: a finite value in float range.
bool FitsFloat(const nlohmann::json& value) {
    // A double such as 1e39 is finite yet above the float maximum of about 3.4e38, so both checks
    // are needed before narrowing.
    const double v = value.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool FitsInt32(const nlohmann::json& value) {
    // Unsigned values are compared as such first: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= 0x7fffffffu;
    const auto v = value.get<std::int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) { Read(); }

Preferences& Preferences::Default() {
    // A reference to the context's own slot, so the store created here is the one later calls
    // find.
    auto& held = ClientContext::Current().Get<DefaultStore>().Store;
    if (!held) held = std::make_unique<Preferences>(Application::PersistentDataPath() / FileName);
    return *held;
}

// Nothing is saved here: unsaved changes are lost, and references obtained from Default() dangle.
void Preferences::ResetDefaultForTests() { ClientContext::Current().Get<DefaultStore>().Store.reset(); }

void Preferences::Read() {
    std::error_code error;
    // With the error code overload a failed lookup doesn't throw; it counts as a missing file and
    // leaves the store empty.
    if (!std::filesystem::exists(_file, error)) return;
    std::ifstream in(_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str());
}

bool Preferences::LoadText(std::string_view text) {
    // Each value is stored with its kind: {"key": {"s": "text"}} / {"i": 3} / {"f": 0.5}.
    auto json = Text::JsonTooDeep(text) ? nlohmann::json() : nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    // Filled apart from _values, so one bad entry refuses the whole text: with {"a": {"i": 3},
    // "b": {"x": 1}}, a isn't taken over either.
    std::map<std::string, Value, std::less<>> values;
    bool valid = json.is_object();
    if (valid) {
        for (const auto& [key, entry] : json.items()) {
            if (!entry.is_object() || entry.size() != 1) {
                valid = false;
                break;
            }
            const auto first = entry.begin();
            const std::string& kind = first.key();
            const auto& value = first.value();
            if (kind == "s" && value.is_string()) {
                values[key] = value.get<std::string>();
            } else if (kind == "i" && value.is_number_integer() && FitsInt32(value)) {
                values[key] = value.get<std::int32_t>();
            } else if (kind == "f" && value.is_number() && FitsFloat(value)) {
                // Whole numbers are accepted here, so {"f": 3} loads as 3.0, whereas {"i": 3.0}
                // matches no branch and makes the text invalid.
                values[key] = static_cast<float>(value.get<double>());
            } else {
                valid = false;
                break;
            }
        }
    }
    if (!valid) {
        Log::Error("Preferences file " + _file.string() + " is corrupt; starting with empty preferences");
        return false;
    }
    std::lock_guard lock(_mutex);
    _values = std::move(values);
    return true;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    // Deleting an absent key leaves the dirty flag alone, so it causes no rewrite of the file.
    if (auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
        _dirty = true;
    }
}

void Preferences::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    _dirty = true;
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // Copied out while the lock is held, so the caller's value can't change under it when another
    // thread sets the key.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get<std::string>(key, std::string(fallback));
}
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const { return Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }

void Preferences::Set(std::string_view key, Value value) {
    std::lock_guard lock(_mutex);
    // The map's transparent comparison looks the key up as a string_view; a key string is built
    // only for a new entry.
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    _dirty = true;
}

void Preferences::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
void Preferences::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

bool Preferences::Save() {
    // Held through the whole write: no change can slip in between building the text and clearing
    // the dirty flag, and two saves on one store can't write the same temp file at once.
    std::lock_guard lock(_mutex);
    if (!_dirty) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const auto* s = std::get_if<std::string>(&value)) json[key] = {{"s", *s}};
        if (const auto* i = std::get_if<std::int32_t>(&value)) json[key] = {{"i", *i}};
        if (const auto* f = std::get_if<float>(&value)) json[key] = {{"f", *f}};
    }
    // Invalid UTF-8 in a value is replaced rather than failing the whole save.
    const std::string text = json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::error_code error;
    // The error isn't checked here, because a directory that couldn't be made shows up when the
    // temp file fails to open.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
    std::filesystem::path temp = _file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the check so that a failure of the buffered write shows in the stream's
        // state. The block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            Log::Error("Preferences couldn't be written to " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, _file, error);
    if (error) {
        Log::Error("Preferences couldn't replace " + _file.string() + ": " + error.message());
        return false;
    }
    // Cleared only once the rename has succeeded, so after a failure the next Save tries again.
    _dirty = false;
    return true;
}

}  // namespace Platform::Engine
