#pragma once
// Sorting for indexes rebuilt every frame from last frame's order: units move a little between
// frames, so an insertion sort from the old order costs about one pass. A list that has changed
// too much for that is sorted from scratch.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ORV::Battle::Logic {

// `less` must be a strict total order on the items, so that the result is the same either way.
template <class T, class Less>
void SortNearlySorted(std::vector<T>& items, Less less) {
    const std::size_t budget = 8 * items.size() + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!less(items[i], items[i - 1])) continue;
        T moving = items[i];
        std::size_t j = i;
        while (j > 0 && less(moving, items[j - 1])) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = moving;
        moves += i - j;
        if (moves > budget) {
            std::sort(items.begin(), items.end(), less);
            return;
        }
    }
}

}  // namespace ORV::Battle::Logic
