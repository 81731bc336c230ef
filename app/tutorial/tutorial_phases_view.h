#pragma once
// The battle session's view of the tutorial: the phase at an index of the tutorial manager's
// list in force, or none past its end (the tutorial is over) and before its start.

#include <memory>

#include "app/tutorial/tutorial_manager.h"
#include "battle_client/seams/tutorial_phases.h"

namespace ORV::Project {

class TutorialPhasesView final : public Battle::Controllers::ITutorialPhases {
public:
    explicit TutorialPhasesView(std::shared_ptr<TutorialManager> tutorial) : _tutorial(std::move(tutorial)) {}

    std::shared_ptr<const Data::TutorialPhaseConf> PhaseAt(int index) const override {
        const auto& phases = _tutorial->TutorialPhases();
        if (index < 0 || static_cast<std::size_t>(index) >= phases.size()) return nullptr;
        return phases[static_cast<std::size_t>(index)].Get();
    }

private:
    std::shared_ptr<TutorialManager> _tutorial;
};

}  // namespace ORV::Project
