/*
 * Checks that Get hands out a payload to a reader that names exactly the type it was raised with,
 * and throws otherwise. The constructors record an address per payload type, and Get compares that
 * address before it casts to the payload class. The cases run from one payload through none and
 * two to the network channels, where Get also looks inside a std::any.
 */
#include "core/events/event_param.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Modules::Streams::Core {
namespace {

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Chain {
    int Id = 0;
};

// A long or an unsigned could hold 5 as well, but each type has its own key and no conversion
// takes place.
TEST(EventParam, GetReadsOnlyTheExactRaisedType) {
    UiEventParam<int> param(UiEvent::OpenScreen, 5);
    EXPECT_EQ(param.Get<int>(), 5);
    EXPECT_THROW(param.Get<long>(), std::bad_cast);
    EXPECT_THROW(param.Get<std::any>(), std::bad_cast);
    EXPECT_THROW(param.Get<unsigned>(), std::bad_cast);
}

// In ordinary code shared_ptr<Derived> converts to shared_ptr<Base>; Get compares the pointer
// types themselves, which differ.
TEST(EventParam, DerivedPayloadIsNotReadAsItsBase) {
    auto derived = std::make_shared<Derived>();
    UiEventParam<std::shared_ptr<Derived>> param(UiEvent::OpenScreen, derived);
    EXPECT_EQ(param.Get<std::shared_ptr<Derived>>(), derived);
    EXPECT_THROW(param.Get<std::shared_ptr<Base>>(), std::bad_cast);
}

// Without a payload both keys stay null, and no type's key has a null address.
TEST(EventParam, BareParameterFailsEveryGet) {
    UiEventParam<> param(UiEvent::OpenScreen);
    EXPECT_THROW(param.Get<int>(), std::bad_cast);
    EXPECT_THROW(param.Get<std::string>(), std::bad_cast);
}

TEST(EventParam, TwoPayloadParameterIsAlsoItsFirstPayloadsOneParameter) {
    auto chain = std::make_shared<Chain>();
    SoundEventParam<std::shared_ptr<Chain>, std::string> param(SoundEvent::ExecuteChain, chain, "scope");
    const SoundEventParam<>& bare = param;
    EXPECT_EQ(bare.Get<std::shared_ptr<Chain>>(), chain);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((bare.Get<std::shared_ptr<Chain>, std::string>()), "scope");
    EXPECT_THROW(bare.Get<std::string>(), std::bad_cast);
    EXPECT_THROW((bare.Get<std::shared_ptr<Chain>, int>()), std::bad_cast);

    SoundEventParam<std::shared_ptr<Chain>> one(SoundEvent::ExecuteChain, chain);
    // The first key matches, but a one-payload parameter has a null second key.
    EXPECT_THROW((one.Get<std::shared_ptr<Chain>, std::string>()), std::bad_cast);
}

// The payload's type is recorded by the payload parameter itself, so a parameter class derived
// from it reads as that payload, as a dynamic_cast would find it.
TEST(EventParam, ParameterDerivedFromAPayloadParameterReadsAsItsPayload) {
    struct Tagged : UiEventParam<int> {
        using UiEventParam<int>::UiEventParam;
    };
    Tagged tagged(UiEvent::OpenScreen, 3);
    const UiEventParam<>& bare = tagged;
    EXPECT_EQ(bare.Get<int>(), 3);
    EXPECT_THROW(bare.Get<long>(), std::bad_cast);

    struct TaggedPair : SoundEventParam<int, std::string> {
        using SoundEventParam<int, std::string>::SoundEventParam;
    };
    TaggedPair pair(SoundEvent::ExecuteChain, 4, "scope");
    const SoundEventParam<>& sound = pair;
    EXPECT_EQ(sound.Get<int>(), 4);
    EXPECT_EQ((sound.Get<int, std::string>()), "scope");
    EXPECT_THROW((sound.Get<long, std::string>()), std::bad_cast);
}

TEST(EventParam, NetworkFormReadsAnUntypedPayloadByItsHeldType) {
    NetGlobalEventParam<std::any> seven(NetGlobalEvent::FightReady, std::any(7));
    EXPECT_EQ(seven.Get<int>(), 7);
    EXPECT_THROW(seven.Get<long>(), std::bad_cast);
    EXPECT_EQ(seven.Get<std::any>().type(), typeid(int));

    NetGlobalEventParam<std::any> empty(NetGlobalEvent::FightReady, std::any());
    // An empty std::any holds no type to compare: int cannot be empty, so this throws the
    // null-reference error, while the pointer types below get an empty value.
    EXPECT_THROW(empty.Get<int>(), Platform::NullReferenceError);
    EXPECT_EQ(empty.Get<std::shared_ptr<Chain>>(), nullptr);
    EXPECT_EQ(empty.Get<const Chain*>(), nullptr);

    auto chain = std::make_shared<Chain>();
    NetGlobalEventParam<std::any> object(NetGlobalEvent::PlayerReady, std::any(chain));
    EXPECT_EQ(object.Get<std::shared_ptr<Chain>>(), chain);
    EXPECT_THROW(object.Get<std::shared_ptr<Base>>(), std::bad_cast);
}

// The recorded key is that of int, not std::any, so Get skips the unwrapping and compares exactly,
// as on the other channels.
TEST(EventParam, NetworkFormReadsALocallyTypedPayload) {
    NetGlobalEventParam<int> param(NetGlobalEvent::FightReady, 7);
    EXPECT_EQ(param.Get<int>(), 7);
    EXPECT_THROW(param.Get<long>(), std::bad_cast);
}

TEST(EventParam, UntypedPayloadIsOnlyUnwrappedOnNetworkChannels) {
    UiEventParam<std::any> param(UiEvent::OpenScreen, std::any(7));
    // The held object is an int, but on this channel the key of std::any is compared with that of
    // int and differs.
    EXPECT_THROW(param.Get<int>(), std::bad_cast);
    EXPECT_EQ(param.Get<std::any>().type(), typeid(int));
}

TEST(EventParam, TextsNameTheEnumerationAndMember) {
    UiEventParam<> param(UiEvent::OpenScreen);
    EXPECT_EQ(param.ToString(), "UiEvent.OpenScreen");
    EXPECT_EQ(param.GetTypeName(), "UiEvent");
    // 999 is no member of UiEvent, so its number is printed after the point.
    EXPECT_EQ(UiEventParam<>(static_cast<UiEvent>(999)).ToString(), "UiEvent.999");
    EXPECT_EQ(BaseEvent<>().GetTypeName(), "");
}

}  // namespace
}  // namespace Modules::Streams::Core
