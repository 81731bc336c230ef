#pragma once
// The content code's small helpers (Content.Core.Utils): repeated trimming of a prefix or
// suffix, and the element with the largest or smallest key, the first in list order among
// equal keys. Pure.

#include <iterator>
#include <string>
#include <string_view>

#include "core/utils/text_utils.h"

namespace Content::Core::Utils {

inline std::string TrimStart(std::string_view target, std::string_view trimString) {
    return ORV::Project::Utils::TrimStart(target, trimString);
}
inline std::string TrimEnd(std::string_view target, std::string_view trimString) {
    return ORV::Project::Utils::TrimEnd(target, trimString);
}

// The first element whose key is not below any other (exceeded only strictly); default for an
// empty list.
template <class L, class Key>
auto FindMax(const L& list, Key key) -> std::remove_cvref_t<decltype(*std::begin(list))> {
    auto best = std::begin(list);
    if (best == std::end(list)) return {};
    for (auto it = std::next(best); it != std::end(list); ++it) {
        if (key(*best) < key(*it)) best = it;
    }
    return *best;
}

template <class L, class Key>
auto FindMin(const L& list, Key key) -> std::remove_cvref_t<decltype(*std::begin(list))> {
    auto best = std::begin(list);
    if (best == std::end(list)) return {};
    for (auto it = std::next(best); it != std::end(list); ++it) {
        if (key(*it) < key(*best)) best = it;
    }
    return *best;
}

}  // namespace Content::Core::Utils
