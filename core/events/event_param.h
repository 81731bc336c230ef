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
//
// The parameter records its payload types when it is built, so that Get compares one address
// per subscriber instead of running a dynamic_cast each: a raise to a hundred subscribers
// would otherwise spend half its time in the type system.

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

namespace Internal {

// One address per payload type, the identity a parameter records for it (unique in the
// program, as every inline variable is).
template <class T>
inline constexpr char PayloadKey = 0;

}  // namespace Internal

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

protected:
    // Only the payload-carrying parameters below set the keys: a key of T is there exactly when
    // this is (or derives from) EventParam<E, T>, which is what dynamic_cast would find.
    EventParam(E type, const void* key, const void* secondKey)
        : BaseEvent<E>(type), _key(key), _secondKey(secondKey) {}

private:
    const void* const _key = nullptr;
    const void* const _secondKey = nullptr;
};

template <class E, class T>
class EventParam<E, T, void> : public EventParam<E> {
public:
    EventParam(E type, T data) : EventParam(type, std::move(data), nullptr) {}

    const T Data;

protected:
    EventParam(E type, T data, const void* secondKey)
        : EventParam<E>(type, &Internal::PayloadKey<T>, secondKey), Data(std::move(data)) {}
};

template <class E, class T1, class T2>
class EventParam : public EventParam<E, T1> {
    static_assert(ChannelTraits<E>::Shape.TwoPayloads, "only Sound and BattleSound carry two payloads");

public:
    EventParam(E type, T1 data, T2 data2)
        : EventParam<E, T1>(type, std::move(data), &Internal::PayloadKey<T2>), Data2(std::move(data2)) {}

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
        if (_key == &Internal::PayloadKey<std::any>) {
            return Internal::FromUntyped<T>(static_cast<const EventParam<E, std::any>*>(this)->Data);
        }
    }
    if (_key == &Internal::PayloadKey<T>) return static_cast<const EventParam<E, T>*>(this)->Data;
    throw std::bad_cast();
}

template <class E>
template <class T1, class T2>
    requires(ChannelTraits<E>::Shape.TwoPayloads)
const T2& EventParam<E>::Get() const {
    if (_key == &Internal::PayloadKey<T1> && _secondKey == &Internal::PayloadKey<T2>) {
        return static_cast<const EventParam<E, T1, T2>*>(this)->Data2;
    }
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
