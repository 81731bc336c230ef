// The AMF3 codec of `Amf`: the decoder works directly on the received buffer with per-call string
// and object tables, the encoder appends into one Strap with its own string table. Neither has
// static state, so calls run on several threads at once, each on its own value.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <ostream>
#include <type_traits>
#include <utility>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "core/amf/internal/amf_wire.h"
#include "core/amf/internal/node_arena.h"
#include "core/amf/internal/short_text.h"
#include "platform/log/log.h"
#include "platform/math/canonical_nan.h"

namespace AmfData::Internal {
namespace {

// Arrays may nest this deep; deeper input fails instead of exhausting the decoding thread's stack.
constexpr int kMaxDepth = 512;
// What a value may unfold to: a reference counts everything it points at, so a few bytes of
// references could otherwise make the decoder copy, and the encoder and the dump walk, an
// unbounded tree. A value without references never comes near these (each value takes at least a
// byte and each string byte one byte), so the limits are at least the buffer's size.
constexpr std::uint64_t kMinValueLimit = std::uint64_t{1} << 20;
constexpr std::uint64_t kMinStringByteLimit = std::uint64_t{1} << 26;
// Dense parts are reserved up to this many elements; beyond it they grow as they are read,
// unless the decode's reservation budget covers the whole claimed count (see DecodeArrayContents).
constexpr std::size_t kMaxReserve = 1024;

std::string Positioned(std::string_view message, std::size_t position) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, position);
    (void)error;
    std::string line(message);
    line.append(digits, end);
    return line;
}

void Fail(std::string_view message, std::size_t position) { Platform::Log::Error(Positioned(message, position)); }

}  // namespace

namespace {

bool DecodeLongU29(const std::uint8_t* buf, std::size_t pos, std::size_t size, bool signExtend, std::int32_t& value,
                   std::size_t& used);

// Most U29s (string headers, small integers) are one byte, and most others (references into a
// table of a few thousand strings, ids) two: those cases stay inline in the decoder.
inline bool ReadU29(const std::uint8_t* buf, std::size_t pos, std::size_t size, bool signExtend,
                    std::int32_t& value, std::size_t& used) {
    if (pos < size && (buf[pos] & 0x80u) == 0) {
        value = buf[pos];
        used = 1;
        return true;
    }
    if (pos < size && size - pos >= 2 && (buf[pos + 1] & 0x80u) == 0) {
        // Fourteen bits never reach the sign bit.
        value = static_cast<std::int32_t>(((buf[pos] & 0x7Fu) << 7) | buf[pos + 1]);
        used = 2;
        return true;
    }
    // The slow path writes through references: locals of its own keep the caller's in registers.
    std::int32_t longValue = 0;
    std::size_t longUsed = 0;
    if (!DecodeLongU29(buf, pos, size, signExtend, longValue, longUsed)) return false;
    value = longValue;
    used = longUsed;
    return true;
}

// The U29 at `at`, all four possible bytes being there, so that no byte needs a bounds check;
// the bytes it took.
inline std::size_t U29Within(const std::uint8_t* at, bool signExtend, std::int32_t& value) {
    std::uint32_t result = at[0];
    std::size_t used = 1;
    if ((result & 0x80u) != 0) {
        result = ((result & 0x7Fu) << 7) | (at[1] & 0x7Fu);
        if ((at[1] & 0x80u) == 0) {
            used = 2;
        } else if ((at[2] & 0x80u) == 0) {
            result = (result << 7) | at[2];
            used = 3;
        } else {
            result = (((result << 7) | (at[2] & 0x7Fu)) << 8) | at[3];
            used = 4;
        }
        if (signExtend && (result & 0x10000000u) != 0) result |= 0xE0000000u;
    }
    value = static_cast<std::int32_t>(result);
    return used;
}

// Called when the first byte is absent or has its continuation bit set.
bool DecodeLongU29(const std::uint8_t* buf, std::size_t pos, std::size_t size, bool signExtend, std::int32_t& value,
                   std::size_t& used) {
    if (pos < size && size - pos >= 4) {
        used = U29Within(buf + pos, signExtend, value);
        return true;
    }
    std::uint32_t result = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (pos + i >= size) return false;
        std::uint8_t byte = buf[pos + i];
        if (i == 3) {
            result = (result << 8) | byte;
            used = 4;
            break;
        }
        result = (result << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0) {
            used = i + 1;
            break;
        }
    }
    if (signExtend && (result & 0x10000000u) != 0) result |= 0xE0000000u;
    value = static_cast<std::int32_t>(result);
    return true;
}

}  // namespace

bool DecodeU29(const std::uint8_t* buf, std::size_t pos, std::size_t size, bool signExtend, std::int32_t& value,
               std::size_t& used) {
    return ReadU29(buf, pos, size, signExtend, value, used);
}

namespace {

// The U29 bytes of the low 29 bits of `value` into `out` (room for 4); their count.
std::size_t U29Bytes(std::uint32_t value, std::uint8_t* out) {
    value &= 0x1FFFFFFFu;
    if (value <= 0x7F) {
        out[0] = static_cast<std::uint8_t>(value);
        return 1;
    }
    if (value < 0x4000) {
        out[0] = static_cast<std::uint8_t>((value >> 7) | 0x80);
        out[1] = static_cast<std::uint8_t>(value & 0x7F);
        return 2;
    }
    if (value < 0x200000) {
        out[0] = static_cast<std::uint8_t>((value >> 14) | 0x80);
        out[1] = static_cast<std::uint8_t>(((value >> 7) & 0x7F) | 0x80);
        out[2] = static_cast<std::uint8_t>(value & 0x7F);
        return 3;
    }
    out[0] = static_cast<std::uint8_t>((value >> 22) | 0x80);
    out[1] = static_cast<std::uint8_t>(((value >> 15) & 0x7F) | 0x80);
    out[2] = static_cast<std::uint8_t>(((value >> 8) & 0x7F) | 0x80);
    out[3] = static_cast<std::uint8_t>(value & 0xFF);
    return 4;
}

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// The 8 big-endian bytes of the double into `out`; every NaN is written as the same bytes.
void DoubleBytes(double value, std::uint8_t* out) {
    auto bits = std::bit_cast<std::uint64_t>(Platform::Math::CanonicalNaN(value));
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    std::memcpy(out, &bits, 8);
}

}  // namespace

std::size_t EncodeU29(Amf::Strap& strap, std::uint32_t value) {
    std::uint8_t bytes[4];
    std::size_t count = U29Bytes(value, bytes);
    strap.Append(bytes, count);
    return count;
}

double ReadBigEndianDouble(const std::uint8_t* bytes) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes, 8);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    return std::bit_cast<double>(bits);
}

