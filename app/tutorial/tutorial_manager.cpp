/*
 * Picks the phase list from the settings by a flag in the store's core settings, anew on each
 * read, and answers the hand question by indexing that same list.
 */
#include "app/tutorial/tutorial_manager.h"

#include <utility>

#include "data/storage/storage.h"
#include "data/tables/game_settings.h"

namespace ORV::Project {

TutorialManager::TutorialManager(std::shared_ptr<Data::TutorialSettings> settings) : _settings(std::move(settings)) {}

void TutorialManager::SetStorage(std::shared_ptr<Data::Storage> storage) { _storage = std::move(storage); }

const std::vector<Data::TutorialPhaseLink>& TutorialManager::TutorialPhases() const {
    // Static, so the reference returned without settings stays valid after the call.
    static const std::vector<Data::TutorialPhaseLink> none;
    if (!_settings) return none;
    const ServerData::CoreSettings* core = _storage ? _storage->CoreSettings() : nullptr;
    return core != nullptr && core->DisableResurrections ? _settings->MortalTutorialPhases : _settings->TutorialPhases;
}

bool TutorialManager::AllowHandOnHome(std::int32_t userPhaseIndex) const {
    const auto& phases = TutorialPhases();
    if (userPhaseIndex < 0 || static_cast<std::size_t>(userPhaseIndex) >= phases.size()) return true;
    const auto phase = phases[static_cast<std::size_t>(userPhaseIndex)].Get();
    // A link that resolves to null hides the hand, unlike an index outside the list, which shows
    // it.
    return phase != nullptr && phase->AllowHandOnHome;
}

}  // namespace ORV::Project
