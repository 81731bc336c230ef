#pragma once
// The HUD's floating damage numbers: world-space labels taken from a pool that is filled once,
// so a fight full of hits takes and returns labels without allocating. A label rises for its
// life on real time while it fades, then goes back on its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Views::Screens {

struct DamageLabel {
    static constexpr float Life = 1.5F;
    static constexpr float Rise = 5.0F;
    static constexpr std::string_view SortingLayer = "Effects";
    static constexpr std::int32_t SortingOrder = 1000;

    bool Active = false;
    // A number's digits stay inside the string's own buffer.
    std::string Text{};
    Platform::Math::Color TextColor = Platform::Math::Color::White();
    float Alpha = 1.0F;
    Platform::Math::Vector3 Start{};
    Platform::Math::Vector3 Position{};
    Platform::Math::Vector3 Scale{1, 1, 1};
    double StartTime = 0.0;
};

class DamageLabelPool {
public:
    explicit DamageLabelPool(std::size_t reserve = 16) : _labels(reserve) {}

    // A label at the position with the damage, red for an opponent's hit; grows the pool only
    // when every label is flying.
    DamageLabel& Show(Platform::Math::Vector3 position, std::int32_t damage, bool opponent, double now) {
        DamageLabel* label = nullptr;
        for (auto& candidate : _labels) {
            if (!candidate.Active) {
                label = &candidate;
                break;
            }
        }
        if (label == nullptr) label = &_labels.emplace_back();
        label->Active = true;
        label->Text = std::to_string(damage);
        label->TextColor = opponent ? Platform::Math::Color::Red() : Platform::Math::Color::Green();
        label->Alpha = 1.0F;
        label->Start = position;
        label->Position = position;
        label->Scale = {1, 1, 1};
        label->StartTime = now;
        ++_active;
        return *label;
    }

    // Moves and fades every label to the real time `now`; those past their life return.
    void Step(double now) {
        if (_active == 0) return;
        for (auto& label : _labels) {
            if (!label.Active) continue;
            const float elapsed = static_cast<float>(now - label.StartTime);
            const float t = Clamp01(elapsed / DamageLabel::Life);
            label.Position = label.Start;
            label.Position.Y += DamageLabel::Rise * t;
            label.Alpha = 1.0F - t;
            if (elapsed >= DamageLabel::Life) {
                label.Active = false;
                --_active;
            }
        }
    }

    void Clear() {
        for (auto& label : _labels) label.Active = false;
        _active = 0;
    }

    std::size_t Active() const { return _active; }
    std::size_t Capacity() const { return _labels.size(); }
    const std::vector<DamageLabel>& Labels() const { return _labels; }

private:
    static float Clamp01(float value) { return value < 0.0F ? 0.0F : (value > 1.0F ? 1.0F : value); }

    // A label's reference lasts only for the call that shows it: the pool may grow.
    std::vector<DamageLabel> _labels;
    std::size_t _active = 0;
};

}  // namespace ORV::Battle::Views::Screens
