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
//           return MakeFields(Int("Id", "id", &Phrases::Id), Text("Code", "code", &Phrases::Code),
//                             Text("Title", "title", &Phrases::Title));
//       }
//   };
//
// The readers, the lookup and the dump are defined in content_row_impl.h, which only the row's own
// source file includes, naming the row once with CB_CONTENT_ROW_INSTANCE(Phrases); the records
// it holds are built there along with it. So a header that names rows (and every file that
// includes it) compiles none of that machinery.
//
// A row whose shared_ptr members start as empty records makes them in a constructor defined in
// that source file, not in default member initializers: std::make_shared<Record>() in the header
// would build the record's readers in every file that includes it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/amf/amf.h"
#include "data/content/content_entity.h"
#include "data/content/content_fields.h"

namespace ORV::Data {

// Letter case ignored, ASCII only (member names are ASCII).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// After a row's class in its header, for a row or record that its own source file names with
// CB_CONTENT_ROW_INSTANCE: files that read rows holding it link to those definitions instead of
// compiling them again.
#define CB_CONTENT_ROW_EXTERN(Type)                                                                        \
    extern template void ORV::Data::ContentRow<Type>::UpdateData(ORV::Data::ContentSource*, const Amf&);  \
    extern template std::optional<ORV::Data::ContentValue> ORV::Data::ContentRow<Type>::GetMember(        \
        std::string_view) const;                                                                         \
    extern template void ORV::Data::ContentRow<Type>::DumpFields(ORV::Data::Schema::DumpObject&) const

// A row type that orders its rows (cards, currencies: by id) says so with
// `static constexpr bool Comparable = true;`; only such rows may call the two CompareTo of
// ContentRow.
template <class T>
concept ComparableRow = requires {
    requires T::Comparable;
};

template <class Self, class Base = ServerData::ContentEntity>
class ContentRow : public Base {
public:
    // A new row or record read from the object.
    static std::shared_ptr<Self> Create(ContentSource* storage, const Amf& data) {
        auto row = std::make_shared<Self>();
        row->UpdateData(storage, data);
        return row;
    }

    void UpdateData(ContentSource* storage, const Amf& data) override;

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

    std::optional<ContentValue> GetMember(std::string_view name) const override;
    void DumpFields(Schema::DumpObject& out) const override;
};

}  // namespace ORV::Data
