#pragma once
// Helpers for the battle records' tagged unions. A union is declared once as a list
// X(Member, value, "tag", Record); the adapters below turn that list into the enumeration, the
// union type's record list and the tag table, so the three can never disagree.
//
//   #define CB_SORTS(X) X(None, 0, "None", NoneTargetSort) X(Near, 1, "Near", NearTargetSort)
//   enum class TargetSortE : std::int32_t { CB_SORTS(CB_UNION_MEMBER) };
//   ORV::Data::ContentUnion<TargetSortE CB_SORTS(CB_UNION_RECORD)> Data;
//   ... Union("Data", "key", &Owner::Data, {CB_SORTS(CB_UNION_TAG)})

#include <array>
#include <string_view>

#include "core/amf/amf.h"
#include "data/content/content_fields.h"
#include "data/content/content_keys.h"

#define CB_UNION_MEMBER(member, value, tag, record) member = value,
#define CB_UNION_RECORD(member, value, tag, record) , record
#define CB_UNION_TAG(member, value, tag, record) std::string_view(tag),
#define CB_UNION_NAME(member, value, tag, record) ::ORV::Data::EnumName{#member, value},

namespace ORV::Data::Schema {

template <class U>
void MarkKind(const InlineUnionKind<U>& kind, std::string_view, const Amf& object, KeyCheck& check, KeyUse& used) {
    MarkUnionKeys<U>(object, kind.TagKey, kind.Tags, check, used);
}

template <class O, class U>
constexpr auto InlineUnion(std::string_view name, U O::*m, std::array<std::string_view, U::Count> tags,
                           std::string_view tagKey = "choice") {
    return Field<O, U, InlineUnionKind<U>>{name, {}, m, {tagKey, tags}};
}

}  // namespace ORV::Data::Schema
