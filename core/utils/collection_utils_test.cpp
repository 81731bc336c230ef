/*
 * Pins down what the collection helpers answer at their edges: empty and absent containers,
 * missing items, equal elements, overflow and short lists. Each TEST builds its own data, and
 * within a test later expectations may rest on what earlier calls changed. Vectors of pairs can
 * stand in for maps because the search helpers only walk from begin to end, while the Always
 * helpers look keys up.
 */
#include "core/utils/collection_utils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ORV::Project::Utils {
namespace {

// Insertion-ordered enough for these tests: a vector of pairs with the map calls used here.
struct OrderedMap {
    using Entry = std::pair<std::string, int>;
    std::vector<Entry> Entries;
    auto begin() const { return Entries.begin(); }
    auto end() const { return Entries.end(); }
    auto begin() { return Entries.begin(); }
    auto end() { return Entries.end(); }
    auto find(const std::string& key) {
        return std::find_if(Entries.begin(), Entries.end(), [&](const Entry& e) { return e.first == key; });
    }
    auto find(const std::string& key) const {
        return std::find_if(Entries.begin(), Entries.end(), [&](const Entry& e) { return e.first == key; });
    }
    void emplace(const std::string& key, int value) { Entries.emplace_back(key, value); }
};

// The overload depends on what the argument accepts: a lambda taking const std::string& can only
// be called with a key, one taking int only with a value. A plain 7 is not callable, so it is
// compared with the values, and "b" is found before "c".
TEST(MapHelpers, FindsWalkInIterationOrderAndStopAtTheFirstHit) {
    const OrderedMap map{{{"b", 7}, {"a", 3}, {"c", 7}}};
    EXPECT_EQ(FindKey(map, 7), "b");
    EXPECT_EQ(FindKey(map, 9), "");
    EXPECT_EQ(FindKey(map, [](const std::string& k) { return k < "b"; }), "a");
    EXPECT_EQ(FindKey(map, [](int v) { return v < 5; }), "a");
    EXPECT_EQ(FindValue(map, [](const std::string& k) { return k == "c"; }), 7);
    EXPECT_EQ(FindValue(map, [](int v) { return v > 100; }), 0);
    EXPECT_EQ(FindValues(map, [](int v) { return v == 7; }), (std::vector<int>{7, 7}));
    EXPECT_TRUE(FindValues(map, [](int v) { return v > 100; }).empty());
    EXPECT_EQ(FirstOrDefaultValue(map), 7);
    EXPECT_EQ(FirstOrDefaultValue(map, [](int v) { return v < 7; }), 3);
    EXPECT_EQ(FirstOrDefaultValue(OrderedMap{}), 0);
}

TEST(MapHelpers, FindMaxValueKeepsTheEarliestOfEqualMaxima) {
    struct Tagged {
        int Value;
        int Tag;
        bool operator<(const Tagged& o) const { return Value < o.Value; }
    };
    const std::vector<std::pair<int, Tagged>> map{{0, {3, 0}}, {1, {7, 1}}, {2, {7, 2}}};
    // The maximum is replaced only when it is strictly smaller: 3 < 7 moves on to tag 1, then 7 <
    // 7 is false and tag 2 is passed over.
    EXPECT_EQ(FindMaxValue(map).Tag, 1);
    EXPECT_EQ(FindMaxValue(std::vector<std::pair<int, int>>{}), 0);
}

TEST(MapHelpers, AlwaysHelpersFallBackOrAdd) {
    std::map<std::string, int> map{{"a", 1}};
    EXPECT_EQ(GetValueAlways(map, "a", 5), 1);
    EXPECT_EQ(GetValueAlways(map, "z", 5), 5);
    SetValueAlways(map, "a", 2);
    SetValueAlways(map, "b", 3);
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
    AddValueAlways(map, "c", 4);
    AddValueAlways(map, "a", 10);
    // "b" holds 3 by now. The sum is taken unsigned, giving 2147483650, and the conversion back to
    // int subtracts 4294967296; a signed addition would be undefined behaviour.
    AddValueAlways(map, "b", 2147483647);
    EXPECT_EQ(map["c"], 4);
    EXPECT_EQ(map["a"], 12);
    EXPECT_EQ(map["b"], -2147483646);  // wraps
}

TEST(ListHelpers, IndexAndEndQueries) {
    const std::vector<int> list{4, 5, 6, 5};
    const std::vector<int> empty;
    const std::vector<int>* absent = nullptr;
    EXPECT_TRUE(HasIndex(list, 3));
    EXPECT_FALSE(HasIndex(list, 4));
    EXPECT_FALSE(HasIndex(list, -1));
    EXPECT_FALSE(HasIndex(absent, 0));
    int found = -1;
    EXPECT_TRUE(TryGetValue(list, 2, found));
    EXPECT_EQ(found, 6);
    EXPECT_FALSE(TryGetValue(list, 4, found));
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(TryFindValue(list, [](int v) { return v > 4; }, found));
    EXPECT_EQ(found, 5);
    EXPECT_FALSE(TryFindValue(list, [](int v) { return v > 9; }, found));
    EXPECT_EQ(GetFirst(list), 4);
    EXPECT_EQ(GetFirst(empty), 0);
    EXPECT_EQ(GetFirstOrDefault(empty, 9), 9);
    EXPECT_EQ(GetLast(list), 5);
    EXPECT_EQ(GetLast(absent), 0);
    EXPECT_TRUE(IsFirst(list, 4));
    EXPECT_FALSE(IsLast(list, 5));  // its first index is 1
    // IndexOf gives -1 for the missing item and Count - 1 is also -1 for the empty list, so only
    // the index >= 0 test in IsLast keeps this false.
    EXPECT_FALSE(IsLast(empty, 0));
    EXPECT_TRUE(IsLast(std::vector<int>{1, 2}, 2));
}

TEST(ListHelpers, NextAndPrevItemNeverWrap) {
    const std::vector<int> list{1, 2, 3};
    struct Case {
        int Item;
        int Next;
        int Prev;
    };
    // Item 3 is last, so its successor is the default 0, not 1 again. Item 9 is absent: NextItem
    // answers the first element, 1, while PrevItem answers 0.
    const Case cases[] = {{1, 2, 0}, {2, 3, 1}, {3, 0, 2}, {9, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextItem(list, c.Item), c.Next) << c.Item;
        EXPECT_EQ(PrevItem(list, c.Item), c.Prev) << c.Item;
    }
    EXPECT_EQ(NextItem(std::vector<int>{}, 1), 0);
}

TEST(ListHelpers, EmptinessSetsAndMembership) {
    const std::vector<int>* absent = nullptr;
    const char* noText = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(absent));
    EXPECT_TRUE(IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(IsNullOrEmpty(std::vector<int>{0}));
    EXPECT_TRUE(IsNullOrEmpty(std::string()));
    EXPECT_TRUE(IsNullOrEmpty(noText));
    EXPECT_FALSE(IsNullOrEmpty("x"));

    std::unordered_set<int> set = ToHashset(std::vector<int>{1, 2, 2});
    EXPECT_EQ(set.size(), 2U);
    AddRange(set, std::vector<int>{2, 3});
    EXPECT_EQ(set, (std::unordered_set<int>{1, 2, 3}));

    EXPECT_TRUE(IsOneOf(3, 1, 2, 3));
    EXPECT_FALSE(IsOneOf(4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11));
    const std::string* none = nullptr;
    // Comparing the two null pointers would give true; the null check on the item comes first and
    // answers false.
    EXPECT_FALSE(IsOneOf(none, none));
    int comparisons = 0;
    struct Counting {
        int* Count;
        int Value;
        bool operator==(const Counting& o) const { return ++*Count, Value == o.Value; }
    };
    EXPECT_TRUE(IsOneOf(Counting{&comparisons, 2}, Counting{&comparisons, 1}, Counting{&comparisons, 2},
                        Counting{&comparisons, 2}));
    // Candidate 1 fails and 2 matches; the fold over || then stops, so the third is not compared.
    EXPECT_EQ(comparisons, 2);
}

TEST(ListHelpers, InsertionSortSortsOnlyTheFirstLengthElementsStably) {
    std::vector<int> list{3, 1, 2, 0};
    // 1 moves past 3, then 2 moves past 3 and stops at 1; the 0 at index 3 lies outside length and
    // stays put.
    InsertionSort(list, 3, std::less<int>());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 0}));

    std::vector<std::pair<int, char>> pairs{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    // Only the numbers are compared, so the letters show stability: (1, 'd') moves past both 2s
    // but stops at (1, 'b'), because 1 < 1 is false.
    InsertionSort(pairs, 4, [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(pairs, (std::vector<std::pair<int, char>>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));

    std::vector<int> shortList{3, 1};
    // The length is checked before any element is moved, so the list survives the throw.
    EXPECT_THROW(InsertionSort(shortList, 3, std::less<int>()), std::out_of_range);
    EXPECT_EQ(shortList, (std::vector<int>{3, 1}));
}

TEST(ListHelpers, LessOrdersRaycastHitsNearestFirst) {
    struct Hit {
        float Distance;
        int Id;
    };
    std::vector<Hit> hits{{3.0F, 0}, {1.0F, 1}, {2.0F, 2}};
    InsertionSort(hits, 3, Less);
    EXPECT_EQ(hits[0].Id, 1);
    EXPECT_EQ(hits[2].Id, 0);
}

// Adds one to the caller's counter per Dispose. It keeps a reference, so the counter must outlive
// the object.
class CountingDisposable final : public Platform::Reactive::IDisposable {
public:
    explicit CountingDisposable(int& count) : _count(count) {}
    void Dispose() override { ++_count; }

private:
    int& _count;
};

TEST(ListHelpers, DisposeAndSetNullDisposesOnceAndClears) {
    int disposed = 0;
    std::shared_ptr<CountingDisposable> holder = std::make_shared<CountingDisposable>(disposed);
    DisposeAndSetNull(holder);
    DisposeAndSetNull(holder);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(holder, nullptr);

    std::shared_ptr<std::string> plain = std::make_shared<std::string>("x");
    // std::string is neither an IDisposable nor polymorphic, so there is nothing to dispose and
    // the holder is kept.
    DisposeAndSetNull(plain);
    EXPECT_NE(plain, nullptr);

    // The virtual destructor makes Base polymorphic, which dynamic_cast needs to cross from a Base
    // pointer to the IDisposable side of Both; it also lets unique_ptr<Base> delete a Both.
    struct Base {
        virtual ~Base() = default;
    };
    struct Both : Base, Platform::Reactive::IDisposable {
        int* Count;
        explicit Both(int* c) : Count(c) {}
        void Dispose() override { ++*Count; }
    };
    std::unique_ptr<Base> base = std::make_unique<Both>(&disposed);
    DisposeAndSetNull(base);
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(base, nullptr);
}

}  // namespace
}  // namespace ORV::Project::Utils
