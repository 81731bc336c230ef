#pragma once
// On whose behalf a sound plays: an identity, never an address. A scene object or component is
// held weakly, so once destroyed it matches nothing new made where it was; any other owner passes
// a token it keeps. The system's own scope and the all-scope are markers of their own.

#include <any>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace ORV::Battle::Logic {
class IUnitView;
}

namespace ORV::Sound {

// A scope for owners that are not engine objects; the owner keeps the token alive.
class SoundScopeToken {
public:
    explicit SoundScopeToken(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

class SoundScope {
public:
    SoundScope() = default;
    // None for a missing or destroyed object.
    static SoundScope Of(const Platform::Engine::Object* object);
    static SoundScope Of(const std::shared_ptr<SoundScopeToken>& token);
    // A battle unit's view, by its identity.
    static SoundScope Of(const Battle::Logic::IUnitView* view);
    // An owner known only by its address: matched while the caller keeps it.
    static SoundScope OfAddress(const void* owner, std::string name);
    static SoundScope System(const void* system);
    static SoundScope All();
    // A scope from an event's untyped payload: an engine object, a token, a unit view or a scope;
    // empty is none. Anything else is none as well, with ok false.
    static SoundScope FromAny(const std::any& value, bool& ok);

    bool IsNone() const { return _kind == Kind::None; }
    bool IsAll() const { return _kind == Kind::All; }
    bool operator==(const SoundScope& other) const;

    // The scene object a sound follows: the object, or a component's object, while alive.
    Platform::Engine::GameObject* Target() const;
    // For the audio journal.
    const std::string& Name() const { return _name; }

private:
    enum class Kind { None, Object, Token, Address, System, All };

    Kind _kind = Kind::None;
    std::weak_ptr<const void> _identity;
    const void* _address = nullptr;
    std::string _name;
};

}  // namespace ORV::Sound
