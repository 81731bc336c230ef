/*
 * Implements a variant value held in one word: small scalars sit in the handle itself, while
 * doubles, texts and arrays live in a reference-counted node. An Array node has two parts, a keyed
 * dictionary and a dense list, and iteration and ToList use the dictionary as soon as it has an
 * entry. Methods that write turn the value into an Array first and so drop a scalar, while const
 * readers fall back to a default or an empty value. Changes are made in the node itself, so each
 * handle that shares it sees them. Failed number conversions are logged and give 0.
 */
#include "core/amf/amf.h"

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

#include "core/amf/internal/node_arena.h"
#include "core/amf/internal/number_text.h"
#include "platform/log/log.h"

namespace {

using AmfData::Internal::NumberParse;

constexpr std::string_view kIntegerParseError = "integer parse error";
constexpr std::string_view kInt32Overflow = "Value was either too large or too small for an Int32.";
constexpr std::string_view kInt64Overflow = "Value was either too large or too small for an Int64.";
constexpr std::string_view kDoubleFormat = "Input string was not in a correct format.";
constexpr std::string_view kDoubleOverflow = "Value was either too large or too small for a Double.";

template <class Int>
std::string IntegerText(Int value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion can't
    // run out of room and its error can be ignored.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

// The integer reading of a String value shared by IntValue and LongValue: the digit loop first,
// then the integer grammar, then the decimal grammar truncated toward zero.
std::int64_t IntegerOfText(std::string_view text, std::int64_t min, std::int64_t max,
                           std::string_view overflowMessage) {
    // Empty text counts as 0 without a log entry, unlike text that can't be read.
    if (text.empty()) return 0;
    std::uint64_t digits = 0;
    if (AmfData::Internal::ParseDigitsOnly(text, static_cast<std::uint64_t>(max), digits)) {
        return static_cast<std::int64_t>(digits);
    }
    std::int64_t result = 0;
    // Only success ends here. Text that is too large or no integer goes on to the decimal reading,
    // which decides between the two error messages.
    if (AmfData::Internal::ParseInteger(text, min, max, result) == NumberParse::Ok) return result;
    switch (AmfData::Internal::ParseTruncated(text, min, max, result)) {
        case NumberParse::Ok: return result;
        case NumberParse::Overflow: Platform::Log::Error(overflowMessage); return 0;
        case NumberParse::Invalid: break;
    }
    Platform::Log::Error(kIntegerParseError);
    return 0;
}

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4, whereas IntegerOfText cuts decimals off.
std::int64_t IntegerOfDouble(double value, double min, double maxExclusive, std::string_view overflowMessage) {
    // Written as a negation so that NaN, for which each comparison is false, is refused as well.
    // Casting an out-of-range double would be undefined.
    if (!(value >= min && value < maxExclusive)) {
        Platform::Log::Error(overflowMessage);
        return 0;
    }
    return static_cast<std::int64_t>(AmfData::Internal::RoundHalfEven(value));
}

void AppendSpaces(std::string& out, int count) { out.append(static_cast<std::size_t>(count), ' '); }

}  // namespace

// A value outside the named types has no case and comes out as its number, so a message can still
// show it.
std::string AmfTypeName(Amf::AmfType type) {
    switch (type) {
        case Amf::AmfType::Undefined: return "Undefined";
        case Amf::AmfType::Null: return "Null";
        case Amf::AmfType::False: return "False";
        case Amf::AmfType::True: return "True";
        case Amf::AmfType::Integer: return "Integer";
        case Amf::AmfType::Double: return "Double";
        case Amf::AmfType::String: return "String";
        case Amf::AmfType::XmlDoc: return "XmlDoc";
        case Amf::AmfType::Date: return "Date";
        case Amf::AmfType::Array: return "Array";
        case Amf::AmfType::Object: return "Object";
        case Amf::AmfType::Xml: return "Xml";
        case Amf::AmfType::ByteArray: return "ByteArray";
    }
    return IntegerText(static_cast<std::int32_t>(type));
}

static_assert(sizeof(Amf) == 8 && sizeof(void*) == 8, "a handle is one word holding a pointer or a scalar");
// Allocates a node without an arena, with a copy of the text right behind it. The text has no
// terminator and must be read with TextSize; it goes with the node's block and is not deleted on
// its own. The caller still has to set the type.
Amf::Node* Amf::NewHeapNode(std::string_view text) {
    static_assert(alignof(Node) >= 2, "a node pointer leaves bit 0 to the inline flag");
    // The text trails the node in the same allocation.
    void* memory = ::operator new(sizeof(Node) + text.size());
    Node* node = new (memory) Node();
    if (!text.empty()) {
        char* trailing = reinterpret_cast<char*>(node + 1);
        std::memcpy(trailing, text.data(), text.size());
        node->Text = trailing;
        node->TextSize = static_cast<std::uint32_t>(text.size());
    }
    return node;
}

// Makes sure the value has a node and returns it. An inline scalar moves into a new one with its
// type and payload. The method is const because the value stays the same and only its
// representation changes.
Amf::Node& Amf::Own() const {
    if (IsInline()) {
        Node* node = NewHeapNode(std::string_view());
        node->Type = static_cast<std::uint8_t>(GetAmfType());
        node->L = IntegerPayload();
        // Has to come last: the type and payload above are still read from the old inline bits.
        _bits = reinterpret_cast<std::uintptr_t>(node);
    }
    return *NodeOf();
}

// Counts one more holder and returns the bits for the second handle. An inline value gets a node
// first, so that both handles point to the same one and a later change through either is seen by
// both.
std::uint64_t Amf::ShareBits() const {
    Own().Refs.fetch_add(1, std::memory_order_relaxed);
    // Has to be read after Own(), which may have replaced the inline bits with a pointer.
    return _bits;
}

void Amf::Destroy(Node* node) noexcept {
    // Most nodes of a decoded tree are leaves that hold nothing of their own and go while their
    // parent's release gathers the count-offs of their arena: that path makes no call, so it
    // needs no stack frame.
    static_assert(std::is_trivially_destructible_v<Node>);
    // A node with parts or text of its own must take the long way, or these would leak. The short
    // way skips ~Node(), which the assertion above allows.
    if (node->Parts == nullptr && !node->OwnsText && node->Arena != nullptr && node->Arena->TryReleaseInBatch()) {
        return;
    }
    DestroyWhole(node);
}

void Amf::DestroyWhole(Node* node) noexcept {
    // Copied out first, because the node's lifetime ends before the arena is told.
    AmfData::Internal::NodeArena* arena = node->Arena;
    // The number of arena allocations given back: 1 for the node, 2 when its parts come from the
    // same arena.
    std::uint64_t pieces = 1;
    if (node->Parts == nullptr) {
        // A leaf.
    } else if (arena != nullptr && AmfData::Internal::PartArena(node->Parts) == arena) {
        // Parts from the node's own arena (a decoded array's) are counted off with the node, in
        // one step instead of two.
        {
            // Children released by the destructor fall within this cascade, which is what lets
            // arena leaves among them take the short path in Destroy.
            AmfData::Internal::NodeArena::ReleaseCascade cascade;
            node->Parts->~ArrayParts();
        }
        pieces = 2;
    } else {
        DestroyParts(node->Parts);
    }
    // Text that trails its node has no block of its own; only text marked as owned is deleted
    // here.
    if (node->OwnsText) delete[] node->Text;
    node->~Node();
    // The memory goes back to where it came from: the arena, or the operator new call in
    // NewHeapNode.
    if (arena != nullptr) {
        arena->ReleaseNode(pieces);
    } else {
        ::operator delete(static_cast<void*>(node));
    }
}

// A double needs all 64 bits, while the handle keeps bit 0 as its inline flag, so it can't be
// stored inline.
Amf::Amf(double value) : _bits(reinterpret_cast<std::uintptr_t>(NewHeapNode(std::string_view()))) {
    NodeOf()->Type = static_cast<std::uint8_t>(AmfType::Double);
    NodeOf()->D = value;
}

Amf::Amf(std::string_view value) : _bits(reinterpret_cast<std::uintptr_t>(NewHeapNode(value))) {
    NodeOf()->Type = static_cast<std::uint8_t>(AmfType::String);
}

Amf Amf::NewArray() {
    Amf result;
    result.SetAmfType(AmfType::Array);
    return result;
}

// Changes the type in place and drops what the old type held in a text or in parts. Parts are made
// on entering Array and removed on leaving it, so other methods may use them after checking the
// type alone.
void Amf::SetAmfType(AmfType type) {
    // Keeps the content of a value that already has the type; without this, each EnsureArray would
    // empty the array.
    if (GetAmfType() == type) return;
    if (IsInline() && !NeedsNode(type)) {
        // The integer payload stays, as it does in a node.
        _bits = InlineBits(type, IntegerPayload());
        return;
    }
    // From here the node is changed without a look at its count, so other handles on it change
    // type too.
    Node& node = Own();
    if (node.Type == static_cast<std::uint8_t>(AmfType::String)) {
        if (node.OwnsText) delete[] node.Text;
        node.OwnsText = false;
        // Points at a static empty text, so no pointer to deleted memory stays behind.
        node.Text = "";
        node.TextSize = 0;
    }
    if (node.Type == static_cast<std::uint8_t>(AmfType::Array)) {
        // Detached before the children are destroyed, so the node never points at parts that are
        // going away.
        ArrayParts* parts = std::exchange(node.Parts, nullptr);
        DestroyParts(parts);
    }
    if (type == AmfType::Array) node.Parts = NewParts(nullptr);
    node.Type = static_cast<std::uint8_t>(type);
}

// Runs the destructor and then returns the memory, both within one cascade that gathers the
// children's releases.
void Amf::DestroyParts(ArrayParts* parts) noexcept {
    AmfData::Internal::NodeArena::ReleaseCascade cascade;
    parts->~ArrayParts();
    AmfData::Internal::ReleasePart(parts);
}

// Any other type loses its value: writing key "x" on the Integer 5 leaves an Array that holds just
// "x".
void Amf::EnsureArray() { SetAmfType(AmfType::Array); }

// Valid only on an Array; neither this nor the two accessors below check it, so callers test the
// type or call EnsureArray first.
Amf::KeyedPart& Amf::Keys() { return NodeOf()->Parts->Dictionary; }
Amf::DensePart& Amf::Dense() { return NodeOf()->Parts->List; }
const Amf::ArrayParts& Amf::Parts() const { return *NodeOf()->Parts; }

void Amf::ThrowDuplicateKey(std::string_view key) const {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + std::string(key));
}