void EncodeDouble(Amf::Strap& strap, double value) {
    std::uint8_t bytes[8];
    DoubleBytes(value, bytes);
    strap.Append(bytes, 8);
}

namespace {

// Length of the well-formed sequence at `i`, or 0; on 0, `bad` is the length of the maximal
// ill-formed subpart to replace by one U+FFFD.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, std::size_t& bad) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(s[at]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) {
            bad = k;
            return 0;
        }
        unsigned char c = byte(i + k);
        unsigned char from = k == 1 ? low : 0x80;
        unsigned char to = k == 1 ? high : 0xBF;
        if (c < from || c > to) {
            bad = k;
            return 0;
        }
    }
    return length;
}

// True when no byte has its high bit set. Short texts (most keys and values) are covered by at
// most two overlapping loads instead of a loop over their bytes.
inline bool IsAscii(std::string_view bytes) {
    const char* at = bytes.data();
    const std::size_t size = bytes.size();
    if (size >= 8) {
        std::uint64_t any = 0;
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at + i, 8);
            any |= word;
        }
        std::uint64_t last = 0;
        std::memcpy(&last, at + size - 8, 8);
        return ((any | last) & 0x8080808080808080ull) == 0;
    }
    if (size >= 4) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, at, 4);
        std::memcpy(&high, at + size - 4, 4);
        return ((low | high) & 0x80808080u) == 0;
    }
    unsigned char any = 0;
    for (std::size_t i = 0; i < size; ++i) any |= static_cast<unsigned char>(at[i]);
    return (any & 0x80u) == 0;
}

// The length of the longest well-formed prefix.
std::size_t ValidUtf8Prefix(std::string_view bytes) {
    std::size_t i = 0;
    // Most text is ASCII: eight bytes at a time while no high bit is set.
    while (i + 8 <= bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        if ((word & 0x8080808080808080ull) != 0) break;
        i += 8;
    }
    std::size_t bad = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = Utf8SequenceAt(bytes, i, bad);
        if (length == 0) break;
        i += length;
    }
    return i;
}

}  // namespace

