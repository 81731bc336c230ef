/*
 * Gives each stored field type a small policy object, its kind, with the same three operations:
 * Read from an Amf object, Value for lookup by name, and Dump to a writer. A Field binds a kind to
 * a pointer to member, the maker functions deduce its types, and MakeFields packs the results into
 * a list whose Apply passes them to one callable. Kinds that hold records or unions pass the store
 * and a child object down to the new object, so reading recurses. Reading changes only the row,
 * never the descriptor, so one list can serve many rows.
 */
#pragma once
// The field kinds of content rows, as descriptors: (member name, content key, member, kind). A
// row type lists its descriptors in declaration order (content_row.h); the same list reads the
// file, answers GetMember by name and writes the dump. Every key is read on every update and an
// absent key gives its field's default, so a newer file replaces every value.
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
#include <utility>
#include <vector>

#include "core/amf/amf.h"
#include "data/content/content_entity.h"
#include "data/content/content_enum.h"
#include "data/content/content_dump.h"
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
// The inverse of DateFromSeconds. A date that fell back to the epoch therefore dumps as 0.
double SecondsOfDate(Platform::DateTime date);
// The child under the key, or an Undefined value when absent (reading never adds the key).
inline Amf Child(const Amf& data, std::string_view key) { return data[key]; }
// The elements a list is read from: the keyed part's values when it has any, else the dense part.
std::vector<Amf> ListElements(const Amf& value);
// The field argument is the name handed to Read, and it goes into the message. Keeping the throw
// outside the templates spares each instantiation the building of that text.
[[noreturn]] void ThrowDuplicateKey(std::string_view field, std::string_view key);
[[noreturn]] void ThrowKeyedIdList(std::string_view field);

// An aggregate whose member order is the order of the braces in the makers below. Settings that
// differ by field, such as name tables or tags, live in the kind.
template <class Owner, class M, class Kind>
struct Field {
    std::string_view Name;
    std::string_view Key;
    M Owner::*Member;
    Kind K;
};

// The plainest kind. The fallback given to Get is what an absent key leaves behind, so no value
// from an earlier update survives.
struct IntKind {
    void Read(std::int32_t& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = data.Get(key, std::int32_t{0});
    }
    ContentValue Value(std::int32_t m, const ServerData::ContentEntity&) const { return m; }
    void Dump(DumpObject& out, std::string_view name, std::int32_t m) const { out.Int(name, m); }
};

struct RealKind {
    void Read(float& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // Read as a double and then narrowed, so the member and its dump have float precision.
        m = static_cast<float>(data.Get(key, 0.0));
    }
    ContentValue Value(float m, const ServerData::ContentEntity&) const { return m; }
    void Dump(DumpObject& out, std::string_view name, float m) const {
        // JSON has no notation for NaN or infinity, so such a value is written as null.
        if (std::isfinite(m)) {
            out.Real(name, m);
        } else {
            out.Null(name);
        }
    }
};

struct FlagKind {
    void Read(bool& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // Read as an integer, where only values above zero count as set: 1 is true, 0 and -1 are
        // false.
        m = data.Get(key, std::int32_t{0}) > 0;
    }
    ContentValue Value(bool m, const ServerData::ContentEntity&) const { return m; }
    void Dump(DumpObject& out, std::string_view name, bool m) const { out.Bool(name, m); }
};

struct TextKind {
    void Read(std::string& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // The conversion happens on reading, so lookups and dumps show real line breaks and not
        // the pairs in the content.
        m = ReplaceLineBreaks(data.Get(key, std::string()));
    }
    ContentValue Value(const std::string& m, const ServerData::ContentEntity&) const { return m; }
    void Dump(DumpObject& out, std::string_view name, const std::string& m) const { out.Text(name, m); }
};

// Keeps the text exactly as read. CodeRefKind reads its code the same way, so a reference and the
// code it names hold equal text.
struct CodeKind {
    void Read(std::string& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = data.Get(key, std::string());
    }
    ContentValue Value(const std::string& m, const ServerData::ContentEntity&) const { return m; }
    void Dump(DumpObject& out, std::string_view name, const std::string& m) const { out.Text(name, m); }
};

