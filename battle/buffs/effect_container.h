#pragma once
// The effects of one interface among a holder's activated buffs, in holder order (buffs in the
// order they joined, each buff's effects in its own order): what the unit multiplies or sums.

#include <algorithm>
#include <cstddef>
#include <typeinfo>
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
            if (auto* typed = Cast(effect.get())) {
                _typedEffects.push_back(typed);
                added = true;
            }
        }
        return added;
    }
    void Clear() override { _typedEffects.clear(); }
    void Remove(const IBuff& buff) override {
        for (const auto& effect : buff.Effects()) {
            auto* typed = Cast(effect.get());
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
    // A dynamic_cast that misses compares class names on its way, and every buff change asks
    // each container about each effect; the answer depends only on the effect's class, so it is
    // kept per class: whether it is a T and where its T part starts.
    struct KnownClass {
        const std::type_info* Type = nullptr;
        bool IsT = false;
        std::ptrdiff_t Offset = 0;
    };

    T* Cast(IEffect* effect) {
        if (effect == nullptr) return nullptr;
        const std::type_info* type = &typeid(*effect);
        for (const KnownClass& known : _known) {
            if (known.Type != type) continue;
            if (!known.IsT) return nullptr;
            return reinterpret_cast<T*>(static_cast<char*>(dynamic_cast<void*>(effect)) + known.Offset);
        }
        T* typed = dynamic_cast<T*>(effect);
        KnownClass known{type, typed != nullptr, 0};
        if (typed != nullptr) {
            known.Offset = reinterpret_cast<char*>(static_cast<void*>(typed)) - static_cast<char*>(dynamic_cast<void*>(effect));
        }
        _known.push_back(known);
        return typed;
    }

    std::vector<T*> _typedEffects;
    std::vector<KnownClass> _known;
};

}  // namespace ORV::Battle::Talents::Effects