void AssignValidUtf8(std::string& out, std::string_view bytes) {
    std::size_t i = ValidUtf8Prefix(bytes);
    if (i == bytes.size()) {
        out.assign(bytes);
        return;
    }
    std::size_t bad = 0;
    out.assign(bytes.substr(0, i));
    while (i < bytes.size()) {
        std::size_t length = Utf8SequenceAt(bytes, i, bad);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
}

std::string ToValidUtf8(std::string_view bytes) {
    std::string out;
    AssignValidUtf8(out, bytes);
    return out;
}

// An array or date of the object table, as the bits of the handle in its slot. The table holds
// no count of its own: while the decoder runs, nothing of the tree is released except the values
// a repeated key replaces, which are pinned first (PinPart).
struct ObjectEntry {
    std::uint64_t Bits;
    bool Open;
    std::uint64_t Unfolded;
};

constexpr std::uint32_t kNoKeyId = 0xFFFFFFFFu;

struct TableText {
    std::string_view Text;  // well-formed
    bool InArena;
    // The identity of the text once it served as a key: equal texts get one identity, so that
    // an array's keys are told apart by number, not by text.
    std::uint32_t KeyId = kNoKeyId;
};

// A list of trivially copyable entries whose append stays inline: std::vector's append is left
// out of line in the decoder's loops, and the string table takes one per string.
template <class T>
class FlatList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    FlatList() = default;
    FlatList(const FlatList&) = delete;
    FlatList& operator=(const FlatList&) = delete;
    ~FlatList() { ::operator delete(_items); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::size_t capacity() const { return _capacity; }
    T* data() { return _items; }
    T& operator[](std::size_t i) { return _items[i]; }
    void push_back(const T& item) {
        if (_size == _capacity) [[unlikely]] Grow();
        new (_items + _size) T(item);
        ++_size;
    }
    void clear() { _size = 0; }
    void swap(FlatList& other) noexcept {
        std::swap(_items, other._items);
        std::swap(_size, other._size);
        std::swap(_capacity, other._capacity);
    }
    void Truncate(std::size_t size) { _size = size; }
    // Gives the storage back.
    void Release() {
        ::operator delete(_items);
        _items = nullptr;
        _size = 0;
        _capacity = 0;
    }

private:
    [[gnu::noinline]] void Grow() {
        const std::size_t capacity = _capacity == 0 ? 64 : _capacity * 2;
        T* items = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (_size > 0) std::memcpy(static_cast<void*>(items), _items, _size * sizeof(T));
        ::operator delete(_items);
        _items = items;
        _capacity = capacity;
    }

    T* _items = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

constexpr std::size_t kFirstKeySlots = 64;
// What a keyed part reads from the start of a short key that lies in the input.
constexpr std::size_t kKeyBytesRead = Amf::KeyedPart::kInlineKey;
// A decoded tree takes several times the bytes it came from.
constexpr std::uint32_t kFirstTreeBytesPerInputByte = 4;
// A guess above this many is not followed: references unfold without taking room, and a small
// message's first block stays small.
constexpr std::uint32_t kMaxTreeBytesPerInputByte = 64;
constexpr std::size_t kPredictedLevels = 64;

// The decoder's working tables. One set per thread is reused from decode to decode, so that a
// small message does not pay for setting them up; a decode started while the thread's set is
// taken (from a log sink, say) gets its own.
struct DecoderTables {
    // The texts of the string table, each checked once, so that a string reference costs no
    // check; a text lies in the input until a value first holds it, and is then copied into the
    // arena once, so that a key, which the keyed part copies anyway, costs no copy.
    FlatList<TableText> Strings;
    FlatList<std::string_view> KeyTexts;
    // Open-addressing index over KeyTexts: the text's hash and its identity + 1 (0 = free).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> KeySlots;
    // Per key identity, the number of the last array whose keys were checked and held it.
    FlatList<std::uint32_t> KeySeen;
    std::uint32_t KeyCheck = 0;
    FlatList<ObjectEntry> Objects;
    // The handles (as bits) to values that a repeated key replaced, kept until the decode ends.
    FlatList<std::uint64_t> Pinned;
    // The table places of the keys of the arrays being read, the outermost first: an array's
    // keys follow those of its parent and are dropped when it is done.
    FlatList<std::size_t> KeyPlaces;
    // The key places of the last keyed part found to have no repeated key.
    FlatList<std::size_t> LastDistinct;
    // Per nesting level, the key count of the last keyed part read there (kept from decode to
    // decode): the rows of a list mostly have the same keys, so the next one reserves as many.
    std::array<std::uint32_t, kPredictedLevels> KeyCounts{};
    // The tree bytes per input byte of the last decode (kept from decode to decode), which sizes
    // the next arena's first block: a message like the last one then decodes into one block, and
    // a block is never larger than what the last message needed per byte.
    std::uint32_t TreeBytesPerInputByte = kFirstTreeBytesPerInputByte;
    bool Taken = false;

    // Empties the tables for the next decode; the capacity a very large message needed is given
    // back rather than kept by an idle thread.
    void Clear() {
        constexpr std::size_t kKeep = 4096;
        Strings.clear();
        KeySeen.clear();
        // The key index shrinks to what this decode needed, so that small messages after a
        // large one do not clear a large index each time.
        std::size_t needed = kFirstKeySlots;
        while (needed < (KeyTexts.size() + 1) * 2) needed *= 2;
        if (KeyTexts.empty()) {
            // Untouched: no key was given an identity.
        } else if (needed > kKeep) {
            std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(KeySlots);
        } else if (KeySlots.size() > needed) {
            KeySlots.assign(needed, {});
        } else {
            std::fill(KeySlots.begin(), KeySlots.end(), std::pair<std::uint32_t, std::uint32_t>{});
        }
        KeyCheck = 0;
        Objects.clear();
        Pinned.clear();
        if (Strings.capacity() > kKeep) Strings.Release();
        KeyTexts.clear();
        if (KeyTexts.capacity() > kKeep) KeyTexts.Release();
        if (KeySeen.capacity() > kKeep) KeySeen.Release();
        if (Objects.capacity() > kKeep) Objects.Release();
        KeyPlaces.clear();
        if (KeyPlaces.capacity() > kKeep) KeyPlaces.Release();
        LastDistinct.clear();
        if (LastDistinct.capacity() > kKeep) LastDistinct.Release();
    }
};

class AmfDecoder {
public:
    AmfDecoder(const std::uint8_t* buf, std::size_t size)
        : _buf(buf),
          _size(size),
          _valuesLeft(std::max<std::uint64_t>(kMinValueLimit, size)),
          _stringBytesLeft(std::max<std::uint64_t>(kMinStringByteLimit, size)),
          _reserveBudget(size),
          _readableFrom(size >= kKeyBytesRead ? size - kKeyBytesRead + 1 : 0),
          _tables(TakeTables()),
          _arena(NodeArena::Create(size, _tables->TreeBytesPerInputByte)) {
        // The decoder works on lists of its own, one load nearer than the tables', and gives
        // their storage back to the tables for the next decode.
        _strings.swap(_tables->Strings);
        _objects.swap(_tables->Objects);
        _keyPlaces.swap(_tables->KeyPlaces);
    }
    ~AmfDecoder() {
        for (std::size_t i = 0; i < _tables->Pinned.size(); ++i) {
            Amf pinned;
            pinned._bits = _tables->Pinned[i];
            DropOwn(pinned);
        }
        if (_size > 0) {
            const std::size_t perByte = (_arena->UsedBytes() + _size - 1) / _size;
            _tables->TreeBytesPerInputByte =
                static_cast<std::uint32_t>(std::clamp<std::size_t>(perByte, 1, kMaxTreeBytesPerInputByte));
        }
        _strings.swap(_tables->Strings);
        _objects.swap(_tables->Objects);
        _keyPlaces.swap(_tables->KeyPlaces);
        _tables->Clear();
        if (_tables == &ThreadTables()) {
            _tables->Taken = false;
        } else {
            delete _tables;
        }
        _arena->ReleaseDecoder();
    }
    AmfDecoder(const AmfDecoder&) = delete;
    AmfDecoder& operator=(const AmfDecoder&) = delete;

    // Decodes the value at `p` into `slot`; the bytes it occupies, or -1.
    std::int64_t DecodeValue(Amf& slot, std::size_t p) {
        if (p >= _size) {
            Fail("Can't decode type specifier at position ", p);
            return -1;
        }
        if (!SpendValues(1)) {
            Fail("Value unfolds beyond the size limit at position ", p);
            return -1;
        }
        auto type = static_cast<Amf::AmfType>(_buf[p]);
        Amf::Node* node = Tag(slot, type);
        const std::size_t q = p + 1;
        std::size_t used = 0;
        switch (type) {
            case Amf::AmfType::Undefined:
            case Amf::AmfType::Null:
            case Amf::AmfType::False:
            case Amf::AmfType::True: return 1;
            case Amf::AmfType::Integer: {
                std::int32_t integer = 0;
                if (!ReadU29(_buf, q, _size, true, integer, used)) {
                    Fail("Can't decode integer at position ", q);
                    return -1;
                }
                if (node == nullptr) {
                    slot._bits = Amf::InlineBits(type, integer);
                } else {
                    node->L = integer;
                }
                return 1 + static_cast<std::int64_t>(used);
            }
            case Amf::AmfType::Double:
                if (_size - q < 8) {
                    Fail("Can't decode double at position ", q);
                    return -1;
                }
                node->D = ReadBigEndianDouble(_buf + q);
                return 9;
            case Amf::AmfType::String: {
                std::string_view text;
                std::size_t index = 0;
                if (!DecodeStr(q, text, used, index)) {
                    Fail("Can't decode string at position ", q);
                    return -1;
                }
                if (!text.empty()) SetText(*node, ValueText(index));
                return 1 + static_cast<std::int64_t>(used);
            }
            case Amf::AmfType::Date: return DecodeDate(slot, *node, q);
            case Amf::AmfType::Array: return DecodeArray(slot, *node, q);
            default:
                Platform::Log::Error("Unsupported value type " + AmfTypeName(type) + Positioned(" at position ", p));
                return -1;
        }
    }

private:
    static DecoderTables& ThreadTables() {
        static thread_local DecoderTables tables;
        return tables;
    }

    static DecoderTables* TakeTables() {
        DecoderTables& own = ThreadTables();
        if (own.Taken) return new DecoderTables();
        own.Taken = true;
        return &own;
    }

    // Gives the slot the tag and, for a tag with a payload, its node, which a fresh slot takes
    // from the arena; the slot is a fresh Undefined or the root, which may have a node already.
    [[gnu::always_inline]] Amf::Node* Tag(Amf& slot, Amf::AmfType type) {
        if (!slot.IsInline()) {
            Amf::Node* node = slot.NodeOf();
            node->Type = static_cast<std::uint8_t>(type);
            if (type == Amf::AmfType::Array) node->Parts = Amf::NewParts(_arena);
            return node;
        }
        if (!Amf::NeedsNode(type)) {
            slot._bits = Amf::InlineBits(type, slot.IntegerPayload());
            return nullptr;
        }
        static_assert(alignof(Amf::Node) <= NodeArena::kAlignment);
        static_assert(sizeof(Amf::Node) % NodeArena::kAlignment == 0);
        Amf::Node* node = nullptr;
        if (type == Amf::AmfType::Array) {
            // A fresh array's node and parts are carved at once. They count off together when the
            // node goes, and apart when the parts are replaced first.
            auto* block = static_cast<std::byte*>(
                _arena->Allocate(sizeof(Amf::Node) + kPartHeader + sizeof(Amf::ArrayParts), 2));
            node = new (block) Amf::Node();
            node->Parts = new (PartIn(block + sizeof(Amf::Node), _arena)) Amf::ArrayParts(_arena);
        } else {
            node = new (_arena->Allocate(sizeof(Amf::Node))) Amf::Node();
        }
        node->Type = static_cast<std::uint8_t>(type);
        node->Arena = _arena;
        slot._bits = reinterpret_cast<std::uintptr_t>(node);
        return node;
    }

    // A new handle to a value of this decode's tree. Until the decode returns, its nodes are
    // reachable from this thread only, so their counts change without atomic steps.
    Amf ShareOwn(const Amf& value) {
        if (value.IsInline() || value.NodeOf()->Arena != _arena) return value;
        Amf::Node* node = value.NodeOf();
        node->Refs.store(node->Refs.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        Amf share;
        share._bits = value._bits;
        return share;
    }

    // Keeps the values of a keyed part alive until the decode ends, before folding its
    // repeated keys releases some: the object table may name them, or arrays inside them.
    void PinPart(const Amf::KeyedPart& keys) {
        for (const auto& [key, value] : keys) {
            if (value.IsInline()) continue;
            Amf pin = ShareOwn(value);
            _tables->Pinned.push_back(std::exchange(pin._bits, Amf::kUndefinedBits));
        }
    }

    // Gives up a handle from ShareOwn the same way; the last one is released as usual.
    void DropOwn(Amf& value) {
        if (value.IsInline() || value.NodeOf()->Arena != _arena) return;
        Amf::Node* node = value.NodeOf();
        const std::uint32_t refs = node->Refs.load(std::memory_order_relaxed);
        if (refs == 1) return;
        node->Refs.store(refs - 1, std::memory_order_relaxed);
        value._bits = Amf::kUndefinedBits;
    }

    // The node points at the arena's text; a node from elsewhere (the root) gets its own copy,
    // as it may outlive the arena.
    void SetText(Amf::Node& node, std::string_view text) {
        if (text.empty()) return;
        if (node.Arena == _arena) {
            node.Text = text.data();
        } else {
            char* copy = new char[text.size()];
            std::memcpy(copy, text.data(), text.size());
            node.Text = copy;
            node.OwnsText = true;
        }
        node.TextSize = static_cast<std::uint32_t>(text.size());
    }

    bool SpendValues(std::uint64_t count) {
        if (count > _valuesLeft) return false;
        _valuesLeft -= count;
        return true;
    }

    // A string at `q` that the short path reads, counted against the string-byte limit: a
    // reference to the table (with a header of any width) or a new ASCII text with a one-byte
    // header, which covers most keys and values. False, with nothing done and nothing logged,
    // for anything else: the caller's general path then reads it or reports the fault. Inlined,
    // so that the results stay in registers. `kHeaderWithin`: the caller knows that the widest
    // header fits before the end, which saves the value path two checks.
    template <bool kHeaderWithin>
    [[gnu::always_inline]] bool TryShortStr(std::size_t q, std::string_view& text, std::size_t& used,
                                            std::size_t& index) {
        if (!kHeaderWithin && q >= _size) return false;
        std::uint32_t h = _buf[q];
        std::size_t headerSize = 1;
        if (h >= 0x80) {
            // A wider header is read here only as a reference past the first 64 entries.
            if (!kHeaderWithin && _size - q < 4) return false;
            std::int32_t header = 0;
            headerSize = U29Within(_buf + q, false, header);
            h = static_cast<std::uint32_t>(header);
            if ((h & 1u) != 0) return false;
        }
        const std::size_t rest = h >> 1;
        if ((h & 1u) == 0) {
            if (rest >= _strings.size()) return false;
            const std::string_view entry = _strings[rest].Text;
            if (entry.size() > _stringBytesLeft) return false;
            _stringBytesLeft -= entry.size();
            index = rest;
            text = entry;
            used = headerSize;
            return true;
        }
        if (rest > _size - q - 1 || rest > _stringBytesLeft) return false;
        const std::string_view raw(reinterpret_cast<const char*>(_buf + q + 1), rest);
        if (!IsAscii(raw)) return false;
        _stringBytesLeft -= rest;
        if (rest > 0) {
            index = _strings.size();
            _strings.push_back(TableText{raw, false});
        }
        text = raw;
        used = 1 + rest;
        return true;
    }

    // The well-formed text of a string (inline or from the table) at `q` and its place in the
    // table (meaningless for the empty string), counted against the string-byte limit; logs its
    // own lines. The short path is tried first; the rest goes to DecodeLongStr.
    [[gnu::always_inline]] bool DecodeStr(std::size_t q, std::string_view& text, std::size_t& used,
                                          std::size_t& index) {
        if (TryShortStr<false>(q, text, used, index)) return true;
        // The slow path writes through references: its own locals keep the caller's in registers.
        std::string_view longText;
        std::size_t longUsed = 0;
        std::size_t longIndex = 0;
        if (!DecodeLongStr(q, longText, longUsed, longIndex) || !CountText(longText)) return false;
        text = longText;
        used = longUsed;
        index = longIndex;
        return true;
    }

    [[gnu::noinline]] bool DecodeLongStr(std::size_t q, std::string_view& text, std::size_t& used,
                                         std::size_t& index) {
        std::int32_t header = 0;
        std::size_t headerSize = 0;
        if (!ReadU29(_buf, q, _size, false, header, headerSize)) {
            Platform::Log::Error("Can't decode string prefix");
            return false;
        }
        auto h = static_cast<std::uint32_t>(header);
        if ((h & 1u) == 0) {
            index = h >> 1;
            if (index >= _strings.size()) {
                Platform::Log::Error("Missing string reference index");
                return false;
            }
            text = _strings[index].Text;
            used = headerSize;
        } else {
            std::size_t length = h >> 1;
            if (length > _size - q - headerSize) {
                Platform::Log::Error("Invalid string length");
                return false;
            }
            text = std::string_view();
            if (length > 0) {
                index = _strings.size();
                // The text is taken from the local entry, not read back from the table: reading
                // it back as one wide load after two narrow stores stalls on store forwarding.
                const TableText entry =
                    CheckText(std::string_view(reinterpret_cast<const char*>(_buf + q + headerSize), length));
                text = entry.Text;
                _strings.push_back(entry);
            }
            used = headerSize + length;
        }
        return true;
    }

    // The bytes as well-formed text: themselves when they are, else their mended copy in the arena.
    TableText CheckText(std::string_view raw) {
        if (IsAscii(raw) || ValidUtf8Prefix(raw) == raw.size()) return TableText{raw, false};
        return TableText{CopyToArena(ToValidUtf8(raw)), true};
    }

    // The text of the table's string at `index` for a value to hold: in the arena.
    std::string_view ValueText(std::size_t index) {
        TableText& entry = _strings[index];
        if (!entry.InArena) {
            entry.Text = CopyToArena(entry.Text);
            entry.InArena = true;
        }
        return entry.Text;
    }

    std::string_view CopyToArena(std::string_view text) {
        char* at = _arena->AllocateText(text.size());
        CopyText(at, text.data(), text.size());
        return std::string_view(at, text.size());
    }

    // A decoded string (value or key) counted against the string-byte limit.
    bool CountText(std::string_view text) {
        if (text.size() > _stringBytesLeft) {
            Platform::Log::Error("String references unfold beyond the size limit");
            return false;
        }
        _stringBytesLeft -= text.size();
        return true;
    }

    // Shares the object-table entry named by a reference header; -1 for a missing entry, or for
    // an array still being read (a cyclic value the encoder and the dump could not leave). Out of
    // line: references are rare, and the header read that is inlined around it stays small.
    [[gnu::noinline]] bool ResolveReference(Amf& slot, std::size_t index, std::size_t q,
                                            std::string_view missingMessage) {
        if (index >= _objects.size()) {
            Fail(missingMessage, q);
            return false;
        }
        const ObjectEntry& entry = _objects[index];
        if (entry.Open) {
            Fail("Cyclic reference to an enclosing array at position ", q);
            return false;
        }
        if (!SpendValues(entry.Unfolded)) {
            Fail("Value unfolds beyond the size limit at position ", q);
            return false;
        }
        // The table's bits are borrowed: the copy is let go of without a release.
        Amf named;
        named._bits = entry.Bits;
        slot = ShareOwn(named);
        named._bits = Amf::kUndefinedBits;
        return true;
    }

    struct ObjectHeader {
        std::uint32_t Inline = 0;  // for an inline date or array, the bits above the flag
        std::size_t Used = 0;
        bool Reference = false;
    };

    // The U29 header of a date or array at `q`; a reference header is resolved into the slot.
    // False after logging when the header is cut short or the reference fails.
    [[gnu::always_inline]] bool ReadObjectHeader(Amf& slot, std::size_t q, std::string_view cutMessage,
                                                 std::string_view missingMessage, ObjectHeader& header) {
        std::int32_t bits = 0;
        if (!ReadU29(_buf, q, _size, false, bits, header.Used)) {
            Fail(cutMessage, q);
            return false;
        }
        auto h = static_cast<std::uint32_t>(bits);
        header.Inline = h >> 1;
        header.Reference = (h & 1u) == 0;
        return !header.Reference || ResolveReference(slot, h >> 1, q, missingMessage);
    }

    std::int64_t DecodeDate(Amf& slot, Amf::Node& node, std::size_t q) {
        ObjectHeader header;
        if (!ReadObjectHeader(slot, q, "Can't decode date prefix at position ",
                              "Missing date reference index at position ", header)) {
            return -1;
        }
        if (header.Reference) return 1 + static_cast<std::int64_t>(header.Used);
        _objects.push_back(ObjectEntry{slot._bits, false, 1});
        std::size_t at = q + header.Used;
        if (_size - at < 8) {
            Fail("Can't decode date at position ", at);
            return -1;
        }
        node.D = ReadBigEndianDouble(_buf + at);
        return 1 + static_cast<std::int64_t>(header.Used) + 8;
    }

    // DecodeArray and DecodeArrayContents are inlined into DecodeValue: each row of a list then
    // costs one call instead of three, and the compiler left them out of line on its own.
    [[gnu::always_inline]] std::int64_t DecodeArray(Amf& slot, Amf::Node& node, std::size_t q) {
        ObjectHeader header;
        if (!ReadObjectHeader(slot, q, "Can't decode array prefix at position ",
                              "Missing array reference index at position ", header)) {
            return -1;
        }
        if (header.Reference) return 1 + static_cast<std::int64_t>(header.Used);
        const std::size_t denseCount = header.Inline;
        std::size_t at = q + header.Used;
        // Every dense value takes at least one byte.
        if (denseCount > _size - at) {
            Fail("Invalid dense array portion size at position ", q);
            return -1;
        }
        if (_depth >= kMaxDepth) {
            Fail("Array nesting deeper than 512 levels at position ", q);
            return -1;
        }
        const std::size_t tableIndex = _objects.size();
        _objects.push_back(ObjectEntry{slot._bits, true, 0});
        const std::uint64_t valuesLeftBefore = _valuesLeft;
        ++_depth;
        std::int64_t result = DecodeArrayContents(*node.Parts, at, denseCount);
        --_depth;
        _objects[tableIndex].Open = false;
        _objects[tableIndex].Unfolded = valuesLeftBefore - _valuesLeft + 1;
        return result < 0 ? -1 : static_cast<std::int64_t>(result - static_cast<std::int64_t>(q)) + 1;
    }

    // The values most keyed and dense parts hold (integers, the constants, doubles, short texts
    // and references to table strings) straight into the fresh slot, `at` moved past: they skip
    // the general path. False, with nothing done, for any other value, within five bytes of the
    // buffer's end or when a limit is reached (the general path then reads it or logs the fault).
    [[gnu::always_inline]] bool DecodeCommonValue(Amf& slot, std::size_t& at) {
        // Five bytes: the marker and the widest U29, so that U29Within needs no bounds check.
        const std::uint8_t* const value = _buf + at;
        const std::size_t left = _size - at;
        if (left < 5 || _valuesLeft == 0) return false;
        switch (static_cast<Amf::AmfType>(value[0])) {
            case Amf::AmfType::Undefined:
            case Amf::AmfType::Null:
            case Amf::AmfType::False:
            case Amf::AmfType::True:
                --_valuesLeft;
                slot._bits = Amf::InlineBits(static_cast<Amf::AmfType>(value[0]), 0);
                at += 1;
                return true;
            case Amf::AmfType::Integer: {
                --_valuesLeft;
                std::int32_t integer = 0;
                at += 1 + U29Within(value + 1, true, integer);
                slot._bits = Amf::InlineBits(Amf::AmfType::Integer, integer);
                return true;
            }
            case Amf::AmfType::Double:
                if (left < 9) return false;
                --_valuesLeft;
                Tag(slot, Amf::AmfType::Double)->D = ReadBigEndianDouble(value + 1);
                at += 9;
                return true;
            case Amf::AmfType::String: return DecodeCommonString(slot, at);
            default: return false;
        }
    }

    // A string that TryShortStr reads, for DecodeCommonValue; `at` is at its marker, at least
    // five bytes before the end.
    [[gnu::always_inline]] bool DecodeCommonString(Amf& slot, std::size_t& at) {
        std::string_view text;
        std::size_t used = 0;
        std::size_t index = 0;
        if (!TryShortStr<true>(at + 1, text, used, index)) return false;
        // The table entry is read while it is at hand, before any store.
        const std::string_view held = text.empty() ? text : ValueText(index);
        --_valuesLeft;
        SetText(*Tag(slot, Amf::AmfType::String), held);
        at += 1 + used;
        return true;
    }

    // The keyed part up to the empty key, then the dense values; the end position, or -1.
    [[gnu::always_inline]] std::int64_t DecodeArrayContents(Amf::ArrayParts& parts, std::size_t at,
                                                            std::size_t denseCount) {
        Amf::KeyedPart& keys = parts.Dictionary;
        const std::size_t firstPlace = _keyPlaces.size();
        bool allEarlier = true;
        std::int64_t end = DecodeKeyedPart(keys, at, allEarlier);
        if (!keys.Empty()) {
            const auto level = static_cast<std::size_t>(_depth) - 1;
            if (level < kPredictedLevels) _tables->KeyCounts[level] = static_cast<std::uint32_t>(keys.Count());
            // A large part needs an index anyway, and building it finds repeated keys too; keys
            // that are all earlier strings mostly have identities and are told apart by them.
            const bool checkInIndex = !allEarlier && keys.Count() >= Amf::KeyedPart::kIndexFrom;
            const bool distinct =
                (checkInIndex || KeysDistinct(keys, _keyPlaces.data() + firstPlace, allEarlier)) &&
                keys.IndexAppended(checkInIndex);
            if (!distinct) {
                PinPart(keys);
                keys.FoldRepeatedKeys();
            }
        }
        _keyPlaces.Truncate(firstPlace);
        if (end < 0) return -1;
        at = static_cast<std::size_t>(end);

        // Every dense value takes at least a byte of input, so the dense counts of a well-formed
        // message add up to at most its size: within that budget the claimed count is reserved
        // whole, and a large array neither regrows nor leaves its outgrown copies in the arena.
        // A count beyond what is left of the budget (a malformed claim) gets the small reserve.
        if (denseCount == 0) {
            // A keyed-only array, the common row, has nothing to reserve.
        } else if (denseCount <= _reserveBudget) {
            _reserveBudget -= denseCount;
            parts.List.reserve(denseCount);
        } else {
            parts.List.reserve(std::min(denseCount, kMaxReserve));
        }
        for (std::size_t i = 0; i < denseCount; ++i) {
            Amf& slot = parts.List.emplace_back();
            if (DecodeCommonValue(slot, at)) continue;
            std::int64_t length = DecodeValue(slot, at);
            if (length < 0) {
                Fail("Can't decode array value at position ", at);
                return -1;
            }
            at += static_cast<std::size_t>(length);
        }
        return static_cast<std::int64_t>(at);
    }

    // The identity of the text of the table's string at `index`, given on its first use as a key.
    std::uint32_t KeyIdOf(std::size_t index) {
        const std::uint32_t id = _strings[index].KeyId;
        return id != kNoKeyId ? id : NewKeyId(index);
    }

    [[gnu::noinline]] std::uint32_t NewKeyId(std::size_t index) {
        std::uint32_t& id = _strings[index].KeyId;
        auto& texts = _tables->KeyTexts;
        auto& slots = _tables->KeySlots;
        const std::string_view text = _strings[index].Text;
        if ((texts.size() + 1) * 2 > slots.size()) GrowKeySlots();
        const auto hash = static_cast<std::uint32_t>(AmfData::HashText(text));
        const std::size_t mask = slots.size() - 1;
        for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
            auto& [slotHash, slotId] = slots[s];
            if (slotId == 0) {
                id = static_cast<std::uint32_t>(texts.size());
                texts.push_back(text);
                _tables->KeySeen.push_back(0);
                slots[s] = {hash, id + 1};
                return id;
            }
            if (slotHash == hash && SameText(texts[slotId - 1], text)) {
                id = slotId - 1;
                return id;
            }
        }
    }

    void GrowKeySlots() {
        auto& slots = _tables->KeySlots;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> old;
        old.swap(slots);
        slots.assign(old.empty() ? kFirstKeySlots : old.size() * 2, {});
        const std::size_t mask = slots.size() - 1;
        for (const auto& entry : old) {
            if (entry.second == 0) continue;
            std::size_t s = entry.first & mask;
            while (slots[s].second != 0) s = (s + 1) & mask;
            slots[s] = entry;
        }
    }

    // True when no two of the keys have the same text; `places` holds their places in the
    // string table. `allEarlier`: every key refers to a string that was in the table when the
    // array began.
    bool KeysDistinct(const Amf::KeyedPart& keys, const std::size_t* places, bool allEarlier) {
        // The rows of a list after the first mostly refer to the very table entries of the row
        // before as their keys: the places of the last such part found distinct are distinct again.
        if (!allEarlier) return CheckKeysDistinct(keys, places, false);
        const std::size_t count = keys.Count();
        FlatList<std::size_t>& last = _tables->LastDistinct;
        if (last.size() == count) {
            std::size_t same = 0;
            while (same < count && places[same] == last[same]) ++same;
            if (same == count) return true;
        }
        if (!CheckKeysDistinct(keys, places, true)) return false;
        last.clear();
        for (std::size_t i = 0; i < count; ++i) last.push_back(places[i]);
        return true;
    }

    // KeysDistinct by the texts. Each check marks the identities it meets with its own number, so
    // nothing needs clearing between arrays.
    bool CheckKeysDistinct(const Amf::KeyedPart& keys, const std::size_t* places, bool allEarlier) {
        // A few keys new to the message are compared among themselves, which is cheaper than giving
        // them identities; keys that are all references to earlier strings (the rows of a list,
        // after the first) mostly have their identities already.
        constexpr std::size_t kCompareUpTo = 8;
        const std::size_t count = keys.Count();
        if (count <= kCompareUpTo && !allEarlier) {
            for (std::size_t i = 1; i < count; ++i) {
                for (std::size_t k = 0; k < i; ++k) {
                    if (SameText(keys.EntryAt(i).first, keys.EntryAt(k).first)) return false;
                }
            }
            return true;
        }
        auto& seen = _tables->KeySeen;
        if (++_tables->KeyCheck == 0) {
            std::fill_n(seen.data(), seen.size(), 0);
            _tables->KeyCheck = 1;
        }
        const std::uint32_t check = _tables->KeyCheck;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t id = KeyIdOf(places[i]);
            if (seen[id] == check) return false;
            seen[id] = check;
        }
        return true;
    }

    // Room for the keyed part whose first key is at `at`: as many entries as the last part at
    // this level had, but no more than the rest of the input could hold (a key and a value take
    // a byte each), so that a guess left by an earlier message costs no more than this input's
    // own worth.
    void ReserveKeys(Amf::KeyedPart& keys, std::size_t at) {
        const auto level = static_cast<std::size_t>(_depth) - 1;
        if (level >= kPredictedLevels) return;
        const std::size_t expected = std::min<std::size_t>(_tables->KeyCounts[level], 1 + (_size - at) / 2);
        if (expected > 1) keys.Reserve(expected);
    }

    // The kKeyBytesRead bytes from the text's start lie in the input; a text in the arena may end
    // its block.
    bool ReadableInInput(std::string_view text) const {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data());
        return at - reinterpret_cast<std::uintptr_t>(_buf) < _readableFrom;
    }

    // Key and value pairs up to the empty key, straight into the keyed part, whose keys are
    // checked afterwards; their table places go to the key place list. The position after the
    // empty key, or -1. Each child is in the part before it is read, so a failure leaves the
    // partial value. `allEarlier` turns false at a key new to the string table.
    std::int64_t DecodeKeyedPart(Amf::KeyedPart& keys, std::size_t at, bool& allEarlier) {
        const std::size_t stringsBefore = _strings.size();
        // The part is a fresh one: room is reserved before the loop, unless the part starts with
        // the empty key (0x01) that ends it, as a dense-only array does.
        if (at < _size && _buf[at] != 0x01) ReserveKeys(keys, at);
        for (;;) {
            std::string_view key;
            std::size_t used = 0;
            std::size_t index = 0;
            if (!DecodeStr(at, key, used, index)) {
                Fail("Can't decode array key at position ", at);
                return -1;
            }
            at += used;
            if (key.empty()) return static_cast<std::int64_t>(at);
            if (index >= stringsBefore) allEarlier = false;
            _keyPlaces.push_back(index);
            // Deeper levels fill other parts, so this child stays where it is while it is read.
            Amf& child = ReadableInInput(key) ? keys.AppendUnindexedReadable(key) : keys.AppendUnindexed(key);
            if (DecodeCommonValue(child, at)) continue;
            std::int64_t length = DecodeValue(child, at);
            if (length < 0) {
                Fail("Can't decode array value at position ", at);
                return -1;
            }
            at += static_cast<std::size_t>(length);
        }
    }

    const std::uint8_t* _buf;
    std::size_t _size;
    int _depth = 0;
    // What is left of the two limits on what the value unfolds to.
    std::uint64_t _valuesLeft;
    std::uint64_t _stringBytesLeft;
    std::size_t _reserveBudget;
    // The offsets in the input from which kKeyBytesRead bytes can be read lie below this.
    std::size_t _readableFrom;
    DecoderTables* _tables;
    // The tables' lists while the decode runs (see the constructor).
    FlatList<TableText> _strings;
    FlatList<ObjectEntry> _objects;
    FlatList<std::size_t> _keyPlaces;
    NodeArena* _arena;
};