// A scalar counts as empty too: the Integer 5 gives true.
bool Amf::IsEmpty() const {
    return !IsArray() || (Parts().List.empty() && Parts().Dictionary.Empty());
}

// One keyed entry makes an Array an object, even beside dense children. An Array without entries
// is not one.
bool Amf::IsObject() const { return IsArray() && !Parts().Dictionary.Empty(); }

const Amf::KeyedPart& Amf::Content() const {
    // One shared empty dictionary lets the method return a reference for scalars and unkeyed
    // arrays as well, so callers can search without a test.
    static const KeyedPart empty;
    return IsObject() ? Parts().Dictionary : empty;
}

std::size_t Amf::IndexedSize() const { return IsArray() ? Parts().List.size() : 0; }
std::size_t Amf::AssocSize() const { return IsArray() ? Parts().Dictionary.Count() : 0; }

// Types without a number, such as False, Null and Array, give 0 without a log entry.
std::int32_t Amf::IntValue() const {
    switch (GetAmfType()) {
        case AmfType::True: return 1;
        case AmfType::Integer: return IntegerPayload();
        case AmfType::Double:
            return static_cast<std::int32_t>(
                IntegerOfDouble(NodeOf()->D, -2147483648.5, 2147483647.5, kInt32Overflow));
        case AmfType::String:
            return static_cast<std::int32_t>(IntegerOfText(TextPayload(), std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max(), kInt32Overflow));
        default: return 0;
    }
}

