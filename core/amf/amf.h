#pragma once
// The dynamic value in which the client holds every event-server message and content file: a
// type tag and a payload, where an Array has both an ordered dense part and an insertion-ordered
// keyed part, as in AMF3. The server session, the command writer, the content store and the
// built-in phrases read it through the lenient getters below, which convert what they find and
// fall back to a default. The codec (amf_codec.cpp) turns values into AMF3 bytes and back.
//
// An `Amf` is a shared handle: copying it shares the value, as the parents, indexers and the
// enumeration hand out the children themselves, so a change made through a child is a change of
// the tree that holds it. Const operations never change a value; only the non-const indexers and
// mutators do (reading an absent key through the non-const indexer creates an Undefined child).
// A value is not synchronised: one thread at a time builds, changes or reads it.
//
// The handle is one word. A scalar without a double or text payload (Undefined, Null, the
// booleans, Integer) that no other handle shares sits in the word itself; the first copy moves
// it into a shared node, so that sharing works as for every other value. A decoded tree of
// integers thus takes 8 bytes per element.

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/amf/internal/part_allocator.h"
#include "core/amf/mix_array.h"
#include "core/amf/ordered_dictionary.h"

namespace AmfData::Internal {
class AmfDecoder;
class AmfEncoder;
class NodeArena;
}  // namespace AmfData::Internal

class Amf {
public:
    // The AMF3 markers; a value decoded from an unsupported marker keeps it (up to 255) as its tag.
    enum class AmfType : std::int32_t {
        Undefined = 0,
        Null = 1,
        False = 2,
        True = 3,
        Integer = 4,
        Double = 5,
        String = 6,
        XmlDoc = 7,
        Date = 8,
        Array = 9,
        Object = 10,
        Xml = 11,
        ByteArray = 12,
    };

    using KeyedPart =
        AmfData::OrderedDictionary<Amf, AmfData::Internal::PartAllocator<std::pair<std::string, Amf>>>;
    using DensePart = std::vector<Amf, AmfData::Internal::PartAllocator<Amf>>;
    struct ArrayParts;
    struct Item;
    class Iterator;
    class Strap;

    // The range of Integer on the wire (29 bits, signed).
    static constexpr std::int32_t AMF_F3_MIN_INT = -268435456;
    static constexpr std::int32_t AMF_F3_MAX_INT = 268435455;

    // A new Undefined value.
    Amf() noexcept = default;
    Amf(const Amf& other) : _bits(other.ShareBits()) {}
    Amf& operator=(const Amf& other) {
        Amf copy(other);
        std::swap(_bits, copy._bits);
        return *this;
    }
    // A moved-from handle holds no value: it may only be assigned to or destroyed.
    Amf(Amf&& other) noexcept : _bits(std::exchange(other._bits, kUndefinedBits)) {}
    Amf& operator=(Amf&& other) noexcept {
        // The old value goes last: `other` may live inside it.
        Amf old(std::move(*this));
        _bits = std::exchange(other._bits, kUndefinedBits);
        return *this;
    }
    ~Amf() {
        if (!IsInline()) Unref(NodeOf());
    }
    Amf(std::int32_t value) noexcept : _bits(InlineBits(AmfType::Integer, value)) {}
    Amf(double value);
    Amf(std::string_view value);
    Amf(const std::string& value) : Amf(std::string_view(value)) {}
    Amf(const char* value) : Amf(std::string_view(value)) {}
    Amf(bool value) = delete;
    Amf(std::nullptr_t) = delete;

    explicit operator std::int32_t() const { return IntValue(); }
    explicit operator double() const { return DoubleValue(); }
    explicit operator float() const { return static_cast<float>(DoubleValue()); }
    explicit operator std::string() const { return StringValue(); }

    // A new value converted from a plain object tree (bools, numbers, strings, mixed arrays,
    // ranges, string-keyed maps, enumerations; anything else gives Undefined). Throws
    // std::invalid_argument when a map holds two keys of the same text.
    template <class T>
    static Amf Parse(const T& input);
    static Amf Parse(const std::any& input);

    AmfType GetAmfType() const;
    // Changes the kind: the same tag changes nothing; leaving String drops the text, leaving Array
    // drops both parts; entering Array gives empty parts, entering String the empty text.
    void SetAmfType(AmfType type);