constexpr std::size_t kFirstSlots = 64;

// A written string's hash and its table index + 1 (0 = free); small, so that the table of a
// large value stays in cache.
struct StringSlot {
    std::uint32_t Hash = 0;
    std::uint32_t Position = 0;
};

// Up to this many written strings are found by a plain scan, which for a command costs less
// than hashing each text and clearing the index afterwards; past it the index takes over.
constexpr std::size_t kScanTexts = 16;

// The encoder's string table, reused per thread as the decoder's tables are.
struct EncoderTables {
    std::vector<StringSlot> Slots;
    std::vector<std::string_view> Texts;
    bool Taken = false;

    void Clear() {
        constexpr std::size_t kKeep = 4096;
        // As the decoder's key index: only what this encode needed is kept and cleared; an
        // encode that never left the scan touched no slot.
        std::size_t needed = kFirstSlots;
        while (needed < (Texts.size() + 1) * 2) needed *= 2;
        if (Texts.size() < kScanTexts) {
            // Untouched.
        } else if (needed > kKeep) {
            std::vector<StringSlot>().swap(Slots);
        } else if (Slots.size() > needed) {
            Slots.assign(needed, StringSlot{});
        } else {
            std::fill(Slots.begin(), Slots.end(), StringSlot{});
        }
        Texts.clear();
        if (Texts.capacity() > kKeep) std::vector<std::string_view>().swap(Texts);
    }
};