std::int64_t Amf::LongValue() const {
    switch (GetAmfType()) {
        case AmfType::True: return 1;
        case AmfType::Integer: return IntegerPayload();
        // The limits need no half here, since doubles of this size are whole numbers. 2^63 itself
        // is one above the largest value and is excluded.
        case AmfType::Double: return IntegerOfDouble(NodeOf()->D, -0x1p63, 0x1p63, kInt64Overflow);
        case AmfType::String:
            return IntegerOfText(TextPayload(), std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                 kInt64Overflow);
        default: return 0;
    }
}

double Amf::DoubleValue() const {
    switch (GetAmfType()) {
        case AmfType::True: return 1;
        case AmfType::Integer: return IntegerPayload();
        case AmfType::Double: return NodeOf()->D;
        case AmfType::String: {
            const std::string_view text = TextPayload();
            // Handled before parsing, so empty text is 0 and not a logged format error.
            if (text.empty()) return 0;
            double result = 0;
            switch (AmfData::Internal::ParseDouble(text, result)) {
                case NumberParse::Ok: return result;
                case NumberParse::Overflow: Platform::Log::Error(kDoubleOverflow); return 0;
                case NumberParse::Invalid: Platform::Log::Error(kDoubleFormat); return 0;
            }
            return 0;
        }
        default: return 0;
    }
}

