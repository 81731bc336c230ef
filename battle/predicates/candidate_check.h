#pragma once
// A borrowed test of one candidate (the unit, whether logs are wanted): a callable the caller
// keeps alive for the call, passed without copying or allocating. An empty check passes all.

#include <type_traits>
#include <utility>

namespace ORV::Battle::Logic {

class BattleUnit;

class CandidateCheck {
public:
    CandidateCheck() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CandidateCheck>>>
    CandidateCheck(F& f)  // NOLINT: implicit so lambdas pass directly
        : _context(static_cast<void*>(&f)),
          _call([](void* context, const BattleUnit& unit, bool needLogs) {
              return (*static_cast<F*>(context))(unit, needLogs);
          }) {}

    explicit operator bool() const { return _call != nullptr; }
    bool operator()(const BattleUnit& unit, bool needLogs) const {
        return _call == nullptr || _call(_context, unit, needLogs);
    }

private:
    void* _context = nullptr;
    bool (*_call)(void*, const BattleUnit&, bool) = nullptr;
};

}  // namespace ORV::Battle::Logic