class AmfEncoder {
public:
    explicit AmfEncoder(Amf::Strap& strap)
        : _strap(strap), _tables(TakeTables()), _slots(_tables->Slots), _texts(_tables->Texts) {}
    ~AmfEncoder() {
        _tables->Clear();
        if (_tables == &ThreadTables()) {
            _tables->Taken = false;
        } else {
            delete _tables;
        }
    }
    AmfEncoder(const AmfEncoder&) = delete;
    AmfEncoder& operator=(const AmfEncoder&) = delete;

    // Hands the bytes still in the chunk to the strap; the last step of an encode.
    void Flush() {
        _strap.Append(_chunk, _used);
        _used = 0;
    }

    void EncodeValue(const Amf& value) {
        const Amf::AmfType type = value.GetAmfType();
        switch (type) {
            case Amf::AmfType::Undefined:
            case Amf::AmfType::Null:
            case Amf::AmfType::False:
            case Amf::AmfType::True: Marker(type); return;
            case Amf::AmfType::Integer: {
                const std::int32_t integer = value.IntegerPayload();
                if (integer < Amf::AMF_F3_MIN_INT || integer > Amf::AMF_F3_MAX_INT) {
                    Marker(Amf::AmfType::Double);
                    Double(integer);
                } else {
                    Marker(Amf::AmfType::Integer);
                    U29(static_cast<std::uint32_t>(integer));
                }
                return;
            }
            case Amf::AmfType::Double:
                Marker(Amf::AmfType::Double);
                Double(value.NodeOf()->D);
                return;
            case Amf::AmfType::String:
                Marker(Amf::AmfType::String);
                EncodeStr(value.TextPayload());
                return;
            case Amf::AmfType::Date:
                Marker(Amf::AmfType::Date);
                Byte(0x01);
                Double(value.NodeOf()->D);
                return;
            case Amf::AmfType::Array: EncodeArray(*value.NodeOf()->Parts); return;
            default:
                Platform::Log::Error("Unsupported value type: " + AmfTypeName(type));
                Marker(Amf::AmfType::Undefined);
                return;
        }
    }

private:
    static EncoderTables& ThreadTables() {
        static thread_local EncoderTables tables;
        return tables;
    }

