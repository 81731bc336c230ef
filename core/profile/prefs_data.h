#pragma once
// What core reads of the player's local-only preferences (the record the profile model stores as
// JSON under "UserInfoController.local"), and the seam through which it reads them: the profile
// model implements IPrefsDataReader over its static UserInfo.GetPrefsData().

#include <optional>
#include <string>

namespace ORV::Data {

struct PrefsData {
    // The player's chosen language code; absent when none was chosen (empty is a choice).
    std::optional<std::string> Lang;
};

class IPrefsDataReader {
public:
    virtual ~IPrefsDataReader() = default;
    // Read afresh from the stored preferences on every call; absent when nothing readable is stored.
    virtual std::optional<PrefsData> GetPrefsData() const = 0;
};

}  // namespace ORV::Data
