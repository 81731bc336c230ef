#pragma once
// The effects of one interface among a holder's activated buffs, in holder order (buffs in the
// order they joined, each buff's effects in its own order): what the unit multiplies or sums.

#include <algorithm>
#include <vector>

#include "battle/buffs/effect.h"

namespace ORV::Battle::Talents::Effects {

class IEffectContainer {
public:
    virtual ~IEffectContainer() = default;
    virtual bool TryAdd(const IBuff& buff) = 0;
    virtual void Clear() = 0;
    virtual void Remove(const IBuff& buff) = 0;
};

template <class T>
class EffectContainer final : public IEffectContainer {
public:
    const std::vector<T*>& Effects() const { return _typedEffects; }

    bool TryAdd(const IBuff& buff) override {
        bool added = false;
        for (const auto& effect : buff.Effects()) {
            if (auto* typed = dynamic_cast<T*>(effect.get())) {
                _typedEffects.push_back(typed);
                added = true;
            }
        }
        return added;
    }
    void Clear() override { _typedEffects.clear(); }
    void Remove(const IBuff& buff) override {
        for (const auto& effect : buff.Effects()) {
            auto* typed = dynamic_cast<T*>(effect.get());
            if (typed == nullptr) continue;
            auto it = std::find(_typedEffects.begin(), _typedEffects.end(), typed);
            if (it != _typedEffects.end()) _typedEffects.erase(it);
        }
    }
    template <class Callback>
    void Foreach(Callback&& callback) const {
        for (T* effect : _typedEffects) callback(*effect);
    }

private:
    std::vector<T*> _typedEffects;
};

}  // namespace ORV::Battle::Talents::Effects
