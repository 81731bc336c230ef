/*
 * Turns the bodies of room messages into bytes and back. Each encoder fills a fresh Writer and
 * hands over its buffer; the matching decoder reads the same fields in the same order through a
 * Reader, which keeps a position and throws RecordError as soon as a field would run past the end.
 * A change of order or width on one side must therefore be made on the other. Decoders finish with
 * End, so leftover bytes are an error, except for the event decoder, which takes whatever remains
 * as its content.
 */
#include "platform/relay/room_records.h"

#include <bit>
#include <cstring>

namespace Platform::Relay {
namespace {

class Writer {
public:
    void U8(std::uint8_t value) { _out.push_back(value); }
    void U(std::uint64_t value, int bytes) {
        // Least significant byte first, whatever the machine's own byte order: U(0x0102, 2)
        // appends 02 and then 01.
        for (int i = 0; i < bytes; ++i) _out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Text(const std::string& text) {
        // The four-byte length lets Reader::Text find the end, so a text may hold zero bytes.
        U(text.size(), 4);
        _out.insert(_out.end(), text.begin(), text.end());
    }
    void Bytes(std::span<const std::uint8_t> bytes) { _out.insert(_out.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t> Take() { return std::move(_out); }

private:
    std::vector<std::uint8_t> _out;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : _in(in) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(U(1)); }
    std::uint64_t U(int bytes) {
        Need(static_cast<std::size_t>(bytes));
        std::uint64_t value = 0;
        // The cast to 64 bits comes before the shift, because a byte promoted to int could not be
        // shifted by 32 or more.
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(_in[_at + i]) << (8 * i);
        _at += static_cast<std::size_t>(bytes);
        return value;
    }
    std::string Text() {
        const std::uint64_t size = U(4);
        // The claimed length is checked before the string is built, so a short body that claims
        // gigabytes throws instead of allocating them.
        Need(size);
        std::string text(reinterpret_cast<const char*>(_in.data() + _at), size);
        _at += size;
        return text;
    }
    std::span<const std::uint8_t> Rest() {
        // Moves the position to the end, so a following End would pass. The span is empty when
        // nothing is left.
        auto rest = _in.subspan(_at);
        _at = _in.size();
        return rest;
    }
    void Bytes(std::uint8_t* out, std::size_t size) {
        Need(size);
        if (size > 0) std::memcpy(out, _in.data() + _at, size);  // an empty list has no storage
        _at += size;
    }
    void End() const {
        if (_at != _in.size()) throw RecordError(std::to_string(_in.size() - _at) + " trailing bytes");
    }

private:
    void Need(std::uint64_t size) const {
        // Compares with what is left. The position never passes the end, so the subtraction cannot
        // wrap.
        if (size > _in.size() - _at) throw RecordError("truncated body");
    }
    std::span<const std::uint8_t> _in;
    std::size_t _at = 0;
};

void PutProperties(Writer& out, const Properties& properties) {
    out.U(properties.size(), 2);
    for (const auto& [key, value] : properties) {
        out.Text(key);
        // The variant's index is the type tag, and the cases in GetProperties must match it: 0
        // bool, 1 integer, 2 double, 3 text. Reordering the variant's alternatives would change
        // the byte form.
        out.U8(static_cast<std::uint8_t>(value.index()));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) out.U8(v ? 1 : 0);
                else if constexpr (std::is_same_v<T, std::int64_t>) out.U(static_cast<std::uint64_t>(v), 8);
                else if constexpr (std::is_same_v<T, double>) out.U(std::bit_cast<std::uint64_t>(v), 8);
                else out.Text(v);
            },
            value);
    }
}

Properties GetProperties(Reader& in) {
    Properties properties;
    const std::uint64_t count = in.U(2);
    // A key that comes twice keeps its last value, since each case assigns over the earlier one.
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string key = in.Text();
        switch (in.U8()) {
            case 0: properties[key] = in.U8() != 0; break;
            // The bits pass through unsigned unchanged: -1 is written as eight FF bytes and comes
            // back as -1.
            case 1: properties[key] = static_cast<std::int64_t>(in.U(8)); break;
            case 2: properties[key] = std::bit_cast<double>(in.U(8)); break;
            case 3: properties[key] = in.Text(); break;
            default: throw RecordError("unknown property type");
        }
    }
    return properties;
}

}  // namespace

std::vector<std::uint8_t> EncodeJoin(const JoinBody& body) {
    Writer out;
    out.Bytes(body.Key);
    out.Text(body.UserId);
    PutProperties(out, body.CustomProperties);
    return out.Take();
}

JoinBody DecodeJoin(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    JoinBody body;
    in.Bytes(body.Key.data(), body.Key.size());
    body.UserId = in.Text();
    body.CustomProperties = GetProperties(in);
    in.End();
    return body;
}

std::vector<std::uint8_t> EncodeEvent(const EventBody& body) {
    Writer out;
    out.U8(body.Code);
    out.U8(static_cast<std::uint8_t>(body.Receivers));
    out.U8(body.InterestGroup);
    out.Bytes(body.Content);
    return out.Take();
}

EventBody DecodeEvent(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    EventBody body;
    body.Code = in.U8();
    const std::uint8_t receivers = in.U8();
    // Checked before the cast, so that a number above MasterClient never becomes a ReceiverGroup.
    if (receivers > static_cast<std::uint8_t>(ReceiverGroup::MasterClient)) throw RecordError("unknown receivers");
    body.Receivers = static_cast<ReceiverGroup>(receivers);
    body.InterestGroup = in.U8();
    const auto content = in.Rest();
    body.Content.assign(content.begin(), content.end());
    return body;
}

std::vector<std::uint8_t> EncodeGroups(const GroupsBody& body) {
    Writer out;
    out.U8(static_cast<std::uint8_t>(body.Remove.size()));
    out.Bytes(body.Remove);
    out.U8(static_cast<std::uint8_t>(body.Add.size()));
    out.Bytes(body.Add);
    return out.Take();
}

GroupsBody DecodeGroups(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    GroupsBody body;
    // The count is one byte, so resizing ahead of the length check costs 255 entries at most;
    // Bytes then throws if fewer remain.
    body.Remove.resize(in.U8());
    in.Bytes(body.Remove.data(), body.Remove.size());
    body.Add.resize(in.U8());
    in.Bytes(body.Add.data(), body.Add.size());
    in.End();
    return body;
}

std::vector<std::uint8_t> EncodeProperties(const Properties& properties) {
    Writer out;
    PutProperties(out, properties);
    return out.Take();
}

Properties DecodeProperties(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    Properties properties = GetProperties(in);
    in.End();
    return properties;
}

std::vector<std::uint8_t> EncodeNumber(std::uint64_t value) {
    Writer out;
    out.U(value, 8);
    return out.Take();
}

std::uint64_t DecodeNumber(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    const std::uint64_t value = in.U(8);
    in.End();
    return value;
}

}  // namespace Platform::Relay
