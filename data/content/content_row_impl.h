/*
 * Derives reading, lookup by name and dumping from the one list that Self::Fields() returns. The
 * three ContentRow methods expand that list with a fold and pass its entries to helpers in
 * Internal, where overloads tell a stored Schema::Field from a Schema::Accessor. Reading and
 * dumping run the base class first; lookup runs it last, so a row's own names hide those of its
 * base.
 */
#pragma once
// The definitions behind ContentRow (content_row.h). Only a row's own source file includes this,
// and names the row once at file scope with CB_CONTENT_ROW_INSTANCE(ServerData::Cards): the row's readers, lookup and dump are
// compiled there, with those of the records it holds. Every other file that includes the row's
// header sees declarations only and links to these.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "data/content/content_fields.h"
#include "data/content/content_row.h"

// Names ContentRow<Type> with its default Base only. The last line has no semicolon; the place of
// use supplies it.
#define CB_CONTENT_ROW_INSTANCE(Type)                                                                    \
    template void ORV::Data::ContentRow<Type>::UpdateData(ORV::Data::ContentSource*, const Amf&);         \
    template std::optional<ORV::Data::ContentValue> ORV::Data::ContentRow<Type>::GetMember(std::string_view) \
        const;                                                                                           \
    template void ORV::Data::ContentRow<Type>::DumpFields(ORV::Data::Schema::DumpObject&) const

namespace ORV::Data {

namespace Internal {

// Tests only that the member exists; PropertyByName then also needs PropertyValue on the same
// kind.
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
    // An accessor has no stored member, so it stays silent in the first pass and answers by its
    // name in PropertyByName.
    return std::nullopt;
}

template <class Owner, class M, class Kind, class Self>
std::optional<ContentValue> PropertyByName(const Schema::Field<Owner, M, Kind>& field, const Self& self,
                                           std::string_view name) {
    // Must be if constexpr: a kind without Property would not compile in the line below.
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
// Nothing to fill for an accessor; the empty overload lets the fold run over mixed lists.
template <class Owner, class Self>
void ReadField(const Schema::Accessor<Owner>&, Self&, ContentSource*, const Amf&) {}

template <class Owner, class M, class Kind, class Self>
void DumpField(const Schema::Field<Owner, M, Kind>& field, const Self& self, Schema::DumpObject& out) {
    field.K.Dump(out, field.Name, self.*(field.Member));
}
template <class Owner, class Self>
void DumpField(const Schema::Accessor<Owner>&, const Self&, Schema::DumpObject&) {}

}  // namespace Internal

template <class Self, class Base>
void ContentRow<Self, Base>::UpdateData(ContentSource* storage, const Amf& data) {
    Base::UpdateData(storage, data);
    this->Storage = storage;
    Self& self = static_cast<Self&>(*this);
    Self::Fields().Apply([&](const auto&... field) { (Internal::ReadField(field, self, storage, data), ...); });
}

template <class Self, class Base>
std::optional<ContentValue> ContentRow<Self, Base>::GetMember(std::string_view name) const {
    const Self& self = static_cast<const Self&>(*this);
    constexpr auto fields = Self::Fields();
    std::optional<ContentValue> found;
    // The fold over || stops at the first engaged optional, even one that holds std::monostate.
    // With fields A, B and C, a lookup of "b" tries A, keeps B's value and never compares C.
    fields.Apply([&](const auto&... field) { (void)((found = Internal::FieldByName(field, self, name)) || ...); });
    if (!found) {
        // A second pass, so that a field's Name beats a Property text anywhere in the list. If the
        // first field has the property "Reward" and the second is named "reward", the second one
        // answers.
        fields.Apply([&](const auto&... field) { (void)((found = Internal::PropertyByName(field, self, name)) || ...); });
    }
    if (!found) found = Base::GetMember(name);
    return found;
}

template <class Self, class Base>
void ContentRow<Self, Base>::DumpFields(Schema::DumpObject& out) const {
    Base::DumpFields(out);
    const Self& self = static_cast<const Self&>(*this);
    Self::Fields().Apply([&](const auto&... field) { (Internal::DumpField(field, self, out), ...); });
}

}  // namespace ORV::Data
