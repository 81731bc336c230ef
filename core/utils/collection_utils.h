#pragma once
// The helper library's map, list, set and membership helpers, called by every subsystem.
// Maps are any container of key-value pairs (first, second) walked in their iteration order
// (keep battle code on insertion-ordered maps); lists are indexable sequences whose search finds
// the first equal element. An absent list is a null pointer, for the helpers that accept one.
// Helpers answer the element type's default (T{}) or false instead of failing, except
// InsertionSort. Plain functions without locks; main thread.

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/reactive/disposable.h"

namespace ORV::Project::Utils {

namespace Detail {

template <class M>
using KeyOf = std::remove_cvref_t<decltype(std::begin(std::declval<M&>())->first)>;
template <class M>
using ValueOf = std::remove_cvref_t<decltype(std::begin(std::declval<M&>())->second)>;
template <class L>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<L&>()))>;

template <class P, class M>
concept KeyPredicate = std::predicate<P&, const KeyOf<M>&> && !std::predicate<P&, const ValueOf<M>&>;
template <class P, class M>
concept ValuePredicate = std::predicate<P&, const ValueOf<M>&> && !std::predicate<P&, const KeyOf<M>&>;

template <class T>
struct IsNullable : std::is_pointer<T> {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};

template <class L>
std::ptrdiff_t Count(const L& sequence) {
    if constexpr (requires { std::size(sequence); }) {
        return static_cast<std::ptrdiff_t>(std::size(sequence));
    } else {
        return std::distance(std::begin(sequence), std::end(sequence));
    }
}

template <class L, class T>
std::ptrdiff_t IndexOf(const L& list, const T& item) {
    std::ptrdiff_t i = 0;
    for (const auto& e : list) {
        if (e == item) return i;
        ++i;
    }
    return -1;
}

}  // namespace Detail

// ---- Maps -------------------------------------------------------------------------------------

// The explicit forms; FindKey and FindValue below pick one by what the argument is.
template <class M, class P>
Detail::KeyOf<M> FindKeyWhereKey(const M& map, P pred) {
    for (const auto& [key, value] : map) {
        if (pred(key)) return key;
    }
    return {};
}
template <class M, class P>
Detail::KeyOf<M> FindKeyWhereValue(const M& map, P pred) {
    for (const auto& [key, value] : map) {
        if (pred(value)) return key;
    }
    return {};
}
template <class M, class P>
Detail::ValueOf<M> FindValueWhereKey(const M& map, P pred) {
    for (const auto& [key, value] : map) {
        if (pred(key)) return value;
    }
    return {};
}
template <class M, class P>
Detail::ValueOf<M> FindValueWhereValue(const M& map, P pred) {
    for (const auto& [key, value] : map) {
        if (pred(value)) return value;
    }
    return {};
}

// Key of the first entry whose value equals `value`, else the key type's default.
template <class M, class V>
    requires(!std::predicate<V&, const Detail::KeyOf<M>&> && !std::predicate<V&, const Detail::ValueOf<M>&>)
Detail::KeyOf<M> FindKey(const M& map, const V& value) {
    return FindKeyWhereValue(map, [&](const auto& v) { return v == value; });
}
template <class M, Detail::KeyPredicate<M> P>
Detail::KeyOf<M> FindKey(const M& map, P pred) {
    return FindKeyWhereKey(map, std::move(pred));
}
template <class M, Detail::ValuePredicate<M> P>
Detail::KeyOf<M> FindKey(const M& map, P pred) {
    return FindKeyWhereValue(map, std::move(pred));
}
template <class M, Detail::KeyPredicate<M> P>
Detail::ValueOf<M> FindValue(const M& map, P pred) {
    return FindValueWhereKey(map, std::move(pred));
}
template <class M, Detail::ValuePredicate<M> P>
Detail::ValueOf<M> FindValue(const M& map, P pred) {
    return FindValueWhereValue(map, std::move(pred));
}

