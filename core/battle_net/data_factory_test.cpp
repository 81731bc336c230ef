/*
 * Checks when the factory reuses, adds, releases and forgets payload objects, mostly by comparing
 * addresses and pool sizes. It also covers lookup by runtime type, peeking into a content value,
 * and the default codec and text form of a payload.
 */
#include "core/battle_net/data_factory.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "core/battle_net/testing/sample_payload.h"

namespace Modules::Network {
namespace {

// One payload type per test: the pools are process-wide.
template <int N>
struct Payload final : BaseData {
    // Gives the tests something to write, so that a reused object can be told from a cleared one.
    int Value = 0;
};

TEST(DataFactory, ReusesAnObjectOnceItsLastHandleIsDroppedWithoutClearingIt) {
    auto first = DataFactory::Create<Payload<1>>();
    first->Value = 42;
    // A raw pointer, because a second handle would keep the object in use and the next Create
    // would make a new one.
    const Payload<1>* address = first.get();
    first.reset();
    auto again = DataFactory::Create<Payload<1>>();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->Value, 42);
}

TEST(DataFactory, HoldsOnlyAsManyObjectsAsWereAliveAtOnce) {
    for (int i = 0; i < 1000; ++i) {
        auto data = DataFactory::Create<Payload<2>>();
        // The copy inside the any counts as a handle too; both are gone at the end of each pass,
        // so the next pass gets the same object.
        std::any delivered = data;  // the content of one received message
    }
    EXPECT_EQ(DataFactory::PooledCount<Payload<2>>(), 1u);

    // The free object from the loop goes to a; b finds none free, so the pool grows to two.
    auto a = DataFactory::Create<Payload<2>>();
    auto b = DataFactory::Create<Payload<2>>();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(DataFactory::PooledCount<Payload<2>>(), 2u);
}

TEST(DataFactory, ReleaseDropsOnlyHandlesOfPooledObjects) {
    auto pooled = DataFactory::Create<Payload<3>>();
    DataFactory::Release(pooled);
    EXPECT_EQ(pooled, nullptr);
    DataFactory::Release(pooled);  // a second release does nothing
    EXPECT_EQ(pooled, nullptr);

    // Made outside the pool: Release compares addresses, finds no match and leaves the handle
    // alone, and the pool size stays at 1.
    auto stranger = std::make_shared<Payload<3>>();
    DataFactory::Release(stranger);
    EXPECT_NE(stranger, nullptr);
    EXPECT_EQ(DataFactory::PooledCount<Payload<3>>(), 1u);
}

TEST(DataFactory, CreatesByRuntimeTypeOnlyForKnownTypes) {
    DataFactory::Register<Payload<4>>();
    auto data = DataFactory::Create(typeid(Payload<4>));
    EXPECT_NE(dynamic_cast<Payload<4>*>(data.get()), nullptr);
    // Payload<5> is named nowhere else, so nothing has made it known.
    EXPECT_THROW(DataFactory::Create(typeid(Payload<5>)), std::invalid_argument);
}

TEST(DataFactory, ResetForgetsPooledObjectsAndLeavesHeldOnesAlive) {
    auto held = DataFactory::Create<Payload<6>>();
    // The first object is still held, so this makes a second one, which is free again as soon as
    // the statement ends.
    DataFactory::Create<Payload<6>>();
    DataFactory::Reset();
    EXPECT_EQ(DataFactory::PooledCount<Payload<6>>(), 0u);
    held->Value = 1;  // still owned by its handle
    // The held object still occupies its address and the pool no longer lists it, so Create has to
    // make another.
    EXPECT_NE(DataFactory::Create<Payload<6>>().get(), held.get());
}

TEST(DataFactory, PeeksThePayloadInsideAContentValue) {
    auto data = DataFactory::Create<Payload<7>>();
    const std::any content = data;
    EXPECT_EQ(DataFactory::Peek(content), data.get());
    EXPECT_EQ(DataFactory::Peek(std::any(7)), nullptr);
    EXPECT_EQ(DataFactory::Peek(std::any()), nullptr);
}

TEST(BaseData, BaseCodecThrowsAndTextIsIndentedJson) {
    Payload<8> bare;
    NetworkWriter writer;
    NetworkReader reader;
    EXPECT_THROW(bare.Serialize(writer), std::logic_error);
    EXPECT_THROW(bare.Deserialize(reader), std::logic_error);
    // Payload adds no ToJson of its own, so Value does not show up in the text.
    EXPECT_EQ(bare.ToString(), "{}");

    Testing::SamplePayload sample;
    sample.Nick = "a\xFF";  // an ill-formed text must not break a log line
    sample.Units.resize(1);
    const std::string text = sample.ToString();
    // The byte 0xFF can't occur in UTF-8 and is printed as U+FFFD, the bytes EF BF BD.
    EXPECT_NE(text.find("\n  \"Nick\": \"a\xEF\xBF\xBD\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Units\": [\n    {"), std::string::npos) << text;
}

}  // namespace
}  // namespace Modules::Network
