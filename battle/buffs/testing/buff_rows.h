#pragma once
// Buff rows in their content form, for tests: a row is its id, title, effect elements and
// deactivation; everything else keeps its default.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/amf/amf.h"
#include "data/content/test_amf.h"

namespace ORV::Battle::Testing {

inline Amf BuffRow(std::int32_t id, std::initializer_list<Amf> effects, Amf deactivation,
                   std::initializer_list<Amf> groups = {}, const std::string& title = "Buff") {
    using namespace Data::Testing;
    return Obj({{"id", id},
                {"title", title},
                {"group", List(groups)},
                {"conf", Obj({{"effects", List(effects)}, {"deactivation", std::move(deactivation)}})}});
}

inline Amf Kind(const char* choice, std::initializer_list<std::pair<std::string, Amf>> fields = {}) {
    Amf value = Data::Testing::Obj(fields);
    value["choice"] = Amf(std::string(choice));
    return value;
}

}  // namespace ORV::Battle::Testing