    static EncoderTables* TakeTables() {
        EncoderTables& own = ThreadTables();
        if (own.Taken) return new EncoderTables();
        own.Taken = true;
        return &own;
    }

    void Marker(Amf::AmfType type) { Byte(static_cast<std::uint8_t>(type)); }

    // The bytes gather in a fixed chunk that goes to the strap in one piece when full, which
    // keeps the many one- to nine-byte pieces off the strap's growth path.
    void Room(std::size_t count) {
        if (kChunk - _used < count) Flush();
    }
    void Byte(std::uint8_t byte) {
        Room(1);
        _chunk[_used++] = byte;
    }
    void U29(std::uint32_t value) {
        Room(4);
        _used += U29Bytes(value, _chunk + _used);
    }
    void Double(double value) {
        Room(8);
        DoubleBytes(value, _chunk + _used);
        _used += 8;
    }
    void Bytes(const char* data, std::size_t count) {
        if (count > kChunk / 4) {
            Flush();
            _strap.Append(reinterpret_cast<const std::uint8_t*>(data), count);
            return;
        }
        Room(count);
        CopyText(_chunk + _used, data, count);
        _used += count;
    }

    void EncodeArray(const Amf::ArrayParts& payload) {
        Marker(Amf::AmfType::Array);
        U29((static_cast<std::uint32_t>(payload.List.size()) << 1) | 1u);
        for (const auto& [key, child] : payload.Dictionary) {
            // The empty key ends the keyed part on the wire; writing it would shift every
            // following value into the dense part.
            if (key.empty()) {
                Platform::Log::Error("Can't encode an empty array key");
                continue;
            }
            EncodeStr(key);
            EncodeValue(child);
        }
        Byte(0x01);
        for (const Amf& child : payload.List) EncodeValue(child);
    }