    bool IsArray() const { return GetAmfType() == AmfType::Array; }
    bool IsUndef() const { return GetAmfType() == AmfType::Undefined; }
    bool IsString() const { return GetAmfType() == AmfType::String; }
    bool IsInteger() const { return GetAmfType() == AmfType::Integer; }
    // True unless this is an Array with a non-empty dense or keyed part.
    bool IsEmpty() const;
    // An Array with at least one key.
    bool IsObject() const;
    bool IsDictionary() const { return IsObject(); }
    // The keyed part when IsObject, else one shared empty keyed part, which is never modified.
    const KeyedPart& Content() const;
    std::size_t IndexedSize() const;
    std::size_t AssocSize() const;

    // Lenient reads of the value itself; failed conversions are logged as errors and give 0.
    std::int32_t IntValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    std::string StringValue() const;
    bool BoolValue() const { return IntValue() > 0; }

    // Reads by key: only the keyed part of an Array is consulted; otherwise the default.
    std::int32_t Get(std::string_view key, std::int32_t defaultValue) const;
    std::int64_t Get(std::string_view key, std::int64_t defaultValue) const;
    bool Get(std::string_view key, bool defaultValue) const;
    double Get(std::string_view key, double defaultValue) const;
    float Get(std::string_view key, float defaultValue) const;
    std::string Get(std::string_view key, const char* defaultValue) const;
    std::string Get(std::string_view key, const std::string& defaultValue) const;
    // The default of no string at all.
    std::optional<std::string> Get(std::string_view key, std::optional<std::string> defaultValue) const;
    std::optional<std::string> Get(std::string_view key, std::nullptr_t) const;

    std::int32_t GetInt(std::string_view key) const { return Get(key, std::int32_t{0}); }
    std::int64_t GetLong(std::string_view key) const { return Get(key, std::int64_t{0}); }
    bool GetBool(std::string_view key) const { return Get(key, false); }
    double GetDouble(std::string_view key) const { return Get(key, 0.0); }
    std::string GetString(std::string_view key) const { return Get(key, std::string()); }
    bool TryGetInt(std::string_view key, std::int32_t& result) const;
    bool TryGetString(std::string_view key, std::string& result) const;
    bool ContainsKey(std::string_view key) const;

    // Turns this into an Array (a scalar's payload is lost) and gives the child under the key,
    // creating an Undefined child when the key is absent. Assigning to the result replaces the
    // child in its place. The reference lasts until the keyed part next changes; copy it (a handle)
    // to keep the child longer.
    Amf& operator[](std::string_view key);
    // The child under the key, or a new Undefined value that belongs to no tree.
    Amf operator[](std::string_view key) const;

    // Turns this into an Array; an index past the dense part gives this value's own placeholder,
    // made Undefined again on every such read. A negative index throws std::out_of_range.
    Amf& operator[](int index);
    Amf operator[](int index) const;
    // Replaces the dense child at the index; any other index is logged and changes nothing.
    void Set(int index, const Amf& child);
    void Add(const Amf& child);
    void Unset(std::string_view key);
    bool IsSet(std::string_view key);

    // The keyed children when there are keys, else the dense ones (an empty list for a scalar).
    std::vector<Amf> ToList() const;
    // Same tag and, for Integer, Double (as floats) and String, the same payload.
    bool EqualsNonObject(const Amf& other) const;
    // True when both handles hold the very same value.
    bool IsSameValue(const Amf& other) const { return IsInline() ? this == &other : _bits == other._bits; }

    // The keyed pairs when there are keys, else the dense children; a non-Array logs an error and
    // yields nothing.
    Iterator begin() const;
    Iterator end() const;

    // An Array as plain values; a non-Array gives an empty mixed array.
    AmfData::CMixArray ToMixArray() const;

    // The text form used in logs.
    std::string Dump() const;
    // The same text appended to `out`, for callers that join many dumps.
    void AppendDump(std::string& out) const { DumpTo(0, out); }
    std::string ToString() const { return Dump(); }