template <class E>
struct EnumKind {
    // A view, not a copy: the name table must outlive the descriptor, as the static tables of
    // CB_CONTENT_ENUM do.
    std::span<const EnumName> Names;
    E Default{};

    void Read(E& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // An absent key and unreadable text both end as the default. With members None = 0 and
        // first = 1, "first" gives 1 and "First" gives the default, but "7" gives 7: a number is
        // kept even when no member has it.
        const auto value = data.ContainsKey(key) ? ParseContentEnum(data.Get(key, std::string()), Names) : std::nullopt;
        m = value ? static_cast<E>(*value) : Default;
    }
    // Wrapped, so a lookup can tell an enumeration from a plain integer.
    ContentValue Value(E m, const ServerData::ContentEntity&) const { return EnumValue{static_cast<std::int32_t>(m)}; }
    void Dump(DumpObject& out, std::string_view name, E m) const { out.Int(name, static_cast<std::int32_t>(m)); }
};

struct DurationKind {
    void Read(Platform::TimeSpan& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // Whole seconds, widened to 64 bits before the multiplication so that the product isn't
        // computed in 32 bits.
        m = Platform::TimeSpan(static_cast<std::int64_t>(data.Get(key, std::int32_t{0})) * Platform::TimeSpan::TicksPerSecond);
    }
    ContentValue Value(Platform::TimeSpan m, const ServerData::ContentEntity&) const { return m; }
    void Dump(DumpObject& out, std::string_view name, Platform::TimeSpan m) const { out.Real(name, m.TotalSeconds()); }
};

struct DateKind {
    void Read(Platform::DateTime& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // An absent key gives 0 seconds, which is the epoch.
        m = DateFromSeconds(data.Get(key, 0.0));
    }
    ContentValue Value(Platform::DateTime m, const ServerData::ContentEntity&) const { return m; }
    void Dump(DumpObject& out, std::string_view name, Platform::DateTime m) const { out.Real(name, SecondsOfDate(m)); }
};

// The raw id is the field; the accessor (Property) resolves the row.
template <class Target>
struct IdRefKind {
    // The second name of the field: the field's own name answers with the id, this one with the
    // row.
    std::string_view Property;

    void Read(IdRef<Target>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // Stores the number without looking for the row, so the target doesn't have to exist yet
        // when this row is read.
        m.Id = data.Get(key, std::int32_t{0});
    }
    ContentValue Value(const IdRef<Target>& m, const ServerData::ContentEntity&) const { return m.Id; }
    ContentValue PropertyValue(const IdRef<Target>& m, const ServerData::ContentEntity& owner) const {
        // The cast to the base pointer selects the row form of ContentValue, and needs Target to
        // be a complete type derived from ContentEntity wherever this is instantiated.
        return static_cast<const ServerData::ContentEntity*>(m.Get(owner, Property));
    }
    void Dump(DumpObject& out, std::string_view name, const IdRef<Target>& m) const { out.Int(name, m.Id); }
};

template <class Target>
struct IdListKind {
    std::string_view Property;

    void Read(IdList<Target>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view name) const {
        // Cleared before the early return, so an absent or empty list also removes the old ids.
        m.Ids.clear();
        const Amf value = Child(data, key);
        if (value.IsEmpty()) return;
        // ListElements would accept the keyed values; here keys are an error, so the list is
        // walked directly.
        if (value.AssocSize() > 0) ThrowKeyedIdList(name);
        // Null elements aren't skipped, unlike in ValueListKind, so each id keeps its position
        // from the content.
        for (const auto& item : value) m.Ids.push_back(item.Value.IntValue());
    }
    // A lookup learns only that the field is a container and of what sort; the label carries no
    // elements.
    ContentValue Value(const IdList<Target>&, const ServerData::ContentEntity&) const { return ContainerValue{"id list"}; }
    ContentValue PropertyValue(const IdList<Target>&, const ServerData::ContentEntity&) const {
        return ContainerValue{"row list"};
    }
    void Dump(DumpObject& out, std::string_view name, const IdList<Target>& m) const { out.Ints(name, m.Ids); }
};