    void EncodeStr(std::string_view text) {
        if (text.empty()) {
            Byte(0x01);
            return;
        }
        auto [index, isNew] = GetStrIdx(text);
        if (!isNew) {
            U29(index << 1);
            return;
        }
        U29((static_cast<std::uint32_t>(text.size()) << 1) | 1u);
        Bytes(text.data(), text.size());
    }

    // The index of a string already written, or the next index for a new one.
    std::pair<std::uint32_t, bool> GetStrIdx(std::string_view text) {
        if (_texts.size() < kScanTexts) {
            const std::string_view* texts = _texts.data();
            const std::size_t count = _texts.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (SameText(texts[i], text)) return {static_cast<std::uint32_t>(i), false};
            }
            _texts.push_back(text);
            if (_texts.size() == kScanTexts) IndexScannedTexts();
            return {static_cast<std::uint32_t>(_texts.size() - 1), true};
        }
        return GetIndexedStrIdx(text);
    }

    // GetStrIdx past the scanned texts; out of line, so that the scan of a command's few texts
    // stays small.
    [[gnu::noinline]] std::pair<std::uint32_t, bool> GetIndexedStrIdx(std::string_view text) {
        if ((_texts.size() + 1) * 2 > _slots.size()) Grow();
        const auto hash = static_cast<std::uint32_t>(AmfData::HashText(text));
        std::size_t mask = _slots.size() - 1;
        for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
            StringSlot& slot = _slots[s];
            if (slot.Position == 0) {
                const auto index = static_cast<std::uint32_t>(_texts.size());
                _texts.push_back(text);
                slot = StringSlot{hash, index + 1};
                return {index, true};
            }
            // The stored hash spares reading the other text for all but true matches.
            if (slot.Hash == hash && SameText(_texts[slot.Position - 1], text)) return {slot.Position - 1, false};
        }
    }

    // Puts the texts found by scanning so far into the index, which the encode uses from now on.
    [[gnu::noinline]] void IndexScannedTexts() {
        if (_slots.size() < kFirstSlots) _slots.assign(kFirstSlots, StringSlot{});
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = 0; i < _texts.size(); ++i) {
            const auto hash = static_cast<std::uint32_t>(AmfData::HashText(_texts[i]));
            std::size_t s = hash & mask;
            while (_slots[s].Position != 0) s = (s + 1) & mask;
            _slots[s] = StringSlot{hash, static_cast<std::uint32_t>(i + 1)};
        }
    }

    void Grow() {
        std::vector<StringSlot> old;
        old.swap(_slots);
        _slots.assign(old.empty() ? kFirstSlots : old.size() * 2, StringSlot{});
        // The table holds at most half as many texts as slots before it grows again.
        _texts.reserve(_slots.size() / 2);
        std::size_t mask = _slots.size() - 1;
        for (const StringSlot& entry : old) {
            if (entry.Position == 0) continue;
            std::size_t s = entry.Hash & mask;
            while (_slots[s].Position != 0) s = (s + 1) & mask;
            _slots[s] = entry;
        }
    }

    static constexpr std::size_t kChunk = 4096;

    Amf::Strap& _strap;
    std::uint8_t _chunk[kChunk];
    std::size_t _used = 0;
    EncoderTables* _tables;
    // Open-addressing index over the written strings, in table order; the texts point into the
    // value being encoded, which does not change while it is written.
    std::vector<StringSlot>& _slots;
    std::vector<std::string_view>& _texts;
};

}  // namespace AmfData::Internal

