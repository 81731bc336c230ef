/*
 * Builds the identity under which a sound is played and stopped, and compares two of them. The
 * factories set a kind plus, where it needs one, a weak reference or a plain address; FromAny
 * picks a factory by the payload's type, and equality looks at the field that suits the kind.
 * Names take no part in matching.
 */
#include "app/sound/sound_scope.h"

#include "battle/units/unit_view.h"
#include "platform/engine/component.h"

namespace ORV::Sound {

SoundScope SoundScope::Of(const Platform::Engine::Object* object) {
    SoundScope scope;
    if (!Platform::Engine::IsAlive(object)) return scope;
    scope._kind = Kind::Object;
    // Weak, so a scope does not keep the object alive. shared_from_this needs the object to be
    // owned by a shared_ptr.
    scope._identity = std::weak_ptr<const void>(object->shared_from_this());
    scope._address = object;
    if (const auto* go = dynamic_cast<const Platform::Engine::GameObject*>(object)) {
        scope._name = go->Name();
    } else if (const auto* component = dynamic_cast<const Platform::Engine::Component*>(object)) {
        scope._name = component->GetGameObject().Name();
    }
    return scope;
}

SoundScope SoundScope::Of(const std::shared_ptr<SoundScopeToken>& token) {
    SoundScope scope;
    if (!token) return scope;
    scope._kind = Kind::Token;
    scope._identity = std::weak_ptr<const void>(token);
    scope._name = token->Name;
    return scope;
}

SoundScope SoundScope::Of(const Battle::Logic::IUnitView* view) {
    SoundScope scope;
    if (view == nullptr) return scope;
    scope._kind = Kind::Token;
    scope._identity = view->Identity();
    scope._name = "UnitView";
    return scope;
}

SoundScope SoundScope::OfAddress(const void* owner, std::string name) {
    SoundScope scope;
    if (owner == nullptr) return scope;
    scope._kind = Kind::Address;
    scope._address = owner;
    scope._name = std::move(name);
    return scope;
}

SoundScope SoundScope::System(const void* system) {
    SoundScope scope;
    scope._kind = Kind::System;
    scope._address = system;
    scope._name = "System";
    return scope;
}

SoundScope SoundScope::All() {
    SoundScope scope;
    scope._kind = Kind::All;
    scope._name = "All";
    return scope;
}

SoundScope SoundScope::FromAny(const std::any& value, bool& ok) {
    ok = true;
    if (!value.has_value()) return {};
    if (const auto* scope = std::any_cast<SoundScope>(&value)) return *scope;
    // any_cast finds exact types, so a pointer type missing from this list ends as ok false. A
    // listed type holding a null pointer gives none with ok still true.
    if (const auto* p = std::any_cast<Platform::Engine::Object*>(&value)) return Of(*p);
    if (const auto* p = std::any_cast<const Platform::Engine::Object*>(&value)) return Of(*p);
    if (const auto* p = std::any_cast<Platform::Engine::GameObject*>(&value)) return Of(*p);
    if (const auto* p = std::any_cast<Platform::Engine::Component*>(&value)) return Of(*p);
    if (const auto* p = std::any_cast<std::shared_ptr<SoundScopeToken>>(&value)) return Of(*p);
    if (const auto* p = std::any_cast<Battle::Logic::IUnitView*>(&value)) return Of(*p);
    ok = false;
    return {};
}

bool SoundScope::operator==(const SoundScope& other) const {
    if (_kind != other._kind) return false;
    switch (_kind) {
        case Kind::None:
        // All equals nothing but All here; it is no wildcard, and SoundSystemBase::StopEvent tests
        // IsAll itself.
        case Kind::All: return true;
        case Kind::Address:
        case Kind::System: return _address == other._address;
        case Kind::Object:
        // Owner order compares control blocks and not addresses: neither before the other means
        // the same owner, even once it has expired. The weak reference holds its control block, so
        // a new object cannot take its place.
        case Kind::Token: return !_identity.owner_before(other._identity) && !other._identity.owner_before(_identity);
    }
    return false;
}

Platform::Engine::GameObject* SoundScope::Target() const {
    // Checked before the address is used, since an expired object's memory may be gone. IsAlive
    // then catches one destroyed but still referenced.
    if (_kind != Kind::Object || _identity.expired()) return nullptr;
    const auto* object = static_cast<const Platform::Engine::Object*>(_address);
    if (!Platform::Engine::IsAlive(object)) return nullptr;
    if (const auto* go = dynamic_cast<const Platform::Engine::GameObject*>(object)) {
        return const_cast<Platform::Engine::GameObject*>(go);
    }
    if (const auto* component = dynamic_cast<const Platform::Engine::Component*>(object)) return &component->GetGameObject();
    return nullptr;
}

}  // namespace ORV::Sound
