#pragma once
// The value tween: `To(getter, setter, end, duration)` tweens whatever the getter reads, from
// its value when the tween starts to `end`, writing each step through the setter. Serves
// float, int (rounded half to even), 2D and 3D vectors and colours. A missing getter reads the
// default value and a missing setter writes nothing.

#include <functional>
#include <memory>
#include <utility>

#include "platform/math/mathf.h"
#include "platform/memory/block_pool.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_player.h"

namespace Platform::Tween {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

template <class T>
struct TweenValue {
    static T Change(const T& start, const T& end) { return end - start; }
    static T At(const T& base, const T& change, float eased) { return base + change * eased; }
    static T Advance(const T& base, const T& change, int times) {
        return base + change * static_cast<float>(times);
    }
};

template <>
struct TweenValue<int> {
    static int Change(int start, int end) {
        return static_cast<int>(static_cast<unsigned>(end) - static_cast<unsigned>(start));
    }
    static int At(int base, int change, float eased) {
        return Platform::Math::Mathf::RoundToInt(static_cast<float>(base) + static_cast<float>(change) * eased);
    }
    static int Advance(int base, int change, int times) {
        return static_cast<int>(static_cast<unsigned>(base) +
                                static_cast<unsigned>(change) * static_cast<unsigned>(times));
    }
};

template <class T>
class Tweener final : public TweenCore {
public:
    Tweener(Getter<T> getter, Setter<T> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(std::move(end)) {}

protected:
    void Capture() override {
        _start = _getter ? _getter() : T{};
        _change = TweenValue<T>::Change(_start, _end);
    }
    void Apply(float eased, int loop) override {
        if (!_setter) return;
        if (Loop == LoopType::Incremental) {
            const T base = TweenValue<T>::Advance(_start, _change, loop);
            _setter(TweenValue<T>::At(base, _change, eased));
        } else if (eased == 1.0F) {
            _setter(_end);
        } else if (eased == 0.0F) {
            _setter(_start);
        } else {
            _setter(TweenValue<T>::At(_start, _change, eased));
        }
    }

private:
    Getter<T> _getter;
    Setter<T> _setter;
    T _end;
    T _start{};
    T _change{};
};

template <class T>
Tween To(Getter<T> getter, Setter<T> setter, T end, float duration,
         TweenPlayer& player = TweenPlayer::Default()) {
    // From the block pool: tweens made every frame cost no heap allocation.
    auto core = std::allocate_shared<Tweener<T>>(Memory::PoolAllocator<Tweener<T>>(), std::move(getter),
                                                 std::move(setter), std::move(end));
    core->Duration = duration;
    return player.Add(std::move(core));
}

}  // namespace Platform::Tween
