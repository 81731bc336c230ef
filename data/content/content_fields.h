#pragma once
// The field kinds of content rows, as descriptors: (member name, content key, member, kind). A
// row type lists its descriptors in declaration order (content_row.h); the same list reads the
// file, answers GetMember by name and writes the dump. Every key is read on every update and an
// absent key gives its field's default, so a newer file replaces every value. Each kind's dump
// (Json) is defined in content_row_impl.h, beside the row machinery that calls it.
//
// Reading rules: integer, real, flag, text and code use the lenient getters of Amf; text turns
// every backslash-n pair into a line break, code does not. Enumerations are read by exact member
// name or by number. Nested records, lists, maps and unions are rebuilt on every update.
// Two shapes end a file's ingestion with ContentError: a repeated map key and an id list with
// keys.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/amf/amf.h"
#include "data/content/content_entity.h"
#include "data/content/content_enum.h"
#include "data/content/content_error.h"
#include "data/content/content_map.h"
#include "data/content/content_refs.h"
#include "data/content/content_union.h"
#include "data/content/content_value.h"

namespace ORV::Data::Schema {

// Every two-character sequence backslash-n replaced by a line break.
std::string ReplaceLineBreaks(std::string text);
// Epoch + seconds as UTC; the epoch itself for a value beyond the calendar.
Platform::DateTime DateFromSeconds(double seconds);
double SecondsOfDate(Platform::DateTime date);
// The child under the key, or an Undefined value when absent (reading never adds the key).
inline Amf Child(const Amf& data, std::string_view key) { return data[key]; }
// The elements a list is read from: the keyed part's values when it has any, else the dense part.
std::vector<Amf> ListElements(const Amf& value);
[[noreturn]] void ThrowDuplicateKey(std::string_view field, std::string_view key);
[[noreturn]] void ThrowKeyedIdList(std::string_view field);

template <class Owner, class M, class Kind>
struct Field {
    std::string_view Name;
    std::string_view Key;
    M Owner::*Member;
    Kind K;
};

struct IntKind {
    void Read(std::int32_t& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = data.Get(key, std::int32_t{0});
    }
    ContentValue Value(std::int32_t m, const ServerData::ContentEntity&) const { return m; }
    nlohmann::json Json(std::int32_t m) const;
};

struct RealKind {
    void Read(float& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = static_cast<float>(data.Get(key, 0.0));
    }
    ContentValue Value(float m, const ServerData::ContentEntity&) const { return m; }
    nlohmann::json Json(float m) const;
};

struct FlagKind {
    void Read(bool& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = data.Get(key, std::int32_t{0}) > 0;
    }
    ContentValue Value(bool m, const ServerData::ContentEntity&) const { return m; }
    nlohmann::json Json(bool m) const;
};

struct TextKind {
    void Read(std::string& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = ReplaceLineBreaks(data.Get(key, std::string()));
    }
    ContentValue Value(const std::string& m, const ServerData::ContentEntity&) const { return m; }
    nlohmann::json Json(const std::string& m) const;
};

struct CodeKind {
    void Read(std::string& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = data.Get(key, std::string());
    }
    ContentValue Value(const std::string& m, const ServerData::ContentEntity&) const { return m; }
    nlohmann::json Json(const std::string& m) const;
};

template <class E>
struct EnumKind {
    std::span<const EnumName> Names;
    E Default{};

    void Read(E& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        const auto value = data.ContainsKey(key) ? ParseContentEnum(data.Get(key, std::string()), Names) : std::nullopt;
        m = value ? static_cast<E>(*value) : Default;
    }
    ContentValue Value(E m, const ServerData::ContentEntity&) const { return EnumValue{static_cast<std::int32_t>(m)}; }
    nlohmann::json Json(E m) const;
};

struct DurationKind {
    void Read(Platform::TimeSpan& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = Platform::TimeSpan(static_cast<std::int64_t>(data.Get(key, std::int32_t{0})) * Platform::TimeSpan::TicksPerSecond);
    }
    ContentValue Value(Platform::TimeSpan m, const ServerData::ContentEntity&) const { return m; }
    nlohmann::json Json(Platform::TimeSpan m) const;
};

struct DateKind {
    void Read(Platform::DateTime& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = DateFromSeconds(data.Get(key, 0.0));
    }
    ContentValue Value(Platform::DateTime m, const ServerData::ContentEntity&) const { return m; }
    nlohmann::json Json(Platform::DateTime m) const;
};

// The raw id is the field; the accessor (Property) resolves the row.
template <class Target>
struct IdRefKind {
    std::string_view Property;

