#pragma once
// The designer settings kinds of the facts database (build, battle and sound settings, the
// developer switches, the room preset): their registration with the facts loaders, done once at
// start-up before the database's first load, and a dump of the loaded database for diagnostics.
// The dump never holds the platform configurations' secrets.

#include <nlohmann/json.hpp>

namespace ORV::Data {

// "BuildSettings", "BattleSettings", "SoundSettings", "Tweaks", "RoomInfoConfig".
void RegisterDesignerFactKinds();

// Every fact of the held database in order: { "Kind", "Id", "Fields" } for the kinds above,
// { "Id" } for other kinds and null for an empty entry; an empty list without a database.
nlohmann::json DumpFacts();

}  // namespace ORV::Data