std::int32_t Amf::Decode(const std::uint8_t* buf, std::size_t size) {
    // Positions and lengths are 32-bit; bytes beyond that are treated as absent.
    size = std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max());
    SetAmfType(AmfType::Undefined);
    AmfData::Internal::AmfDecoder decoder(buf, size);
    return static_cast<std::int32_t>(decoder.DecodeValue(*this, 0));
}

Amf Amf::Decode(const std::vector<std::uint8_t>& data) {
    Amf value;
    value.Decode(data.data(), data.size());
    return value;
}

std::int32_t Amf::Encode(Strap& strap) const {
    std::size_t before = strap.Size();
    // A command fits at once instead of growing byte by byte.
    if (before == 0) strap.Reserve(256);
    AmfData::Internal::AmfEncoder encoder(strap);
    encoder.EncodeValue(*this);
    encoder.Flush();
    return static_cast<std::int32_t>(strap.Size() - before);
}

void Amf::Strap::WriteTo(std::ostream& stream) const {
    stream.write(reinterpret_cast<const char*>(_bytes.data()), static_cast<std::streamsize>(_bytes.size()));
}

void Amf::SerializeAmf(std::ostream& stream) const {
    Strap strap;
    Encode(strap);
    strap.WriteTo(stream);
}

bool Amf::Save(const std::string& fileName) const {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    SerializeAmf(file);
    file.flush();
    return static_cast<bool>(file);
}
