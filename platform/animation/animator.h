#pragma once
// The engine's animator as far as the client drives it: a controller listing its clips (name
// and length in seconds) and named parameters set from code (triggers, bools, floats, ints).
// Nothing is evaluated: triggers stay set until consumed by whoever reads them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace Platform::Animation {

struct AnimationClip {
    std::string Name;
    float Length = 0.0f;
};

struct AnimatorController {
    std::vector<AnimationClip> Clips;
};

class Animator final : public Engine::ComponentOf<Animator> {
public:
    Animator() : ComponentOf(false) {}
    explicit Animator(std::shared_ptr<const AnimatorController> controller)
        : ComponentOf(false), _controller(std::move(controller)) {}

    // Absent when no controller is assigned.
    const AnimatorController* Controller() const { return _controller.get(); }
    void SetController(std::shared_ptr<const AnimatorController> controller) { _controller = std::move(controller); }

    void SetTrigger(std::string_view name) { _triggers[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { _triggers.erase(std::string(name)); }
    bool IsTriggerSet(std::string_view name) const { return _triggers.count(std::string(name)) > 0; }
    void SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { _ints[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;

private:
    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, bool> _triggers;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
};

}  // namespace Platform::Animation
