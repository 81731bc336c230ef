/*
 * Writes dump members straight into a JSON tree owned by the caller. The writers hold only a
 * pointer to their node, so nested writers fill the same tree in place and nothing has to be
 * committed at the end; the tree must outlive them.
 */
#include "data/content/content_dump.h"

#include <nlohmann/json.hpp>

#include "data/content/content_entity.h"

namespace ORV::Data::Schema {

namespace {
// Gives the slot for the name, adding a null member when there is none, so an assignment both
// creates and replaces.
nlohmann::json& Member(nlohmann::json& object, std::string_view name) { return object[std::string(name)]; }
}  // namespace

void DumpObject::Int(std::string_view name, std::int64_t value) { Member(*_object, name) = value; }
void DumpObject::Real(std::string_view name, double value) { Member(*_object, name) = value; }
void DumpObject::Bool(std::string_view name, bool value) { Member(*_object, name) = value; }
void DumpObject::Text(std::string_view name, const std::string& value) { Member(*_object, name) = value; }
void DumpObject::Null(std::string_view name) { Member(*_object, name) = nullptr; }

void DumpObject::Record(std::string_view name, const ServerData::ContentEntity* record) {
    // Both branches must be JSON values; a default-constructed one is null.
    Member(*_object, name) = record == nullptr ? nlohmann::json() : record->ToJson();
}

void DumpObject::Ints(std::string_view name, const std::vector<std::int32_t>& values) {
    Member(*_object, name) = values;
}
void DumpObject::Texts(std::string_view name, const std::vector<std::string>& values) {
    Member(*_object, name) = values;
}

DumpObject DumpObject::Object(std::string_view name) {
    nlohmann::json& object = Member(*_object, name);
    object = nlohmann::json::object();
    return DumpObject(object);
}

DumpList DumpObject::List(std::string_view name) {
    nlohmann::json& list = Member(*_object, name);
    list = nlohmann::json::array();
    return DumpList(list);
}

void DumpList::Record(const ServerData::ContentEntity* record) {
    _list->push_back(record == nullptr ? nlohmann::json() : record->ToJson());
}

DumpObject DumpList::Object() {
    _list->push_back(nlohmann::json::object());
    // The writer points at the list's last element. A later append may reallocate the list and
    // leave that pointer dangling.
    return DumpObject(_list->back());
}

}  // namespace ORV::Data::Schema
