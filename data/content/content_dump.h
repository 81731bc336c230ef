#pragma once
// Where a row's dump (ContentEntity::ToJson) is written: one JSON object or list, filled member
// by member through plain functions, so the field kinds and the rows write their dumps without
// compiling the JSON library; only content_dump.cpp does.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ServerData {
class ContentEntity;
}

namespace ORV::Data::Schema {

class DumpList;

// One JSON object; every member of that name is replaced.
class DumpObject {
public:
    explicit DumpObject(nlohmann::json& object) : _object(&object) {}

    void Int(std::string_view name, std::int64_t value);
    void Real(std::string_view name, double value);
    void Bool(std::string_view name, bool value);
    void Text(std::string_view name, const std::string& value);
    void Null(std::string_view name);
    // The record's own dump, or null for none.
    void Record(std::string_view name, const ServerData::ContentEntity* record);
    void Ints(std::string_view name, const std::vector<std::int32_t>& values);
    void Texts(std::string_view name, const std::vector<std::string>& values);
    // An empty object or list under the name, to be filled next.
    DumpObject Object(std::string_view name);
    DumpList List(std::string_view name);

private:
    nlohmann::json* _object;
};

// One JSON list; each call appends an element.
class DumpList {
public:
    explicit DumpList(nlohmann::json& list) : _list(&list) {}

    // The record's own dump, or null for none.
    void Record(const ServerData::ContentEntity* record);
    // An empty object at the end, to be filled before the next element is added.
    DumpObject Object();

private:
    nlohmann::json* _list;
};

}  // namespace ORV::Data::Schema
