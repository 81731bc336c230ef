#pragma once
// An animation clip: curves that drive named properties of the objects under a target (by path
// of names from it, "" for the target itself) and events at times, each naming a message and
// its one argument. Sampling writes every curve's value at a time onto the target's tree;
// times beyond the keys hold the first or last value, and a path or kind that is missing is
// skipped, as the engine does. A player that loops the clip restarts it itself. The length is
// the time of the last key over all curves: 0 for a clip without keys. Immutable once made and
// shared by whoever plays it.

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/animation/clip_property.h"
#include "platform/animation/message.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::Animation {

struct ClipCurve {
    std::string Path;
    ClipProperty Property = ClipProperty::LocalPositionX;
    AnimationCurve Curve;
};

struct AnimationEvent {
    float Time = 0.0f;
    std::string FunctionName;
    std::optional<AssetReference> ObjectParameter;
    std::optional<std::string> StringParameter;
    int IntParameter = 0;

    // The object parameter when set, else the string one when set, else the int one.
    MessageArgument Argument() const;
};

class AnimationClip {
public:
    AnimationClip() = default;
    // Events are kept in time order (stable for equal times).
    AnimationClip(std::string name, std::vector<ClipCurve> curves, std::vector<AnimationEvent> events = {},
                  bool loop = false);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<ClipCurve>& Curves() const { return _curves; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    void SampleAnimation(Engine::GameObject& target, float time) const;

private:
    std::string _name;
    std::vector<ClipCurve> _curves;
    std::vector<AnimationEvent> _events;
    bool _loop = false;
    float _length = 0.0f;
};

}  // namespace Platform::Animation