    // Decodes the AMF3 value at the start of the first `size` bytes of `buf` into this value,
    // which starts over as Undefined. Returns the bytes the value occupies, or -1 after logging the fault; on failure the
    // value holds what was decoded up to the fault.
    std::int32_t Decode(const std::uint8_t* buf, std::size_t size);
    static Amf Decode(const std::vector<std::uint8_t>& data);
    // Appends the AMF3 bytes to the strap; returns their count.
    std::int32_t Encode(Strap& strap) const;
    void SerializeAmf(std::ostream& stream) const;
    // Writes the bytes to the file, creating or replacing it; false when it cannot be written.
    bool Save(const std::string& fileName) const;

private:
    struct Node;
    friend class AmfData::Internal::AmfDecoder;
    friend class AmfData::Internal::AmfEncoder;

    // The word of an inline scalar: bit 0 set, bits 8-15 the tag, bits 32-63 the Integer payload.
    // A node pointer has bit 0 clear.
    static constexpr std::uint64_t kInlineFlag = 1;
    static constexpr std::uint64_t InlineBits(AmfType type, std::int32_t integer) noexcept {
        return kInlineFlag | (std::uint64_t{static_cast<std::uint8_t>(type)} << 8) |
               (std::uint64_t{static_cast<std::uint32_t>(integer)} << 32);
    }
    static constexpr std::uint64_t kUndefinedBits = kInlineFlag;  // tag 0, integer 0
    // Tags whose payload (a double, the text, the parts) lives only in a node.
    static constexpr bool NeedsNode(AmfType type) noexcept {
        return type == AmfType::Double || type == AmfType::String || type == AmfType::Date || type == AmfType::Array;
    }

    bool IsInline() const noexcept { return (_bits & kInlineFlag) != 0; }
    Node* NodeOf() const noexcept { return reinterpret_cast<Node*>(static_cast<std::uintptr_t>(_bits)); }
    std::int32_t IntegerPayload() const noexcept;
    std::string_view TextPayload() const noexcept;
    // The node of this value, moving an inline scalar into a new heap node first.
    Node& Own() const;
    // The bits of a new sharer of this value.
    std::uint64_t ShareBits() const;
    static void Unref(Node* node) noexcept;
    static void Destroy(Node* node) noexcept;
    [[gnu::noinline]] static void DestroyWhole(Node* node) noexcept;
    // A heap node holding a copy of the text.
    static Node* NewHeapNode(std::string_view text);

    static Amf ParseMixArray(const AmfData::CMixArray& input);
    static Amf NewArray();
    // Empty parts, from the decoder's arena when given one.
    static ArrayParts* NewParts(AmfData::Internal::NodeArena* arena);
    static void DestroyParts(ArrayParts* parts) noexcept;
    void ThrowDuplicateKey(std::string_view key) const;
    KeyedPart& Keys();
    DensePart& Dense();
    // The parts of an Array; only while the tag is Array.
    const ArrayParts& Parts() const;
    void EnsureArray();
    void DumpTo(int indent, std::string& out) const;

    // Mutable so that copying from a const handle can move its inline scalar into a node.
    mutable std::uint64_t _bits = kUndefinedBits;
};

// A value shared by handles (or one whose payload needs it). Only the fields of the current tag
// carry meaning, but the integer and the double survive changes of the tag, as the text and the
// parts do not.
struct Amf::Node {
    std::atomic<std::uint32_t> Refs{1};
    std::uint8_t Type = 0;
    // The text was allocated on its own (else it trails a heap node or lies in the node's arena).
    bool OwnsText = false;
    std::int32_t L = 0;
    std::uint32_t TextSize = 0;
    double D = 0;
    const char* Text = "";
    ArrayParts* Parts = nullptr;  // present exactly while the tag is Array
    // The decoder's arena the node lives in; null for a heap node.
    AmfData::Internal::NodeArena* Arena = nullptr;
};

inline void Amf::Unref(Node* node) noexcept {
    // A count of one is this handle's alone: no other thread can raise it (that needs a handle
    // of its own), so the last release, the common one for a decoded tree, skips the atomic step.
    if (node->Refs.load(std::memory_order_acquire) == 1 || node->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Destroy(node);
    }
}

inline std::int32_t Amf::IntegerPayload() const noexcept {
    return IsInline() ? static_cast<std::int32_t>(static_cast<std::uint32_t>(_bits >> 32)) : NodeOf()->L;
}

