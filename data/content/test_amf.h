#pragma once
// Test helper: AMF3 trees written as brace lists, the way content files hold them.
//   Obj({{"id", 3}, {"title", "Fire"}, {"tags", List({1, 2})}})

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"

namespace ORV::Data::Testing {

inline Amf Obj(std::initializer_list<std::pair<std::string, Amf>> entries) {
    Amf value;
    value.SetAmfType(Amf::AmfType::Array);
    for (const auto& [key, child] : entries) value[key] = child;
    return value;
}

inline Amf List(std::initializer_list<Amf> elements) {
    Amf value;
    value.SetAmfType(Amf::AmfType::Array);
    for (const Amf& element : elements) value.Add(element);
    return value;
}

inline Amf Flag(bool on) {
    Amf value;
    value.SetAmfType(on ? Amf::AmfType::True : Amf::AmfType::False);
    return value;
}

inline Amf Null() {
    Amf value;
    value.SetAmfType(Amf::AmfType::Null);
    return value;
}

// An id table file: the rows under keys of their own.
inline Amf Rows(std::initializer_list<Amf> rows) {
    Amf value;
    value.SetAmfType(Amf::AmfType::Array);
    int n = 0;
    for (const Amf& row : rows) value["r" + std::to_string(n++)] = row;
    return value;
}

inline std::vector<std::uint8_t> Encode(const Amf& value) {
    Amf::Strap strap;
    value.Encode(strap);
    return strap.Bytes();
}

}  // namespace ORV::Data::Testing
