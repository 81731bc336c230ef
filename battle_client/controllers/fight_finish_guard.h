#pragma once
// One "fightFinish" report per battle: the battle's end, the background limit and the collapse
// limit may each want to send it, and whichever comes first sends it. One per battle scene.

namespace ORV::Battle::Controllers {

class FightFinishGuard {
public:
    // True exactly once: the caller sends the report.
    bool TryClaim() {
        if (_claimed) return false;
        _claimed = true;
        return true;
    }
    bool Claimed() const { return _claimed; }

private:
    bool _claimed = false;
};

}  // namespace ORV::Battle::Controllers