template <class Target, auto CodeField, class Key>
struct CodeRefKind {
    std::string_view Property;

    void Read(CodeRef<Target, CodeField, Key>& m, ContentSource*, const Amf& data, std::string_view key,
              std::string_view) const {
        // The fallback is an empty code for text keys and 0 for integer keys.
        m.Code = data.Get(key, Key{});
    }
    ContentValue Value(const CodeRef<Target, CodeField, Key>& m, const ServerData::ContentEntity&) const {
        return m.Code;
    }
    ContentValue PropertyValue(const CodeRef<Target, CodeField, Key>& m, const ServerData::ContentEntity& owner) const {
        return static_cast<const ServerData::ContentEntity*>(m.Get(owner));
    }
    void Dump(DumpObject& out, std::string_view name, const CodeRef<Target, CodeField, Key>& m) const {
        // Decided at compile time, because the call for the other key type wouldn't compile.
        if constexpr (std::is_same_v<Key, std::string>) {
            out.Text(name, m.Code);
        } else {
            out.Int(name, m.Code);
        }
    }
};

template <class Record>
std::shared_ptr<const Record> BuildRecord(ContentSource* storage, const Amf& value) {
    // Filled while still mutable, then handed out as const. A fresh record is made on each call,
    // so whoever still holds the previous one keeps it unchanged.
    auto record = std::make_shared<Record>();
    record->UpdateData(storage, value);
    return record;
}

template <class Record>
struct NestedKind {
    void Read(std::shared_ptr<const Record>& m, ContentSource* storage, const Amf& data, std::string_view key,
              std::string_view) const {
        // An absent key gives an Undefined child, and a record is built from it all the same, so
        // the pointer isn't null once the field has been read. It is null only before the first
        // read.
        m = BuildRecord<Record>(storage, Child(data, key));
    }
    ContentValue Value(const std::shared_ptr<const Record>& m, const ServerData::ContentEntity&) const {
        return static_cast<const ServerData::ContentEntity*>(m.get());
    }
    void Dump(DumpObject& out, std::string_view name, const std::shared_ptr<const Record>& m) const {
        out.Record(name, m.get());
    }
};

// A record read from the owner's own object (the embedded intervals and cells).
template <class Record>
struct InlineKind {
    void Read(std::shared_ptr<const Record>& m, ContentSource* storage, const Amf& data, std::string_view,
              std::string_view) const {
        // The key is ignored: the record picks its own keys out of the owner's object, beside the
        // owner's fields.
        m = BuildRecord<Record>(storage, data);
    }
    ContentValue Value(const std::shared_ptr<const Record>& m, const ServerData::ContentEntity&) const {
        return static_cast<const ServerData::ContentEntity*>(m.get());
    }
    void Dump(DumpObject& out, std::string_view name, const std::shared_ptr<const Record>& m) const {
        // The dump puts the record under the member's name, so it is nested there although the
        // content holds it flat.
        out.Record(name, m.get());
    }
};

// Tells a missing element from an empty one: 0 and an empty string are values and stay in a list.
inline bool IsNullElement(const Amf& element) {
    return element.GetAmfType() == Amf::AmfType::Null || element.GetAmfType() == Amf::AmfType::Undefined;
}

// Integers (lenient) or strings (as they are).
template <class V>
struct ValueListKind {
    void Read(std::vector<V>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m.clear();
        // ListElements returns its own vector, which the loop keeps alive after the temporary
        // child is gone.
        for (const Amf& element : ListElements(Child(data, key))) {
            // Skipped elements leave no gap: 4, null, 6 is read as 4, 6.
            if (IsNullElement(element)) continue;
            if constexpr (std::is_same_v<V, std::string>) {
                m.push_back(element.StringValue());
            } else {
                m.push_back(element.IntValue());
            }
        }
    }
    ContentValue Value(const std::vector<V>&, const ServerData::ContentEntity&) const { return ContainerValue{"list"}; }
    void Dump(DumpObject& out, std::string_view name, const std::vector<V>& m) const {
        if constexpr (std::is_same_v<V, std::string>) {
            out.Texts(name, m);
        } else {
            out.Ints(name, m);
        }
    }
};

