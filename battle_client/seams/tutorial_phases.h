#pragma once
// Seam filled by the shell: the tutorial phase at an index of the shell's tutorial manager's
// phase list, or none past its end (the tutorial is over). Matchmaking asks it for the phase at
// the profile's TutorialPhaseIndex when the fight button is pressed.

#include <memory>

namespace ORV::Data {
class TutorialPhaseConf;
}

namespace ORV::Battle::Controllers {

class ITutorialPhases {
public:
    virtual ~ITutorialPhases() = default;
    virtual std::shared_ptr<const ORV::Data::TutorialPhaseConf> PhaseAt(int index) const = 0;
};

}  // namespace ORV::Battle::Controllers
