#pragma once
// The one place that picks the tutorial's phase list in force: the mortal list when the content
// in force disables resurrections, else the ordinary one; and the home screen's per-phase
// question of the pointing hand. A single service of the project context; the project
// installer hands it every new content store.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/tutorial/tutorial_settings.h"

namespace ORV::Data {
class Storage;
}

namespace ORV::Project {

class TutorialManager {
public:
    explicit TutorialManager(std::shared_ptr<Data::TutorialSettings> settings);

    void SetStorage(std::shared_ptr<Data::Storage> storage);

    // Chosen on every read, so it follows the store in force. Before the first store (and with
    // no settings) the ordinary list, which is what the first content would give.
    const std::vector<Data::TutorialPhaseLink>& TutorialPhases() const;
    // True outside the list (before the tutorial or after it), else the phase's flag.
    bool AllowHandOnHome(std::int32_t userPhaseIndex) const;

private:
    std::shared_ptr<Data::TutorialSettings> _settings;
    std::shared_ptr<Data::Storage> _storage;
};

}  // namespace ORV::Project