template <class Record>
struct RecordListKind {
    void Read(std::vector<std::shared_ptr<const Record>>& m, ContentSource* storage, const Amf& data,
              std::string_view key, std::string_view) const {
        m.clear();
        for (const Amf& element : ListElements(Child(data, key))) {
            // Without this test a null element would become a record of default values.
            if (IsNullElement(element)) continue;
            m.push_back(BuildRecord<Record>(storage, element));
        }
    }
    ContentValue Value(const std::vector<std::shared_ptr<const Record>>&, const ServerData::ContentEntity&) const {
        return ContainerValue{"list"};
    }
    void Dump(DumpObject& out, std::string_view name, const std::vector<std::shared_ptr<const Record>>& m) const {
        DumpList list = out.List(name);
        for (const auto& record : m) list.Record(record.get());
    }
};

// A key counts as an integer only when all of it is one; MapKind relies on this for its integer
// maps.
std::int32_t MapKeyToInt(std::string_view key);

// Text keys as they are, or integer keys (a key that is no integer reads as -2147483648).
template <class K>
struct MapKind {
    void Read(ContentMap<K>& m, ContentSource*, const Amf& data, std::string_view key, std::string_view name) const {
        m.Clear();
        const Amf value = Child(data, key);
        // An absent key ends here, after the clearing, and so leaves an empty map.
        if (value.IsEmpty()) return;
        for (const auto& [entryKey, entryValue] : value.Content()) {
            bool added = false;
            if constexpr (std::is_same_v<K, std::string>) {
                added = m.Add(entryKey, entryValue.IntValue());
            } else {
                // Different texts can give the same number: "7" and "07" both give 7, and any two
                // keys that are no integers both give the fallback. The second one then counts as
                // repeated.
                added = m.Add(MapKeyToInt(entryKey), entryValue.IntValue());
            }
            // Add reports false for a key already present. The message shows the key as written in
            // the content, not the number made from it.
            if (!added) ThrowDuplicateKey(name, entryKey);
        }
    }
    ContentValue Value(const ContentMap<K>&, const ServerData::ContentEntity&) const { return ContainerValue{"map"}; }
    void Dump(DumpObject& out, std::string_view name, const ContentMap<K>& m) const {
        DumpObject object = out.Object(name);
        for (const auto& [entryKey, entryValue] : m) {
            if constexpr (std::is_same_v<K, std::string>) {
                object.Int(entryKey, entryValue);
            } else {
                // JSON member names are text, so integer keys are converted.
                object.Int(std::to_string(entryKey), entryValue);
            }
        }
    }
};

// The tag number, the tag text and the held record's dump.
template <class U>
void DumpUnion(DumpObject& object, const U& m) {
    object.Int("Type", static_cast<std::int32_t>(m.TagType()));
    object.Text("Choice", m.Choice());
    // A null record is written as JSON null.
    object.Record("Record", m.Record());
}

template <class U>
struct UnionKind {
    std::string_view TagKey;
    // Sized by the union's own count, so a tag list longer than that doesn't compile.
    std::array<std::string_view, U::Count> Tags;

    void Read(U& m, ContentSource* storage, const Amf& data, std::string_view key, std::string_view name) const {
        // The union reads itself from the child object; this kind only supplies the tag key, the
        // tags and the name.
        m.Read(storage, Child(data, key), TagKey, Tags, name);
    }
    // A lookup gives the held record alone, without its tag.
    ContentValue Value(const U& m, const ServerData::ContentEntity&) const { return m.Record(); }
    void Dump(DumpObject& out, std::string_view name, const U& m) const {
        DumpObject object = out.Object(name);
        DumpUnion(object, m);
    }
};