// Every value that satisfies pred, in iteration order.
template <class M, class P>
std::vector<Detail::ValueOf<M>> FindValues(const M& map, P pred) {
    std::vector<Detail::ValueOf<M>> result;
    for (const auto& [key, value] : map) {
        if (pred(value)) result.push_back(value);
    }
    return result;
}

// The largest value; the earliest of equal maxima wins. Default for an empty map.
template <class M>
Detail::ValueOf<M> FindMaxValue(const M& map) {
    auto it = std::begin(map);
    if (it == std::end(map)) return {};
    const Detail::ValueOf<M>* max = &it->second;
    for (++it; it != std::end(map); ++it) {
        if (*max < it->second) max = &it->second;
    }
    return *max;
}

template <class M>
Detail::ValueOf<M> FirstOrDefaultValue(const M& map) {
    auto it = std::begin(map);
    return it == std::end(map) ? Detail::ValueOf<M>{} : it->second;
}
template <class M, class P>
Detail::ValueOf<M> FirstOrDefaultValue(const M& map, P pred) {
    return FindValueWhereValue(map, std::move(pred));
}

template <class M, class K>
Detail::ValueOf<M> GetValueAlways(const M& map, const K& key, const Detail::ValueOf<M>& defaultValue) {
    auto it = map.find(key);
    return it == map.end() ? defaultValue : it->second;
}

// Replaces the value of a present key, else adds the entry.
template <class M, class K, class V>
void SetValueAlways(M& dict, const K& key, V&& value) {
    auto it = dict.find(key);
    if (it != dict.end()) {
        it->second = std::forward<V>(value);
    } else {
        dict.emplace(key, std::forward<V>(value));
    }
}

// Adds value to a present key's value (32-bit wrapping sum), else adds the entry.
template <class M, class K>
    requires std::same_as<Detail::ValueOf<M>, int>
void AddValueAlways(M& dict, const K& key, int value) {
    auto it = dict.find(key);
    if (it != dict.end()) {
        it->second = static_cast<int>(static_cast<unsigned>(it->second) + static_cast<unsigned>(value));
    } else {
        dict.emplace(key, value);
    }
}

// ---- Lists, sets and sequences ----------------------------------------------------------------

template <class L>
bool HasIndex(const L& list, std::ptrdiff_t index) {
    return index >= 0 && index < Detail::Count(list);
}
template <class L>
bool HasIndex(const L* list, std::ptrdiff_t index) {
    return list != nullptr && HasIndex(*list, index);
}

template <class L, class T>
bool TryGetValue(const L& list, std::ptrdiff_t index, T& result) {
    if (index >= 0 && index <= Detail::Count(list) - 1) {
        result = *std::next(std::begin(list), index);
        return true;
    }
    result = T{};
    return false;
}

template <class L, class P, class T>
bool TryFindValue(const L& list, P match, T& result) {
    for (const auto& e : list) {
        if (match(e)) {
            result = e;
            return true;
        }
    }
    result = T{};
    return false;
}

template <class L>
Detail::ElementOf<L> GetFirst(const L& sequence) {
    auto it = std::begin(sequence);
    return it == std::end(sequence) ? Detail::ElementOf<L>{} : *it;
}
template <class L>
Detail::ElementOf<L> GetFirstOrDefault(const L& sequence, const Detail::ElementOf<L>& defaultValue) {
    auto it = std::begin(sequence);
    return it == std::end(sequence) ? defaultValue : *it;
}

template <class L>
Detail::ElementOf<L> GetLast(const L& list) {
    const auto count = Detail::Count(list);
    return count == 0 ? Detail::ElementOf<L>{} : *std::next(std::begin(list), count - 1);
}
template <class L>
Detail::ElementOf<L> GetLast(const L* list) {
    return list == nullptr ? Detail::ElementOf<L>{} : GetLast(*list);
}