// Booleans become "0" and "1", not words, so their text reads back as the same number. Null, Array
// and the other types without a case give empty text.
std::string Amf::StringValue() const {
    switch (GetAmfType()) {
        case AmfType::False: return "0";
        case AmfType::True: return "1";
        case AmfType::Integer: return IntegerText(IntegerPayload());
        case AmfType::Double: return AmfData::Internal::FormatGeneral(NodeOf()->D);
        case AmfType::String: return std::string(TextPayload());
        default: return std::string();
    }
}

namespace {

// The child under the key when the value is an Array holding it.
const Amf* FindChild(const Amf& value, std::string_view key) {
    // The pointer leads into the value's own dictionary, or is null for a missing key and for a
    // scalar.
    return value.IsArray() ? value.Content().Find(key) : nullptr;
}

}  // namespace

// The default stands in for a missing key only. A child that is there but can't be read as a
// number gives 0, not the default; the other numeric overloads work the same way.
std::int32_t Amf::Get(std::string_view key, std::int32_t defaultValue) const {
    const Amf* child = FindChild(*this, key);
    return child != nullptr ? child->IntValue() : defaultValue;
}

std::int64_t Amf::Get(std::string_view key, std::int64_t defaultValue) const {
    const Amf* child = FindChild(*this, key);
    return child != nullptr ? child->LongValue() : defaultValue;
}

bool Amf::Get(std::string_view key, bool defaultValue) const {
    const Amf* child = FindChild(*this, key);
    // Only numbers above zero are true: -1 is false, and so is the Double 0.5, which rounds to 0.
    return child != nullptr ? child->IntValue() > 0 : defaultValue;
}

double Amf::Get(std::string_view key, double defaultValue) const {
    const Amf* child = FindChild(*this, key);
    return child != nullptr ? child->DoubleValue() : defaultValue;
}

float Amf::Get(std::string_view key, float defaultValue) const {
    const Amf* child = FindChild(*this, key);
    return child != nullptr ? static_cast<float>(child->DoubleValue()) : defaultValue;
}

std::string Amf::Get(std::string_view key, const char* defaultValue) const {
    const Amf* child = FindChild(*this, key);
    if (child != nullptr) return child->StringValue();
    // A null default is accepted and becomes empty text, since a std::string can't be built from a
    // null pointer.
    return defaultValue != nullptr ? std::string(defaultValue) : std::string();
}

std::string Amf::Get(std::string_view key, const std::string& defaultValue) const {
    const Amf* child = FindChild(*this, key);
    return child != nullptr ? child->StringValue() : defaultValue;
}

