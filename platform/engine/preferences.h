#pragma once
// The engine's key-value preferences: strings, integers and floats by key, kept in memory and
// written to one JSON file by Save (temp file, then rename, so a crash leaves the old file or
// the new one). A file that can't be read as preferences reads as empty and is logged; it is
// replaced by the next Save. Reading a key as another kind than it was set gives the default.
// One store may be used from any thread; Default() is the current client context's store and is
// reached on that client's main thread (other threads get it handed over).

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Platform::Engine {

class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";

    // Reads the file now (a missing file is an empty store).
    explicit Preferences(std::filesystem::path file);

    // The current client context's store, in the file FileName under
    // Application::PersistentDataPath(), opened on first use.
    static Preferences& Default();
    // Forgets the context's store so that the next Default() reopens it (tests).
    static void ResetDefaultForTests();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);

    // Replaces the values with those of a preferences file's text; false (logged, values kept)
    // when the text is not a preferences file.
    bool LoadText(std::string_view text);

    // Writes the file when something changed since the last save; false (logged) on failure.
    bool Save();
    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    void Read();
    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

}  // namespace Platform::Engine
