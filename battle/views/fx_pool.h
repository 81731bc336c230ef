#pragma once
// The battle's shared pool of effect objects (reveal flashes, buff and talent effects) that the
// views place on units. An effect with a countdown returns itself when it runs out; an endless
// one stays until its owner returns it. Effects are handed out by generation-checked handles,
// so a view that still names an effect gone back to the pool finds nothing. Filled at battle
// start: a steady frame takes and returns without allocating.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/tickable.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Views {

struct FxHandle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;  // 0: none
    explicit operator bool() const { return Generation != 0; }
};

struct PooledFx {
    std::string Template{};
    // Seconds until it returns itself; -1 (or any value below 0) for endless.
    float Countdown = -1;
    Platform::Math::Vector3 Position{};
    Platform::Math::Vector3 Scale{1, 1, 1};
    std::int32_t SortingOrder = 0;
};

class FxPool final : public Platform::Engine::ITickable {
public:
    // `reserve` effects per template are made at once.
    FxPool() = default;
    // A template with its own countdown (seconds; below 0 endless). Only registered templates
    // have the self-releasing part that the views need.
    void Register(std::string templateName, float countdown, std::size_t reserve = 8);
    bool Has(std::string_view templateName) const;

    // None for an unknown template.
    FxHandle Take(std::string_view templateName);
    void Return(FxHandle handle);
    PooledFx* Get(FxHandle handle);
    const PooledFx* Get(FxHandle handle) const;

    // Counts down every timed effect by the frame's time and returns those that ran out.
    void Tick() override { Advance(0); }
    // As Tick with an explicit time step; 0 reads the engine's frame time.
    void Advance(float seconds);

    std::size_t InUse() const { return _inUse; }
    std::size_t Taken() const { return _taken; }

private:
    struct Slot {
        PooledFx Fx{};
        std::uint32_t Generation = 1;
        bool Used = false;
    };
    struct Kind {
        std::string Template{};
        float Countdown = -1;
    };
    std::vector<Kind> _kinds;
    std::vector<Slot> _slots;
    std::size_t _inUse = 0;
    std::size_t _taken = 0;
};

}  // namespace ORV::Battle::Views