    void Read(IdRef<Target>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m.Id = data.Get(key, std::int32_t{0});
    }
    ContentValue Value(const IdRef<Target>& m, const ServerData::ContentEntity&) const { return m.Id; }
    ContentValue PropertyValue(const IdRef<Target>& m, const ServerData::ContentEntity& owner) const {
        return static_cast<const ServerData::ContentEntity*>(m.Get(owner, Property));
    }
    nlohmann::json Json(const IdRef<Target>& m) const;
};

template <class Target>
struct IdListKind {
    std::string_view Property;

    void Read(IdList<Target>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view name) const {
        m.Ids.clear();
        const Amf value = Child(data, key);
        if (value.IsEmpty()) return;
        if (value.AssocSize() > 0) ThrowKeyedIdList(name);
        for (const auto& item : value) m.Ids.push_back(item.Value.IntValue());
    }
    ContentValue Value(const IdList<Target>&, const ServerData::ContentEntity&) const { return ContainerValue{"id list"}; }
    ContentValue PropertyValue(const IdList<Target>&, const ServerData::ContentEntity&) const {
        return ContainerValue{"row list"};
    }
    nlohmann::json Json(const IdList<Target>& m) const;
};

template <class Target, auto CodeField, class Key>
struct CodeRefKind {
    std::string_view Property;

    void Read(CodeRef<Target, CodeField, Key>& m, ContentSource*, const Amf& data, std::string_view key,
              std::string_view) const {
        m.Code = data.Get(key, Key{});
    }
    ContentValue Value(const CodeRef<Target, CodeField, Key>& m, const ServerData::ContentEntity&) const {
        return m.Code;
    }
    ContentValue PropertyValue(const CodeRef<Target, CodeField, Key>& m, const ServerData::ContentEntity& owner) const {
        return static_cast<const ServerData::ContentEntity*>(m.Get(owner));
    }
    nlohmann::json Json(const CodeRef<Target, CodeField, Key>& m) const;
};

template <class Record>
std::shared_ptr<const Record> BuildRecord(ContentSource* storage, const Amf& value) {
    auto record = std::make_shared<Record>();
    record->UpdateData(storage, value);
    return record;
}

template <class Record>
struct NestedKind {
    void Read(std::shared_ptr<const Record>& m, ContentSource* storage, const Amf& data, std::string_view key,
              std::string_view) const {
        m = BuildRecord<Record>(storage, Child(data, key));
    }
    ContentValue Value(const std::shared_ptr<const Record>& m, const ServerData::ContentEntity&) const {
        return static_cast<const ServerData::ContentEntity*>(m.get());
    }
    nlohmann::json Json(const std::shared_ptr<const Record>& m) const;
};

// A record read from the owner's own object (the embedded intervals and cells).
template <class Record>
struct InlineKind {
    void Read(std::shared_ptr<const Record>& m, ContentSource* storage, const Amf& data, std::string_view,
              std::string_view) const {
        m = BuildRecord<Record>(storage, data);
    }
    ContentValue Value(const std::shared_ptr<const Record>& m, const ServerData::ContentEntity&) const {
        return static_cast<const ServerData::ContentEntity*>(m.get());
    }
    nlohmann::json Json(const std::shared_ptr<const Record>& m) const;
};

inline bool IsNullElement(const Amf& element) {
    return element.GetAmfType() == Amf::AmfType::Null || element.GetAmfType() == Amf::AmfType::Undefined;
}

// Integers (lenient) or strings (as they are).
template <class V>
struct ValueListKind {
    void Read(std::vector<V>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m.clear();
        for (const Amf& element : ListElements(Child(data, key))) {
            if (IsNullElement(element)) continue;
            if constexpr (std::is_same_v<V, std::string>) {
                m.push_back(element.StringValue());
            } else {
                m.push_back(element.IntValue());
            }
        }
    }
    ContentValue Value(const std::vector<V>&, const ServerData::ContentEntity&) const { return ContainerValue{"list"}; }
    nlohmann::json Json(const std::vector<V>& m) const;
};

template <class Record>
struct RecordListKind {
    void Read(std::vector<std::shared_ptr<const Record>>& m, ContentSource* storage, const Amf& data,
              std::string_view key, std::string_view) const {
        m.clear();
        for (const Amf& element : ListElements(Child(data, key))) {
            if (IsNullElement(element)) continue;
            m.push_back(BuildRecord<Record>(storage, element));
        }
    }
    ContentValue Value(const std::vector<std::shared_ptr<const Record>>&, const ServerData::ContentEntity&) const {
        return ContainerValue{"list"};
    }
    nlohmann::json Json(const std::vector<std::shared_ptr<const Record>>& m) const;
};

std::int32_t MapKeyToInt(std::string_view key);

// Text keys as they are, or integer keys (a key that is no integer reads as -2147483648).
template <class K>
struct MapKind {
    void Read(ContentMap<K>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view name) const {
        m.Clear();
        const Amf value = Child(data, key);
        if (value.IsEmpty()) return;
        for (const auto& [entryKey, entryValue] : value.Content()) {
            bool added = false;
            if constexpr (std::is_same_v<K, std::string>) {
                added = m.Add(entryKey, entryValue.IntValue());
            } else {
                added = m.Add(MapKeyToInt(entryKey), entryValue.IntValue());
            }
            if (!added) ThrowDuplicateKey(name, entryKey);
        }
    }
    ContentValue Value(const ContentMap<K>&, const ServerData::ContentEntity&) const { return ContainerValue{"map"}; }
    nlohmann::json Json(const ContentMap<K>& m) const;
};

// The tag number, the tag text and the held record's dump.
template <class U>
nlohmann::json UnionJson(const U& m);

template <class U>
struct UnionKind {
    std::string_view TagKey;
    std::array<std::string_view, U::Count> Tags;

