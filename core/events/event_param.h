#pragma once
// Event parameters: an event value (Type) with its payload, as a channel's payload stream
// carries them. One family per channel, all of one shape:
//   UiEventParam<>      the event without payload
//   UiEventParam<T>     one payload, Data
//   SoundEventParam<T1, T2> (Sound and BattleSound only) adds Data2; it is a kind of
//                       SoundEventParam<T1>, so one-payload readers receive its first payload.
// Get<T>() accepts only the exact type the event was raised with and fails with std::bad_cast
// otherwise. On the network channels it also reads an untyped payload (std::any, as the relay
// hands it over) whose held object is exactly a T.

#include <any>
#include <typeinfo>
#include <utility>

#include "core/events/base_event.h"
#include "core/events/channel_traits.h"
#include "core/events/nullable.h"
#include "platform/errors/null_reference_error.h"

namespace Modules::Streams::Core {

template <class E, class T1 = void, class T2 = void>
class EventParam;

template <class E>
class EventParam<E, void, void> : public BaseEvent<E> {
public:
    explicit EventParam(E type) : BaseEvent<E>(type) {}

    template <class T>
    const T& Get() const;

    // The second payload of a two-payload parameter of exactly these types.
    template <class T1, class T2>
        requires(ChannelTraits<E>::Shape.TwoPayloads)
    const T2& Get() const;
};

template <class E, class T>
class EventParam<E, T, void> : public EventParam<E> {
public:
    EventParam(E type, T data) : EventParam<E>(type), Data(std::move(data)) {}

    const T Data;
};

template <class E, class T1, class T2>
class EventParam : public EventParam<E, T1> {
    static_assert(ChannelTraits<E>::Shape.TwoPayloads, "only Sound and BattleSound carry two payloads");

public:
    EventParam(E type, T1 data, T2 data2) : EventParam<E, T1>(type, std::move(data)), Data2(std::move(data2)) {}

    const T2 Data2;
};

namespace Internal {

// An untyped payload read as T: empty gives an empty T where T can be empty and fails with the
// null-reference error where it cannot; a held object of another type fails as a bad cast.
template <class T>
const T& FromUntyped(const std::any& data) {
    if constexpr (std::is_same_v<T, std::any>) {
        return data;
    } else {
        if (!data.has_value()) {
            if constexpr (IsNullable<T>::value) {
                static const T empty{};
                return empty;
            } else {
                throw Platform::NullReferenceError();
            }
        }
        if (const T* value = std::any_cast<T>(&data)) return *value;
        throw std::bad_cast();
    }
}

}  // namespace Internal

template <class E>
template <class T>
const T& EventParam<E>::Get() const {
    if constexpr (IsNetworkChannel<E> && !std::is_same_v<T, std::any>) {
        if (auto* untyped = dynamic_cast<const EventParam<E, std::any>*>(this)) {
            return Internal::FromUntyped<T>(untyped->Data);
        }
    }
    if (auto* typed = dynamic_cast<const EventParam<E, T>*>(this)) return typed->Data;
    throw std::bad_cast();
}

template <class E>
template <class T1, class T2>
    requires(ChannelTraits<E>::Shape.TwoPayloads)
const T2& EventParam<E>::Get() const {
    if (auto* typed = dynamic_cast<const EventParam<E, T1, T2>*>(this)) return typed->Data2;
    throw std::bad_cast();
}

// UiEventParam<T>, SoundEventParam<T1, T2>, ...: one alias per channel of the channel list.
// Every alias takes two payload types; only the two-payload channels accept a second one.
#define CB_EVENT_PARAM_ALIAS(name, ...)       \
    template <class T1 = void, class T2 = void> \
    using name##EventParam = EventParam<name##Event, T1, T2>;

CB_EVENT_CHANNELS(CB_EVENT_PARAM_ALIAS)

#undef CB_EVENT_PARAM_ALIAS

}  // namespace Modules::Streams::Core
