#pragma once
// Where core finds the player's preferences reader of this client: the profile model installs
// itself here when it is made. Without one, nothing is stored and language lookups fall back to
// the device's language.

#include "core/profile/prefs_data.h"

namespace ORV::Data {

// A client-context slot.
struct PrefsDataSource {
    const IPrefsDataReader* Reader = nullptr;
};

}  // namespace ORV::Data