inline std::string_view Amf::TextPayload() const noexcept {
    if (IsInline()) return std::string_view();
    return std::string_view(NodeOf()->Text, NodeOf()->TextSize);
}

struct Amf::ArrayParts {
    // A constructor rather than aggregate braces: g++ clears a braced aggregate of this size
    // with `rep stos`, whose start-up costs more than the dozen plain stores it replaces.
    explicit ArrayParts(AmfData::Internal::NodeArena* arena)
        : Dictionary(KeyedPart::Entries::allocator_type(arena)), List(DensePart::allocator_type(arena)) {}

    KeyedPart Dictionary;
    DensePart List;
    // The placeholder that the index reader gives for positions past the dense part.
    std::unique_ptr<Amf> UndefinedAmf;
};

// The decoder carves a fresh array's parts along with its node instead (AmfDecoder::Tag).
inline Amf::ArrayParts* Amf::NewParts(AmfData::Internal::NodeArena* arena) {
    static_assert(alignof(ArrayParts) <= AmfData::Internal::kPartHeader);
    return new (AmfData::Internal::AllocatePart(arena, sizeof(ArrayParts))) ArrayParts(arena);
}

// One item of the enumeration: a keyed pair, or a dense child alone (empty key, HasKey false).
struct Amf::Item {
    std::string_view Key;
    bool HasKey;
    Amf Value;
};

class Amf::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using reference = Item;
    using pointer = void;

    Iterator() = default;
    Iterator(const ArrayParts* parts, bool keyed, std::size_t position)
        : _parts(parts), _keyed(keyed), _position(position) {}

    Item operator*() const {
        if (_keyed) {
            const auto& entry = _parts->Dictionary.EntryAt(_position);
            return Item{entry.first, true, entry.second};
        }
        return Item{std::string_view(), false, _parts->List[_position]};
    }
    Iterator& operator++() {
        ++_position;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++_position;
        return before;
    }
    bool operator==(const Iterator& other) const { return _position == other._position; }

private:
    const ArrayParts* _parts = nullptr;
    bool _keyed = false;
    std::size_t _position = 0;
};

inline Amf::AmfType Amf::GetAmfType() const {
    return static_cast<AmfType>(IsInline() ? static_cast<std::uint8_t>(_bits >> 8) : NodeOf()->Type);
}

// The member's name ("Integer", "ByteArray"), or the decimal marker of an unsupported tag.
std::string AmfTypeName(Amf::AmfType type);

namespace AmfData::Internal {

template <class T>
concept StringKeyedMap = requires {
    typename T::key_type;
    typename T::mapped_type;
} && std::ranges::input_range<const T>;

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else {
        static_assert(std::is_integral_v<K>, "map keys must be text or integers");
        return std::to_string(key);
    }
}

}  // namespace AmfData::Internal

template <class T>
Amf Amf::Parse(const T& input) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t> || std::is_same_v<U, Amf>) {
        return Amf();
    } else if constexpr (std::is_same_v<U, bool>) {
        Amf result;
        result.SetAmfType(input ? AmfType::True : AmfType::False);
        return result;
    } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
        return Amf(static_cast<double>(input));
    } else if constexpr (std::is_same_v<U, std::int32_t>) {
        return Amf(input);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8) {
        // A 64-bit number reaches the server as an AMF3 Double.
        return Amf(static_cast<double>(input));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return Amf(std::string_view(input));
    } else if constexpr (std::is_same_v<U, std::any>) {
        return Parse(static_cast<const std::any&>(input));
    } else if constexpr (std::is_same_v<U, AmfData::CMixArray>) {
        return ParseMixArray(input);
    } else if constexpr (AmfData::Internal::StringKeyedMap<U>) {
        Amf result = NewArray();
        for (const auto& [key, value] : input) {
            std::string text = AmfData::Internal::KeyText(key);
            if (result.Keys().ContainsKey(text)) result.ThrowDuplicateKey(text);
            result.Keys().Set(text, Parse(value));
        }
        return result;
    } else if constexpr (std::ranges::input_range<const U>) {
        Amf result = NewArray();
        for (const auto& element : input) result.Dense().push_back(Parse(element));
        return result;
    } else if constexpr (std::is_enum_v<U>) {
        return Amf(static_cast<std::int32_t>(input));
    } else {
        return Amf();
    }
}
