#pragma once
// Which keys of a content object its row type reads, walked from the same field descriptors that
// read it (content_row.h): a key that no field reads is collected with its path, so the content
// compiler can refuse a misspelt key ("Hp" for "hp") that the store would silently skip, leaving
// the field at its default. The store itself keeps reading leniently.
//
// Nested records, record lists and unions are walked into; a kind this header does not know
// marks its key as read and is not walked into. A row whose UpdateData reads more than its
// fields declares `static void MarkOwnKeys(const Amf&, KeyCheck&, KeyUse&)`.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/amf/amf.h"
#include "data/content/content_fields.h"
#include "data/content/content_union.h"

namespace ORV::Data::Schema {

// The keys of one object that some field read.
using KeyUse = std::set<std::string, std::less<>>;

// Where the walk is, and every unknown key met so far as ".levels[0].Hp".
class KeyCheck {
public:
    std::vector<std::string> Unknown;

    void EnterKey(std::string_view key) { _parts.push_back("." + std::string(key)); }
    void EnterIndex(std::size_t index) { _parts.push_back("[" + std::to_string(index) + "]"); }
    void Leave() { _parts.pop_back(); }
    void NoteUnknown(std::string_view key) {
        std::string path;
        for (const auto& part : _parts) path += part;
        Unknown.push_back(path + "." + std::string(key));
    }

private:
    std::vector<std::string> _parts;
};

template <class Row>
void CheckKeys(const Amf& object, KeyCheck& check);
template <class Row>
void MarkKeys(const Amf& object, KeyCheck& check, KeyUse& used);

namespace Internal {

template <class Row>
concept MarksOwnKeys = requires(const Amf& object, KeyCheck& check, KeyUse& used) {
    Row::MarkOwnKeys(object, check, used);
};

template <class U>
struct UnionRecords;
template <class Kind, class... Records>
struct UnionRecords<ContentUnion<Kind, Records...>> {
    using Types = std::tuple<Records...>;
};

template <class U, std::size_t I = 0>
void MarkUnionRecord(std::size_t index, const Amf& object, KeyCheck& check, KeyUse& used) {
    if constexpr (I < U::Count) {
        if (index == I) {
            MarkKeys<std::tuple_element_t<I, typename UnionRecords<U>::Types>>(object, check, used);
            return;
        }
        MarkUnionRecord<U, I + 1>(index, object, check, used);
    }
}

}  // namespace Internal

// A union's tag and the keys of the record its tag names, in the object itself; an unknown tag
// reads no record, so its keys stay unknown.
template <class U, std::size_t N>
void MarkUnionKeys(const Amf& object, std::string_view tagKey, const std::array<std::string_view, N>& tags,
                   KeyCheck& check, KeyUse& used) {
    if (!object.IsArray() || !object.ContainsKey(tagKey)) return;
    used.emplace(tagKey);
    const std::string tag = object.GetString(tagKey);
    for (std::size_t i = 0; i < N; ++i) {
        if (tags[i] == tag) Internal::MarkUnionRecord<U>(i, object, check, used);
    }
}

template <class U, std::size_t N>
void CheckUnionKeys(const Amf& object, std::string_view tagKey, const std::array<std::string_view, N>& tags,
                    KeyCheck& check) {
    if (!object.IsArray()) return;
    KeyUse used;
    MarkUnionKeys<U>(object, tagKey, tags, check, used);
    for (const auto& [key, value] : object.Content()) {
        if (!used.contains(key)) check.NoteUnknown(key);
    }
}

// The field kinds: a plain value only marks its key.
template <class Kind>
void MarkKind(const Kind&, std::string_view key, const Amf&, KeyCheck&, KeyUse& used) {
    if (!key.empty()) used.emplace(key);
}

template <class R>
void MarkKind(const NestedKind<R>&, std::string_view key, const Amf& object, KeyCheck& check, KeyUse& used) {
    used.emplace(key);
    check.EnterKey(key);
    CheckKeys<R>(Child(object, key), check);
    check.Leave();
}

template <class R>
void MarkKind(const InlineKind<R>&, std::string_view, const Amf& object, KeyCheck& check, KeyUse& used) {
    MarkKeys<R>(object, check, used);
}

template <class R>
void MarkKind(const RecordListKind<R>&, std::string_view key, const Amf& object, KeyCheck& check, KeyUse& used) {
    used.emplace(key);
    check.EnterKey(key);
    std::size_t index = 0;
    for (const Amf& element : ListElements(Child(object, key))) {
        check.EnterIndex(index++);
        CheckKeys<R>(element, check);
        check.Leave();
    }
    check.Leave();
}

template <class U>
void MarkKind(const UnionKind<U>& kind, std::string_view key, const Amf& object, KeyCheck& check, KeyUse& used) {
    used.emplace(key);
    check.EnterKey(key);
    CheckUnionKeys<U>(Child(object, key), kind.TagKey, kind.Tags, check);
    check.Leave();
}

template <class Item, class U>
void MarkKind(const UnionListKind<Item, U>& kind, std::string_view key, const Amf& object, KeyCheck& check,
              KeyUse& used) {
    used.emplace(key);
    check.EnterKey(key);
    std::size_t index = 0;
    for (const Amf& element : ListElements(Child(object, key))) {
        check.EnterIndex(index++);
        CheckUnionKeys<U>(element, kind.TagKey, kind.Tags, check);
        check.Leave();
    }
    check.Leave();
}

namespace Internal {

template <class Owner, class M, class Kind>
void MarkField(const Field<Owner, M, Kind>& field, const Amf& object, KeyCheck& check, KeyUse& used) {
    MarkKind(field.K, field.Key, object, check, used);
}
template <class Field>
void MarkField(const Field&, const Amf&, KeyCheck&, KeyUse&) {}

}  // namespace Internal

// Marks the keys the row type's fields read from the object, walking into what they hold.
template <class Row>
void MarkKeys(const Amf& object, KeyCheck& check, KeyUse& used) {
    if (!object.IsArray()) return;
    Row::Fields().Apply([&](const auto&... field) { (Internal::MarkField(field, object, check, used), ...); });
    if constexpr (Internal::MarksOwnKeys<Row>) Row::MarkOwnKeys(object, check, used);
}

// Notes every key of the object (and of what it holds) that the row type does not read.
template <class Row>
void CheckKeys(const Amf& object, KeyCheck& check) {
    if (!object.IsArray()) return;
    KeyUse used;
    MarkKeys<Row>(object, check, used);
    for (const auto& [key, value] : object.Content()) {
        if (!used.contains(key)) check.NoteUnknown(key);
    }
}

}  // namespace ORV::Data::Schema