template <class L, class T>
bool IsFirst(const L& list, const T& item) {
    return Detail::IndexOf(list, item) == 0;
}
template <class L, class T>
bool IsLast(const L& list, const T& item) {
    const auto index = Detail::IndexOf(list, item);
    return index >= 0 && index == Detail::Count(list) - 1;
}

// The element after the first occurrence of item; default after the last element; the first
// element for an item that is not in the list (default when the list is empty).
template <class L, class T>
Detail::ElementOf<L> NextItem(const L& list, const T& item) {
    const auto index = Detail::IndexOf(list, item);
    const auto count = Detail::Count(list);
    if (index < 0) return count > 0 ? *std::begin(list) : Detail::ElementOf<L>{};
    if (index + 1 >= count) return {};
    return *std::next(std::begin(list), index + 1);
}
// The element before the first occurrence of item; default for the first element and for an
// item that is not in the list.
template <class L, class T>
Detail::ElementOf<L> PrevItem(const L& list, const T& item) {
    const auto index = Detail::IndexOf(list, item);
    if (index <= 0) return {};
    return *std::next(std::begin(list), index - 1);
}

template <class L>
bool IsNullOrEmpty(const L& sequence) {
    return std::begin(sequence) == std::end(sequence);
}
template <class L>
bool IsNullOrEmpty(const L* sequence) {
    return sequence == nullptr || IsNullOrEmpty(*sequence);
}
inline bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }

template <class L>
std::unordered_set<Detail::ElementOf<L>> ToHashset(const L& list) {
    return {std::begin(list), std::end(list)};
}

// Adds every element; duplicates are ignored.
template <class S, class L>
void AddRange(S& hashSet, const L& sequence) {
    for (const auto& e : sequence) hashSet.insert(e);
}

// Sorts the first `length` elements in place; stable for a strict comparer. A list shorter than
// length throws std::out_of_range and stays unchanged.
template <class L, class C>
void InsertionSort(L& list, std::ptrdiff_t length, C comparer) {
    if (Detail::Count(list) < length) throw std::out_of_range("length");
    for (std::ptrdiff_t i = 1; i < length; ++i) {
        auto x = std::move(list[static_cast<std::size_t>(i)]);
        std::ptrdiff_t j = i;
        while (j > 0 && comparer(x, list[static_cast<std::size_t>(j - 1)])) {
            list[static_cast<std::size_t>(j)] = std::move(list[static_cast<std::size_t>(j - 1)]);
            --j;
        }
        list[static_cast<std::size_t>(j)] = std::move(x);
    }
}

// Whether item equals one of 1 to 10 candidates, compared in order, stopping at the first
// match. A null pointer-like item gives false without comparing.
template <class T, class... C>
    requires(sizeof...(C) >= 1 && sizeof...(C) <= 10)
bool IsOneOf(const T& item, const C&... candidates) {
    if constexpr (Detail::IsNullable<T>::value) {
        if (!item) return false;
    }
    return ((item == candidates) || ...);
}

// Disposes a disposable held object, then clears the holder; an empty holder or an object that
// is not disposable stays as it is.
template <class Holder>
void DisposeAndSetNull(Holder& holder) {
    if (!holder) return;
    using Held = std::remove_cvref_t<decltype(*holder)>;
    Platform::Reactive::IDisposable* disposable = nullptr;
    if constexpr (std::is_base_of_v<Platform::Reactive::IDisposable, Held>) {
        disposable = &*holder;
    } else if constexpr (std::is_polymorphic_v<Held>) {
        disposable = dynamic_cast<Platform::Reactive::IDisposable*>(&*holder);
    }
    if (disposable == nullptr) return;
    disposable->Dispose();
    holder = nullptr;
}

// Whether raycast hit left is nearer than right: the comparer for sorting hits nearest first.
template <class Hit>
bool LessImpl(const Hit& left, const Hit& right) {
    return left.Distance < right.Distance;
}
inline constexpr auto Less = [](const auto& left, const auto& right) { return LessImpl(left, right); };

}  // namespace ORV::Project::Utils
