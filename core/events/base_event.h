#pragma once
// The root of every event parameter that the hub delivers (BaseEvent<>) and the parameter of one
// channel, which carries the event value in Type (BaseEvent<E>). Their texts serve logs.

#include <string>

#include "core/events/enum_names.h"

namespace Modules::Streams::Core {

template <class E = void>
class BaseEvent;

template <>
class BaseEvent<void> {
public:
    virtual ~BaseEvent() = default;
    virtual std::string ToString() const { return "BaseEvent"; }
    virtual std::string GetTypeName() const { return {}; }
};

template <class E>
class BaseEvent : public BaseEvent<void> {
public:
    explicit BaseEvent(E type) : Type(type) {}

    const E Type;

    // "UiEvent.OpenScreen"; a value that is no named member prints as its number.
    std::string ToString() const override {
        if constexpr (NamedEnum<E>) {
            return EnumFullName(Type);
        } else {
            return BaseEvent<void>::ToString();
        }
    }
    // "UiEvent".
    std::string GetTypeName() const override {
        if constexpr (NamedEnum<E>) {
            return std::string(EnumNames<E>::TypeName);
        } else {
            return {};
        }
    }
};

}  // namespace Modules::Streams::Core
