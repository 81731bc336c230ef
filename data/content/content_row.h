#pragma once
// The template every content row and nested record is made from. A row type derives from
// ContentRow<Self>, declares its members, its short `Name` and a `Fields()` list of descriptors
// (content_fields.h) in declaration order; reading, updating in place, member lookup by name and
// the dump all come from that list:
//
//   class Phrases final : public ORV::Data::ContentRow<Phrases> {
//   public:
//       static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Phrases;
//       static constexpr std::string_view Name = "Phrases";
//       std::string Code;
//       static constexpr auto Fields() {
//           using namespace ORV::Data::Schema;
//           return std::tuple{Int("Id", "id", &Phrases::Id), Text("Code", "code", &Phrases::Code),
//                             Text("Title", "title", &Phrases::Title)};
//       }
//   };

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"
#include "data/content/content_entity.h"
#include "data/content/content_fields.h"

namespace ORV::Data {

// Letter case ignored, ASCII only (member names are ASCII).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A row type that orders its rows (cards, currencies: by id) says so with
// `static constexpr bool Comparable = true;`; only such rows may call the two CompareTo of
// ContentRow.
template <class T>
concept ComparableRow = requires {
    requires T::Comparable;
};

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

template <class Self, class Base = ServerData::ContentEntity>
class ContentRow : public Base {
public:
    // A new row or record read from the object.
    static std::shared_ptr<Self> Create(ContentSource* storage, const Amf& data) {
        auto row = std::make_shared<Self>();
        row->UpdateData(storage, data);
        return row;
    }

    void UpdateData(ContentSource* storage, const Amf& data) override {
        Base::UpdateData(storage, data);
        this->Storage = storage;
        Self& self = static_cast<Self&>(*this);
        std::apply([&](const auto&... field) { (Internal::ReadField(field, self, storage, data), ...); },
                   Self::Fields());
    }

    std::string_view TypeName() const override { return Self::Name; }

    // By Id ascending; a null other comes first (-1).
    int CompareTo(const Self* other) const {
        static_assert(ComparableRow<Self>, "the row type does not declare Comparable");
        if (other == nullptr) return -1;
        return this->Id < other->Id ? -1 : (this->Id > other->Id ? 1 : 0);
    }
    // Any row or record: -1 for one that is not a row of this type.
    int CompareTo(const ServerData::ContentEntity* other) const {
        return CompareTo(dynamic_cast<const Self*>(other));
    }

    std::optional<ContentValue> GetMember(std::string_view name) const override {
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

    nlohmann::json ToJson() const override {
        nlohmann::json out = Base::ToJson();
        const Self& self = static_cast<const Self&>(*this);
        std::apply([&](const auto&... field) { (Internal::DumpField(field, self, out), ...); }, Self::Fields());
        return out;
    }
};

}  // namespace ORV::Data