// A union whose tag and keys stand in the owner's own object (filters, sorts), not under a key.
template <class U>
struct InlineUnionKind {
    std::string_view TagKey;
    std::array<std::string_view, U::Count> Tags;

    void Read(U& m, ContentSource* storage, const Amf& data, std::string_view, std::string_view name) const {
        // Passes the owner's whole object and ignores the key; otherwise it works as UnionKind
        // does.
        m.Read(storage, data, TagKey, Tags, name);
    }
    ContentValue Value(const U& m, const ServerData::ContentEntity&) const { return m.Record(); }
    void Dump(DumpObject& out, std::string_view name, const U& m) const {
        // Nested under the member's name, so the dump has the same form as that of a keyed union.
        DumpObject object = out.Object(name);
        DumpUnion(object, m);
    }
};

// Items hold the storage and one union (`Union`), read from each list element itself.
template <class Item, class U>
struct UnionListKind {
    // Says which member of the item is the union, so item types need not agree on its name.
    U Item::*Union;
    std::string_view TagKey;
    std::array<std::string_view, U::Count> Tags;

    void Read(std::vector<std::shared_ptr<const Item>>& m, ContentSource* storage, const Amf& data,
              std::string_view key, std::string_view name) const {
        m.clear();
        for (const Amf& element : ListElements(Child(data, key))) {
            if (IsNullElement(element)) continue;
            auto item = std::make_shared<Item>();
            // No UpdateData runs for an item, so its store is set here by hand.
            item->Storage = storage;
            ((*item).*Union).Read(storage, element, TagKey, Tags, name);
            // The item turns const as it enters the list, so it must be complete by now.
            m.push_back(std::move(item));
        }
    }
    ContentValue Value(const std::vector<std::shared_ptr<const Item>>&, const ServerData::ContentEntity&) const {
        return ContainerValue{"list"};
    }
    void Dump(DumpObject& out, std::string_view name, const std::vector<std::shared_ptr<const Item>>& m) const {
        DumpList list = out.List(name);
        for (const auto& item : m) {
            // Each object is filled before the next is added, because a further append may move
            // the list's elements.
            DumpObject object = list.Object();
            DumpUnion(object, (*item).*Union);
        }
    }
};

// A hand-written accessor that GetMember finds after the fields.
template <class Owner>
struct Accessor {
    std::string_view Name;
    // A plain function pointer, which a lambda without captures converts to; it needs no
    // allocation and can stand in a constant table.
    ContentValue (*Get)(const Owner&);
};

// The descriptors of one row type in declaration order, as Fields() returns them; Apply hands
// them all to one callable. A flat list rather than a std::tuple: deducing a std::tuple of many
// descriptors costs every file that includes a row header much compile time and memory.
template <std::size_t I, class F>
struct FieldSlot {
    // The index makes each slot a distinct type. Two integer fields of one row have the same
    // descriptor type, and a class can't inherit the same base twice.
    F Value;
};
// Declared only; the specialization below unpacks the indices and the descriptor types side by
// side.
template <class Indices, class... F>
struct FieldListOf;
template <std::size_t... I, class... F>
struct FieldListOf<std::index_sequence<I...>, F...> : FieldSlot<I, F>... {
    template <class Fn>
    constexpr decltype(auto) Apply(Fn&& fn) const {
        // The cast picks each slot by its index, so the callable gets the descriptors as separate
        // const arguments in declaration order, and its result is passed back as it is.
        return fn(static_cast<const FieldSlot<I, F>&>(*this).Value...);
    }
};
// Numbers the descriptors from 0, so the caller names only their types.
template <class... F>
using FieldList = FieldListOf<std::index_sequence_for<F...>, F...>;

template <class... F>
constexpr FieldList<F...> MakeFields(F... fields) {
    // The outer braces initialise the list and each inner pair one base slot, which aggregate
    // initialisation takes in base order.
    return {{fields}...};
}

