#pragma once
// The views' animation of the opponent squad's reveal, computed once a round's units are built.

namespace ORV::Battle::Controllers {

class IOpponentAnimations {
public:
    virtual ~IOpponentAnimations() = default;
    virtual void ComputeRevealAnimation() = 0;
};

}  // namespace ORV::Battle::Controllers
