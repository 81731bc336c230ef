/*
 * Describes rows that carry a list of tagged choices. Each list item holds a union whose tag picks
 * one of two nested record types, and the item's helpers test the tag or fetch the matching
 * record. Fields() gives the schema a member name, a content key and a member pointer for each
 * field it should know.
 */
#pragma once
// "test": a sample table of the content schema that the game does not read; it keeps a list of
// unions alive in the content pipeline.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"

namespace ServerData {

class Test final : public ORV::Data::ContentRow<Test> {
public:
    class BundleChoiceItem {
    public:
        class SomeStrangeStruct final : public ORV::Data::ContentRow<SomeStrangeStruct> {
        public:
            static constexpr std::string_view Name = "SomeStrangeStruct";
            std::int32_t Value = 0;
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Int("Value", "value", &SomeStrangeStruct::Value));
            }
        };
        class Struct1 final : public ORV::Data::ContentRow<Struct1> {
        public:
            static constexpr std::string_view Name = "Struct1";
            std::vector<std::shared_ptr<const SomeStrangeStruct>> Counts;
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Records("Counts", "counts", &Struct1::Counts));
            }
        };

#define CB_TEST_REWARD(X) X(One, 0) X(ValueA, 1)
        CB_CONTENT_ENUM(TestRewardE, CB_TEST_REWARD);
#undef CB_TEST_REWARD

        ORV::Data::ContentSource* Storage = nullptr;
        // The record types stand in the order of TestRewardE: One (0) holds a SomeStrangeStruct
        // and ValueA (1) a Struct1. The return types of the As helpers depend on that pairing, so
        // change the enumeration and this list together.
        ORV::Data::ContentUnion<TestRewardE, SomeStrangeStruct, Struct1> Bundle;

        bool BundleIsOne() const { return Bundle.Is(TestRewardE::One); }
        bool BundleIsValueA() const { return Bundle.Is(TestRewardE::ValueA); }
        const SomeStrangeStruct* BundleAsOne() const { return Bundle.As<TestRewardE::One>(); }
        const Struct1* BundleAsValueA() const { return Bundle.As<TestRewardE::ValueA>(); }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Tests;
    static constexpr std::string_view Name = "Test";
    std::vector<std::shared_ptr<const BundleChoiceItem>> Bundle;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The list needs two pointers: one to the vector in the row, one to the union inside an
        // item. The keys in braces follow the enumeration's order, "one" for One and "valueA" for
        // ValueA.
        return MakeFields(Int("Id", "id", &Test::Id), Text("Title", "title", &Test::Title),
                          Unions("Bundle", "bundle", &Test::Bundle, &BundleChoiceItem::Bundle, {"one", "valueA"}));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Test);