// Descriptor makers, one per kind.
template <class O>
constexpr auto Int(std::string_view name, std::string_view key, std::int32_t O::*m) {
    // The owner is deduced from the pointer to member, and a member of another type doesn't
    // compile. The empty braces are the kind, which has no settings.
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
    // Text and Code take the same member type, so the choice of maker alone decides whether line
    // breaks are converted.
    return Field<O, std::string, CodeKind>{name, key, m, {}};
}
template <class O, class E>
constexpr auto Enum(std::string_view name, std::string_view key, E O::*m, std::span<const EnumName> names,
                    E defaultValue = E{}) {
    // Unless one is given, the default is the value 0, whether or not the enumeration has a member
    // for it.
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
    // The accessor goes into the kind, while name and key go into the field. All three parameters
    // are string views, so swapped arguments still compile.
    return Field<O, IdRef<T>, IdRefKind<T>>{name, key, m, {accessor}};
}
template <class O, class T>
constexpr auto Ids(std::string_view name, std::string_view accessor, std::string_view key, IdList<T> O::*m) {
    // The accessor names the row list and the first name the id list; a lookup answers both with a
    // label only.
    return Field<O, IdList<T>, IdListKind<T>>{name, key, m, {accessor}};
}
template <class O, class T, auto F, class K>
constexpr auto CodeRefTo(std::string_view name, std::string_view accessor, std::string_view key,
                         CodeRef<T, F, K> O::*m) {
    // The target, its code field and the key type all come from the member's type, so the call
    // repeats none of them.
    return Field<O, CodeRef<T, F, K>, CodeRefKind<T, F, K>>{name, key, m, {accessor}};
}
template <class O, class R>
constexpr auto Nested(std::string_view name, std::string_view key, std::shared_ptr<const R> O::*m) {
    return Field<O, std::shared_ptr<const R>, NestedKind<R>>{name, key, m, {}};
}
template <class O, class R>
constexpr auto Inline(std::string_view name, std::shared_ptr<const R> O::*m) {
    // Takes no key and stores an empty one, which InlineKind never looks at.
    return Field<O, std::shared_ptr<const R>, InlineKind<R>>{name, {}, m, {}};
}
template <class O, class V>
constexpr auto Values(std::string_view name, std::string_view key, std::vector<V> O::*m) {
    // The element type follows the member: a vector of strings keeps text, otherwise the elements
    // are read as integers.
    return Field<O, std::vector<V>, ValueListKind<V>>{name, key, m, {}};
}
template <class O, class R>
constexpr auto Records(std::string_view name, std::string_view key, std::vector<std::shared_ptr<const R>> O::*m) {
    return Field<O, std::vector<std::shared_ptr<const R>>, RecordListKind<R>>{name, key, m, {}};
}
template <class O, class K>
constexpr auto Map(std::string_view name, std::string_view key, ContentMap<K> O::*m) {
    // The key type also follows the member, and with it whether keys are parsed as numbers.
    return Field<O, ContentMap<K>, MapKind<K>>{name, key, m, {}};
}
template <class O, class U>
constexpr auto Union(std::string_view name, std::string_view key, U O::*m, std::array<std::string_view, U::Count> tags,
                     std::string_view tagKey = "choice") {
    // The union type is deduced from the member alone, so the tags can be written as a braced
    // list. The tag key stands last in the parameters but first in the kind.
    return Field<O, U, UnionKind<U>>{name, key, m, {tagKey, tags}};
}
template <class O, class Item, class U>
constexpr auto Unions(std::string_view name, std::string_view key, std::vector<std::shared_ptr<const Item>> O::*m,
                      U Item::*u, std::array<std::string_view, U::Count> tags, std::string_view tagKey = "choice") {
    // The last braces follow the member order of UnionListKind: the union's member pointer, the
    // tag key, then the tags.
    return Field<O, std::vector<std::shared_ptr<const Item>>, UnionListKind<Item, U>>{name, key, m, {u, tagKey, tags}};
}

}  // namespace ORV::Data::Schema
