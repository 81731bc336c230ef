#pragma once
// The local preferences as JSON text in the engine's key-value preferences, under
// "UserInfoController.local". The profile reads them once at start-up (GetPrefsData), completes
// them (Complete) and writes them back on every save (Save).

#include <optional>
#include <string>
#include <string_view>

#include "core/profile/prefs_data.h"

namespace Platform::Engine {
class Preferences;
}

namespace ORV::Data {

class PrefsDataStore final : public IPrefsDataReader {
public:
    static constexpr std::string_view Key = "UserInfoController.local";

    explicit PrefsDataStore(Platform::Engine::Preferences& preferences) : _preferences(preferences) {}

    // Nothing stored, or text that is not a preferences record, gives none.
    std::optional<PrefsData> GetPrefsData() const override;
    // Stores the record and flushes the preferences at once.
    void Save(const PrefsData& data);

    // Members named like the fields; a missing member leaves its field absent. A wrong-typed
    // member makes the whole text unreadable. Paired lists of unequal lengths are cut to the
    // shorter one (with a warning): the lookups index one list by the other's position.
    static std::optional<PrefsData> Parse(std::string_view text);
    // ASCII text: other characters become '?'.
    static std::string Write(const PrefsData& data);

    // The start-up fix-ups, in order: the missing lists and fight set-up are created, a language
    // other than "ru" or "en" becomes the system language, and a missing offer display time list
    // empties its id list too so that the pair stays aligned.
    static void Complete(PrefsData& data, std::string_view systemLanguage);

private:
    Platform::Engine::Preferences& _preferences;
};

}  // namespace ORV::Data