std::optional<std::string> Amf::Get(std::string_view key, std::optional<std::string> defaultValue) const {
    const Amf* child = FindChild(*this, key);
    return child != nullptr ? std::optional<std::string>(child->StringValue()) : defaultValue;
}

// Takes a literal nullptr, which would also convert to const char*. A missing key then gives no
// value, so the caller can tell it from empty text.
std::optional<std::string> Amf::Get(std::string_view key, std::nullptr_t) const {
    return Get(key, std::optional<std::string>());
}

// The return value says whether the key exists, not whether its child was a number. `result` is
// written either way, with 0 for a missing key.
bool Amf::TryGetInt(std::string_view key, std::int32_t& result) const {
    const Amf* child = FindChild(*this, key);
    result = child != nullptr ? child->IntValue() : 0;
    return child != nullptr;
}

bool Amf::TryGetString(std::string_view key, std::string& result) const {
    const Amf* child = FindChild(*this, key);
    result = child != nullptr ? child->StringValue() : std::string();
    return child != nullptr;
}

bool Amf::ContainsKey(std::string_view key) const { return FindChild(*this, key) != nullptr; }

// Adds the key if it is missing, so even a mere read through a non-const value can grow the
// dictionary or turn a scalar into an Array.
Amf& Amf::operator[](std::string_view key) {
    EnsureArray();
    return Keys().GetOrAdd(key);
}

// Leaves the value alone: a missing key gives a new default value that is not stored.
Amf Amf::operator[](std::string_view key) const {
    const Amf* child = FindChild(*this, key);
    return child != nullptr ? *child : Amf();
}

namespace {

// Refuses negative indexes only; the callers deal with an index past the end themselves.
void CheckIndex(int index) {
    if (index < 0) throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
}

}  // namespace

Amf& Amf::operator[](int index) {
    CheckIndex(index);
    EnsureArray();
    if (static_cast<std::size_t>(index) < Dense().size()) return Dense()[static_cast<std::size_t>(index)];
    // An index past the end gets a spare value kept beside the list, so the reference stays valid
    // without growing the list. It is reset on each such access: with two children, a[5] = x
    // leaves the size at 2, and a later a[6] starts from a default value.
    std::unique_ptr<Amf>& placeholder = NodeOf()->Parts->UndefinedAmf;
    if (placeholder == nullptr) {
        placeholder = std::make_unique<Amf>();
    } else {
        *placeholder = Amf();
    }
    return *placeholder;
}

Amf Amf::operator[](int index) const {
    CheckIndex(index);
    if (static_cast<std::size_t>(index) < IndexedSize()) return Parts().List[static_cast<std::size_t>(index)];
    return Amf();
}

// Replaces an existing child and never grows the list. A bad index, including a negative one, is
// logged and not thrown, though a scalar has become an empty Array by then.
void Amf::Set(int index, const Amf& child) {
    EnsureArray();
    if (index >= 0 && static_cast<std::size_t>(index) < Dense().size()) {
        Dense()[static_cast<std::size_t>(index)] = child;
        return;
    }
    Platform::Log::Error("Can't set value at index " + IntegerText(index) + "; size of array is " +
                         IntegerText(Dense().size()));
}

// Appends to the dense list only. If the value also has keyed entries, iteration and ToList pass
// over the new child.
void Amf::Add(const Amf& child) {
    EnsureArray();
    Dense().push_back(child);
}

void Amf::Unset(std::string_view key) {
    EnsureArray();
    Keys().Remove(key);
}

// Turns a scalar into an empty Array before looking, whereas ContainsKey changes nothing.
bool Amf::IsSet(std::string_view key) {
    EnsureArray();
    return Keys().ContainsKey(key);
}

std::vector<Amf> Amf::ToList() const {
    std::vector<Amf> result;
    if (!IsArray()) return result;
    const ArrayParts& v = Parts();
    // Keyed entries win over dense ones: with a = 1 in the dictionary and 2, 3 in the list, the
    // result holds just 1.
    if (!v.Dictionary.Empty()) {
        result.reserve(v.Dictionary.Count());
        for (const auto& entry : v.Dictionary) result.push_back(entry.second);
    } else {
        result.assign(v.List.begin(), v.List.end());
    }
    return result;
}