    void Read(U& m, ContentSource* storage, const Amf& data, std::string_view key, std::string_view name) const {
        m.Read(storage, Child(data, key), TagKey, Tags, name);
    }
    ContentValue Value(const U& m, const ServerData::ContentEntity&) const { return m.Record(); }
    nlohmann::json Json(const U& m) const;
};

// A union whose tag and keys stand in the owner's own object (filters, sorts), not under a key.
template <class U>
struct InlineUnionKind {
    std::string_view TagKey;
    std::array<std::string_view, U::Count> Tags;

    void Read(U& m, ContentSource* storage, const Amf& data, std::string_view, std::string_view name) const {
        m.Read(storage, data, TagKey, Tags, name);
    }
    ContentValue Value(const U& m, const ServerData::ContentEntity&) const { return m.Record(); }
    nlohmann::json Json(const U& m) const;
};

// Items hold the storage and one union (`Union`), read from each list element itself.
template <class Item, class U>
struct UnionListKind {
    U Item::*Union;
    std::string_view TagKey;
    std::array<std::string_view, U::Count> Tags;

    void Read(std::vector<std::shared_ptr<const Item>>& m, ContentSource* storage, const Amf& data,
              std::string_view key, std::string_view name) const {
        m.clear();
        for (const Amf& element : ListElements(Child(data, key))) {
            if (IsNullElement(element)) continue;
            auto item = std::make_shared<Item>();
            item->Storage = storage;
            ((*item).*Union).Read(storage, element, TagKey, Tags, name);
            m.push_back(std::move(item));
        }
    }
    ContentValue Value(const std::vector<std::shared_ptr<const Item>>&, const ServerData::ContentEntity&) const {
        return ContainerValue{"list"};
    }
    nlohmann::json Json(const std::vector<std::shared_ptr<const Item>>& m) const;
};

// A hand-written accessor that GetMember finds after the fields.
template <class Owner>
struct Accessor {
    std::string_view Name;
    ContentValue (*Get)(const Owner&);
};

// Descriptor makers, one per kind.
template <class O>
constexpr auto Int(std::string_view name, std::string_view key, std::int32_t O::*m) {
    return Field<O, std::int32_t, IntKind>{name, key, m, {}};
}
template <class O>
constexpr auto Real(std::string_view name, std::string_view key, float O::*m) {
    return Field<O, float, RealKind>{name, key, m, {}};
}
template <class O>
constexpr auto Flag(std::string_view name, std::string_view key, bool O::*m) {
    return Field<O, bool, FlagKind>{name, key, m, {}};
}
template <class O>
constexpr auto Text(std::string_view name, std::string_view key, std::string O::*m) {
    return Field<O, std::string, TextKind>{name, key, m, {}};
}
template <class O>
constexpr auto Code(std::string_view name, std::string_view key, std::string O::*m) {
    return Field<O, std::string, CodeKind>{name, key, m, {}};
}
template <class O, class E>
constexpr auto Enum(std::string_view name, std::string_view key, E O::*m, std::span<const EnumName> names,
                    E defaultValue = E{}) {
    return Field<O, E, EnumKind<E>>{name, key, m, {names, defaultValue}};
}
template <class O>
constexpr auto Duration(std::string_view name, std::string_view key, Platform::TimeSpan O::*m) {
    return Field<O, Platform::TimeSpan, DurationKind>{name, key, m, {}};
}
template <class O>
constexpr auto Date(std::string_view name, std::string_view key, Platform::DateTime O::*m) {
    return Field<O, Platform::DateTime, DateKind>{name, key, m, {}};
}
template <class O, class T>
constexpr auto Ref(std::string_view name, std::string_view accessor, std::string_view key, IdRef<T> O::*m) {
    return Field<O, IdRef<T>, IdRefKind<T>>{name, key, m, {accessor}};
}
template <class O, class T>
constexpr auto Ids(std::string_view name, std::string_view accessor, std::string_view key, IdList<T> O::*m) {
    return Field<O, IdList<T>, IdListKind<T>>{name, key, m, {accessor}};
}
template <class O, class T, auto F, class K>
constexpr auto CodeRefTo(std::string_view name, std::string_view accessor, std::string_view key,
                         CodeRef<T, F, K> O::*m) {
    return Field<O, CodeRef<T, F, K>, CodeRefKind<T, F, K>>{name, key, m, {accessor}};
}
template <class O, class R>
constexpr auto Nested(std::string_view name, std::string_view key, std::shared_ptr<const R> O::*m) {
    return Field<O, std::shared_ptr<const R>, NestedKind<R>>{name, key, m, {}};
}
template <class O, class R>
constexpr auto Inline(std::string_view name, std::shared_ptr<const R> O::*m) {
    return Field<O, std::shared_ptr<const R>, InlineKind<R>>{name, {}, m, {}};
}
template <class O, class V>
constexpr auto Values(std::string_view name, std::string_view key, std::vector<V> O::*m) {
    return Field<O, std::vector<V>, ValueListKind<V>>{name, key, m, {}};
}
template <class O, class R>
constexpr auto Records(std::string_view name, std::string_view key, std::vector<std::shared_ptr<const R>> O::*m) {
    return Field<O, std::vector<std::shared_ptr<const R>>, RecordListKind<R>>{name, key, m, {}};
}
template <class O, class K>
constexpr auto Map(std::string_view name, std::string_view key, ContentMap<K> O::*m) {
    return Field<O, ContentMap<K>, MapKind<K>>{name, key, m, {}};
}
template <class O, class U>
constexpr auto Union(std::string_view name, std::string_view key, U O::*m, std::array<std::string_view, U::Count> tags,
                     std::string_view tagKey = "choice") {
    return Field<O, U, UnionKind<U>>{name, key, m, {tagKey, tags}};
}
template <class O, class Item, class U>
constexpr auto Unions(std::string_view name, std::string_view key, std::vector<std::shared_ptr<const Item>> O::*m,
                      U Item::*u, std::array<std::string_view, U::Count> tags, std::string_view tagKey = "choice") {
    return Field<O, std::vector<std::shared_ptr<const Item>>, UnionListKind<Item, U>>{name, key, m, {u, tagKey, tags}};
}

}  // namespace ORV::Data::Schema
