#pragma once
// Predicate content written as brace lists for tests and benchmarks: one condition item (its
// kind, the record's fields, whether it is inverted) and a predicate of such items.

#include <initializer_list>
#include <string>
#include <utility>

#include "data/content/test_amf.h"

namespace ORV::Battle::Testing {

inline Amf Condition(const char* choice, std::initializer_list<std::pair<const std::string, Amf>> fields = {},
                     bool invert = false) {
    Amf condition = Data::Testing::Obj({{"choice", choice}});
    for (const auto& [key, value] : fields) condition[key] = value;
    return Data::Testing::Obj({{"condition", condition}, {"invert", Data::Testing::Flag(invert)}});
}

inline Amf PredicateOf(std::initializer_list<Amf> conditions, const char* checkType = "And") {
    return Data::Testing::Obj({{"conditions", Data::Testing::List(conditions)}, {"checkType", checkType}});
}

}  // namespace ORV::Battle::Testing