// Different types are unequal even for the same number, so Integer 1 differs from Double 1.0.
// Types without a case below, Array among them, compare equal on type alone, whatever they hold.
bool Amf::EqualsNonObject(const Amf& other) const {
    if (GetAmfType() != other.GetAmfType()) return false;
    switch (GetAmfType()) {
        case AmfType::Integer: return IntegerPayload() == other.IntegerPayload();
        // Compared at float precision: 16777216 and 16777217 round to the same float and count as
        // equal.
        case AmfType::Double: return static_cast<float>(NodeOf()->D) == static_cast<float>(other.NodeOf()->D);
        case AmfType::String: return TextPayload() == other.TextPayload();
        default: return true;
    }
}

Amf::Iterator Amf::begin() const {
    if (!IsArray()) {
        // Logged here and not in end(), so a loop over a scalar leaves one message.
        Platform::Log::Error("Try to iterator for not array amf");
        return Iterator();
    }
    const ArrayParts& v = Parts();
    return Iterator(&v, !v.Dictionary.Empty(), 0);
}

Amf::Iterator Amf::end() const {
    if (!IsArray()) return Iterator();
    const ArrayParts& v = Parts();
    // Has to choose the part as begin() does. Adding the first key between the two calls would
    // switch one of them from the list to the dictionary.
    bool keyed = !v.Dictionary.Empty();
    return Iterator(&v, keyed, keyed ? v.Dictionary.Count() : v.List.size());
}

// Picks the conversion by the exact type held in the any. There is no widening, so a type not
// listed, such as short, falls through to a default value, as an empty any does.
Amf Amf::Parse(const std::any& input) {
    using AmfData::CMixArray;
    using AmfData::PlainDictionary;
    using AmfData::PlainList;
    if (!input.has_value()) return Amf();
    const std::type_info& type = input.type();
    if (type == typeid(std::nullptr_t)) return Amf();
    if (type == typeid(bool)) return Parse(std::any_cast<bool>(input));
    if (type == typeid(float)) return Parse(std::any_cast<float>(input));
    if (type == typeid(double)) return Parse(std::any_cast<double>(input));
    if (type == typeid(std::int32_t)) return Parse(std::any_cast<std::int32_t>(input));
    // long and long long are separate types even where both have 64 bits, so each needs its own
    // test.
    if (type == typeid(long)) return Parse(std::any_cast<long>(input));
    if (type == typeid(long long)) return Parse(std::any_cast<long long>(input));
    if (type == typeid(std::string)) return Parse(std::any_cast<const std::string&>(input));
    if (type == typeid(const char*)) return Parse(std::any_cast<const char*>(input));
    if (type == typeid(CMixArray)) return ParseMixArray(std::any_cast<const CMixArray&>(input));
    if (type == typeid(PlainList)) return Parse(std::any_cast<const PlainList&>(input));
    if (type == typeid(PlainDictionary)) return Parse(std::any_cast<const PlainDictionary&>(input));
    if (type == typeid(std::vector<std::string>)) return Parse(std::any_cast<const std::vector<std::string>&>(input));
    if (type == typeid(std::vector<std::int32_t>)) return Parse(std::any_cast<const std::vector<std::int32_t>&>(input));
    return Amf();
}

// Fixed elements keep their order in the dense list and Dynamic entries go into the dictionary.
// Nested arrays come back here through Parse, one call deeper per level.
Amf Amf::ParseMixArray(const AmfData::CMixArray& input) {
    Amf result = NewArray();
    result.Dense().reserve(input.Fixed.size());
    for (const std::any& element : input.Fixed) result.Dense().push_back(Parse(element));
    for (const auto& [key, value] : input.Dynamic) result.Keys().Set(key, Parse(value));
    return result;
}

