#pragma once
// The engine's animator as far as the client drives it: a controller listing its clips and
// parameters set from code (triggers, bools, floats, ints), by name or by the name's id
// (StringToHash: the CRC-32 of the name's UTF-8 bytes, as the engine's ids are). A parameter
// never set reads as false or 0. Nothing is evaluated: a trigger stays set until reset.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/engine/component.h"

namespace Platform::Animation {

struct AnimatorController {
    std::vector<std::shared_ptr<const AnimationClip>> Clips;
};

class Animator final : public Engine::ComponentOf<Animator> {
public:
    Animator() : ComponentOf(false) {}
    explicit Animator(std::shared_ptr<const AnimatorController> controller)
        : ComponentOf(false), _controller(std::move(controller)) {}

    static int StringToHash(std::string_view name);

    // Absent when no controller is assigned.
    const AnimatorController* Controller() const { return _controller.get(); }
    void SetController(std::shared_ptr<const AnimatorController> controller) { _controller = std::move(controller); }

    void SetTrigger(int id) { _triggers[id] = true; }
    void ResetTrigger(int id) { _triggers.erase(id); }
    bool IsTriggerSet(int id) const { return _triggers.count(id) > 0; }
    void SetBool(int id, bool value) { _bools[id] = value; }
    bool GetBool(int id) const;
    void SetFloat(int id, float value) { _floats[id] = value; }
    float GetFloat(int id) const;
    void SetInteger(int id, int value) { _ints[id] = value; }
    int GetInteger(int id) const;

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

private:
    std::shared_ptr<const AnimatorController> _controller;
    std::map<int, bool> _triggers;
    std::map<int, bool> _bools;
    std::map<int, float> _floats;
    std::map<int, int> _ints;
};

}  // namespace Platform::Animation
