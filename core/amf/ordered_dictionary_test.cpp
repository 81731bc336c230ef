#include "core/amf/ordered_dictionary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The look-up tables mask a text's hash to its low bits; families of texts that differ only in
// a counter must spread over them as random values would, or every look-up walks a long chain.
TEST(HashText, TextsThatDifferInACounterSpreadOverTheLowBits) {
    struct Family {
        const char* Prefix;
        int Count;
    };
    const std::vector<Family> families = {
        {"", 2000}, {"flag_", 40}, {"unit_", 2000}, {"row_", 1000}, {"string_value_number_", 500}, {"k", 24},
    };
    for (const Family& family : families) {
        std::size_t slots = 64;
        while (slots < static_cast<std::size_t>(family.Count) * 4) slots *= 2;
        std::set<std::size_t> used;
        for (int i = 0; i < family.Count; ++i) {
            used.insert(AmfData::HashText(family.Prefix + std::to_string(i)) & (slots - 1));
        }
        // Random values would take about 88% of the places; clustered ones a small part.
        EXPECT_GE(used.size() * 4, static_cast<std::size_t>(family.Count) * 3) << family.Prefix;
    }
}

}  // namespace