namespace {

std::any PlainOf(const Amf& child) {
    switch (child.GetAmfType()) {
        case Amf::AmfType::Undefined:
        // Undefined and Null become empty text, so a trip through ToMixArray and Parse gives a
        // String in their place.
        case Amf::AmfType::Null: return std::string();
        case Amf::AmfType::String: return child.StringValue();
        case Amf::AmfType::False: return false;
        case Amf::AmfType::True: return true;
        case Amf::AmfType::Integer: return child.IntValue();
        case Amf::AmfType::Double: return child.DoubleValue();
        // Recurses through ToMixArray, so a whole subtree is converted.
        case Amf::AmfType::Array: return child.ToMixArray();
        case Amf::AmfType::Date: return std::any();
        default:
            Platform::Log::Error("Unsupported value type: " + AmfTypeName(child.GetAmfType()));
            return std::any();
    }
}

}  // namespace

AmfData::CMixArray Amf::ToMixArray() const {
    if (!IsArray()) return AmfData::CMixArray(0);
    const ArrayParts& v = Parts();
    AmfData::CMixArray result(v.List.size(), v.Dictionary.Count());
    for (const auto& [key, child] : v.Dictionary) result.Dynamic.Set(key, PlainOf(child));
    // Fixed has its full size from the constructor, so elements are assigned by index and not
    // appended.
    for (std::size_t i = 0; i < v.List.size(); ++i) result.Fixed[i] = PlainOf(v.List[i]);
    return result;
}

namespace {

// Cuts the fraction off, so 1500.9 gives "1500". NaN and values beyond 64 bits are handled first,
// because casting them would be undefined.
std::string WholeMilliseconds(double value) {
    if (std::isnan(value)) return "0";
    // Includes 2^63 itself, which is one above the largest 64-bit value.
    if (value >= 0x1p63) return IntegerText(std::numeric_limits<std::int64_t>::max());
    if (value < -0x1p63) return IntegerText(std::numeric_limits<std::int64_t>::min());
    return IntegerText(static_cast<std::int64_t>(value));
}

}  // namespace

// Appends the value's text to `out`, calling itself for children. `indent` is the column of the
// enclosing block; the opening line is not indented, since it follows a key or a separator.
void Amf::DumpTo(int indent, std::string& out) const {
    switch (GetAmfType()) {
        case AmfType::Null: out += "null"; return;
        case AmfType::False: out += "false"; return;
        case AmfType::True: out += "true"; return;
        case AmfType::Integer: {
            // Straight into the text: a dump of a large tree is mostly numbers.
            char digits[16];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, IntegerPayload()).ptr);
            return;
        }
        case AmfType::Double: out += StringValue(); return;
        case AmfType::String:
            out += '"';
            out += TextPayload();
            out += '"';
            return;
        case AmfType::Date: out += WholeMilliseconds(NodeOf()->D); return;
        case AmfType::Array: break;
        default: out += "undefined"; return;
    }
    // The block opens with " [" when there are dense children, else " {"; keyed entries come
    // first, one a line, then the dense children on one line.
    // The separators are appended with their lengths: this runs for every entry of a tree.
    const ArrayParts& parts = Parts();
    // Entries sit four columns deeper than the block, and the closing bracket returns to `indent`:
    // 0, 4, 8 for nested levels.
    const int inner = indent + 4;
    const bool dense = !parts.List.empty();
    out += dense ? " [\n" : " {\n";
    for (const auto& [key, child] : parts.Dictionary) {
        AppendSpaces(out, inner);
        out += '"';
        out += key;
        out.append("\":", 2);
        child.DumpTo(inner, out);
        // The separator follows the last entry as well, so the output is meant for reading and is
        // not strict JSON.
        out.append(", \n", 3);
    }
    AppendSpaces(out, inner);
    for (const Amf& child : parts.List) {
        child.DumpTo(inner, out);
        out.append(", ", 2);
    }
    out += '\n';
    AppendSpaces(out, indent);
    out += dense ? " ]" : " }";
}

std::string Amf::Dump() const {
    std::string out;
    DumpTo(0, out);
    return out;
}
