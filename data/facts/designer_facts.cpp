/*
 * Registers the settings kinds by name and turns the loaded database into JSON. The dump tries
 * each registered type on an entry through DumpAs, whose cast decides the match. Kind names are
 * written once at registration and again in the dump, so a new kind needs a line in both places to
 * be loaded and shown with its fields.
 */
#include "data/facts/designer_facts.h"

#include <memory>
#include <string>

#include "core/facts/db.h"
#include "core/facts/fact_kinds.h"
#include "core/sound/sound_settings.h"
#include "data/facts/battle_settings.h"
#include "data/facts/build_settings.h"
#include "data/facts/localization_settings.h"
#include "data/facts/room_info_config.h"
#include "data/facts/tweaks.h"

namespace ORV::Data {
namespace {

// Returns false with out untouched when the entry is not a T, so a chain of calls can share one
// out.
template <class T>
bool DumpAs(const std::shared_ptr<Facts::IFact>& entry, const char* kind, nlohmann::json& out) {
    auto fact = std::dynamic_pointer_cast<T>(entry);
    if (!fact) return false;
    out = {{"Kind", kind}, {"Id", fact->FactId()}, {"Fields", fact->Dump()}};
    return true;
}

}  // namespace

void RegisterDesignerFactKinds() {
    Facts::FactKinds::Register<BuildSettings>("BuildSettings");
    Facts::FactKinds::Register<BattleSettings>("BattleSettings");
    Facts::FactKinds::Register<Sound::SoundSettings>("SoundSettings");
    Facts::FactKinds::Register<Tweaks>("Tweaks");
    Facts::FactKinds::Register<RoomInfoConfig>("RoomInfoConfig");
    Facts::FactKinds::Register<LocalizationSettings>("LocalizationSettings");
}

nlohmann::json DumpFacts() {
    nlohmann::json facts = nlohmann::json::array();
    const Facts::DB* db = Facts::DB::IsLoaded() ? Facts::DB::Instance() : nullptr;
    if (db == nullptr) return facts;
    for (const auto& entry : db->Facts) {
        nlohmann::json out;
        if (!entry) {
            facts.push_back(nullptr);
            continue;
        }
        // The || chain stops at the first type that fits, so later calls cannot overwrite out.
        const bool known = DumpAs<BuildSettings>(entry, "BuildSettings", out) ||
                           DumpAs<BattleSettings>(entry, "BattleSettings", out) ||
                           DumpAs<Sound::SoundSettings>(entry, "SoundSettings", out) ||
                           DumpAs<Tweaks>(entry, "Tweaks", out) || DumpAs<RoomInfoConfig>(entry, "RoomInfoConfig", out) ||
                           DumpAs<LocalizationSettings>(entry, "LocalizationSettings", out);
        // No cast matched, so out is still null here; the id is all that IFact offers for it.
        if (!known) out = {{"Id", entry->FactId()}};
        facts.push_back(std::move(out));
    }
    return facts;
}

}  // namespace ORV::Data
