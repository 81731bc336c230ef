#include "core/sound/sound_settings.h"

#include "core/facts/fact_fields.h"

namespace ORV::Sound {

void SoundSettings::ReadFields(const nlohmann::json& fields) { Facts::ReadField(fields, "ClickSound", ClickSound); }

}  // namespace ORV::Sound
