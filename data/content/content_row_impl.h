#pragma once
// The definitions behind ContentRow (content_row.h) and the dumps of the field kinds
// (content_fields.h). Only a row's own source file includes this, and names the row once at file
// scope with CB_CONTENT_ROW_INSTANCE(ServerData::Cards): the row's readers, lookup and dump are
// compiled there, with those of the records it holds. Every other file that includes the row's
// header sees declarations only and links to these.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/content/content_fields.h"
#include "data/content/content_row.h"

#define CB_CONTENT_ROW_INSTANCE(Type)                                                                    \
    template void ORV::Data::ContentRow<Type>::UpdateData(ORV::Data::ContentSource*, const Amf&);         \
    template std::optional<ORV::Data::ContentValue> ORV::Data::ContentRow<Type>::GetMember(std::string_view) \
        const;                                                                                           \
    template nlohmann::json ORV::Data::ContentRow<Type>::ToJson() const

namespace ORV::Data {

namespace Internal {

template <class T>
concept HasProperty = requires(const T& kind) { kind.Property; };

template <class Owner, class M, class Kind, class Self>
std::optional<ContentValue> FieldByName(const Schema::Field<Owner, M, Kind>& field, const Self& self,
                                        std::string_view name) {
    if (!EqualsIgnoreCase(field.Name, name)) return std::nullopt;
    return field.K.Value(self.*(field.Member), self);
}
template <class Owner, class Self>
std::optional<ContentValue> FieldByName(const Schema::Accessor<Owner>&, const Self&, std::string_view) {
    return std::nullopt;
}

template <class Owner, class M, class Kind, class Self>
std::optional<ContentValue> PropertyByName(const Schema::Field<Owner, M, Kind>& field, const Self& self,
                                           std::string_view name) {
    if constexpr (HasProperty<Kind>) {
        if (EqualsIgnoreCase(field.K.Property, name)) return field.K.PropertyValue(self.*(field.Member), self);
    }
    return std::nullopt;
}
template <class Owner, class Self>
std::optional<ContentValue> PropertyByName(const Schema::Accessor<Owner>& accessor, const Self& self,
                                           std::string_view name) {
    if (!EqualsIgnoreCase(accessor.Name, name)) return std::nullopt;
    return accessor.Get(self);
}

template <class Owner, class M, class Kind, class Self>
void ReadField(const Schema::Field<Owner, M, Kind>& field, Self& self, ContentSource* storage, const Amf& data) {
    field.K.Read(self.*(field.Member), storage, data, field.Key, field.Name);
}
template <class Owner, class Self>
void ReadField(const Schema::Accessor<Owner>&, Self&, ContentSource*, const Amf&) {}

template <class Owner, class M, class Kind, class Self>
void DumpField(const Schema::Field<Owner, M, Kind>& field, const Self& self, nlohmann::json& out) {
    out[std::string(field.Name)] = field.K.Json(self.*(field.Member));
}
template <class Owner, class Self>
void DumpField(const Schema::Accessor<Owner>&, const Self&, nlohmann::json&) {}

}  // namespace Internal

template <class Self, class Base>
void ContentRow<Self, Base>::UpdateData(ContentSource* storage, const Amf& data) {
    Base::UpdateData(storage, data);
    this->Storage = storage;
    Self& self = static_cast<Self&>(*this);
    std::apply([&](const auto&... field) { (Internal::ReadField(field, self, storage, data), ...); }, Self::Fields());
}

template <class Self, class Base>
std::optional<ContentValue> ContentRow<Self, Base>::GetMember(std::string_view name) const {
    const Self& self = static_cast<const Self&>(*this);
    constexpr auto fields = Self::Fields();
    std::optional<ContentValue> found;
    std::apply([&](const auto&... field) { (void)((found = Internal::FieldByName(field, self, name)) || ...); }, fields);
    if (!found) {
        std::apply([&](const auto&... field) { (void)((found = Internal::PropertyByName(field, self, name)) || ...); },
                   fields);
    }
    if (!found) found = Base::GetMember(name);
    return found;
}

template <class Self, class Base>
nlohmann::json ContentRow<Self, Base>::ToJson() const {
    nlohmann::json out = Base::ToJson();
    const Self& self = static_cast<const Self&>(*this);
    std::apply([&](const auto&... field) { (Internal::DumpField(field, self, out), ...); }, Self::Fields());
    return out;
}

}  // namespace ORV::Data

namespace ORV::Data::Schema {

template <class U>
nlohmann::json UnionJson(const U& m) {
    nlohmann::json object = nlohmann::json::object();
    object["Type"] = static_cast<std::int32_t>(m.TagType());
    object["Choice"] = m.Choice();
    const ServerData::ContentEntity* record = m.Record();
    object["Record"] = record == nullptr ? nlohmann::json() : record->ToJson();
    return object;
}

template <class E>
nlohmann::json EnumKind<E>::Json(E m) const {
    return static_cast<std::int32_t>(m);
}

template <class Target>
nlohmann::json IdRefKind<Target>::Json(const IdRef<Target>& m) const {
    return m.Id;
}

template <class Target>
nlohmann::json IdListKind<Target>::Json(const IdList<Target>& m) const {
    return m.Ids;
}

template <class Target, auto CodeField, class Key>
nlohmann::json CodeRefKind<Target, CodeField, Key>::Json(const CodeRef<Target, CodeField, Key>& m) const {
    return m.Code;
}

template <class Record>
nlohmann::json NestedKind<Record>::Json(const std::shared_ptr<const Record>& m) const {
    return m ? m->ToJson() : nlohmann::json();
}

template <class Record>
nlohmann::json InlineKind<Record>::Json(const std::shared_ptr<const Record>& m) const {
    return m ? m->ToJson() : nlohmann::json();
}

template <class V>
nlohmann::json ValueListKind<V>::Json(const std::vector<V>& m) const {
    return m;
}

template <class Record>
nlohmann::json RecordListKind<Record>::Json(const std::vector<std::shared_ptr<const Record>>& m) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& record : m) list.push_back(record->ToJson());
    return list;
}

template <class K>
nlohmann::json MapKind<K>::Json(const ContentMap<K>& m) const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [entryKey, entryValue] : m) {
        if constexpr (std::is_same_v<K, std::string>) {
            object[entryKey] = entryValue;
        } else {
            object[std::to_string(entryKey)] = entryValue;
        }
    }
    return object;
}

template <class U>
nlohmann::json UnionKind<U>::Json(const U& m) const {
    return UnionJson(m);
}

template <class U>
nlohmann::json InlineUnionKind<U>::Json(const U& m) const {
    return UnionJson(m);
}

template <class Item, class U>
nlohmann::json UnionListKind<Item, U>::Json(const std::vector<std::shared_ptr<const Item>>& m) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : m) list.push_back(UnionJson((*item).*Union));
    return list;
}

}  // namespace ORV::Data::Schema
