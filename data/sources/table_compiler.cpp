/*
 * Turns the JSON source of one content table into the Amf value for the store, or throws a
 * ContentError that names the place of the fault. The text is read twice: a streaming pass first
 * finds syntax errors and repeated keys, then a full parse builds the tree that the converter
 * walks. Both passes keep a path in step with their position, pushing on the way in and popping on
 * the way out, and every message about a value takes its location from there. Dates written as
 * "$date" objects become seconds since 1970.
 */
#include "data/sources/table_compiler.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/storage/table_keys.h"
#include "platform/text/json_depth.h"
#include "data/sources/content_error.h"

namespace ORV::Data::Sources {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDateKey = "$date";

// Decides whether a key can follow a dot in a path. "cost_2" can, while "2x", "a-b" and an empty
// key are quoted in brackets instead. Despite its name, the flag in the loop also accepts digits
// and the underscore.
bool IsPlainKey(std::string_view key) {
    if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
    for (char c : key) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!letter) return false;
    }
    return true;
}

// The JSON path of the value being read: "$", then ".key", "[\"odd key\"]" or "[3]" per level.
class JsonPath {
public:
    void PushKey(std::string_view key) {
        std::string part;
        if (IsPlainKey(key)) {
            part += '.';
            part += key;
        } else {
            part += '[';
            // Dumping the key as a JSON string adds the quotes and escapes any quote or backslash
            // inside it.
            part += Json(std::string(key)).dump();
            part += ']';
        }
        _parts.push_back(std::move(part));
    }
    void PushIndex(std::size_t index) {
        std::string part(1, '[');
        part += std::to_string(index);
        part += ']';
        _parts.push_back(std::move(part));
    }
    // Takes off exactly one level, so every push needs one matching pop. The path must not be
    // empty here.
    void Pop() { _parts.pop_back(); }
    std::string Text() const {
        std::string text = "$";
        for (const auto& part : _parts) text += part;
        return text;
    }

private:
    std::vector<std::string> _parts;
};

// First pass over the text: syntax errors and keys given twice in one object (which a JSON
// reader would silently merge), each with the path where the reader stood.
class SourceChecker : public nlohmann::json_sax<Json> {
public:
    // Filled just before a handler returns false, which is what stops the parse. CompileTable
    // reads it only after such a stop.
    std::string Error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        // The new object is first counted as an element of the array around it. Pushing its frame
        // first would make StartElement look at the wrong container.
        StartElement();
        _frames.push_back(Frame{false, 0, {}, false});
        return true;
    }
    bool key(string_t& key) override {
        Frame& frame = _frames.back();
        // A key stays on the path while its value is read, so that errors inside the value are
        // reported under it. It therefore comes off only when the next key arrives or the object
        // ends.
        if (frame.HasKey) _path.Pop();
        _path.PushKey(key);
        frame.HasKey = true;
        // The key is already on the path at this point, so {"a": 1, "a": 2} is reported at "$.a".
        if (!frame.Keys.insert(key).second) {
            Error = _path.Text() + ": the key is given twice in one object";
            return false;
        }
        return true;
    }
    bool end_object() override { return EndContainer(); }
    bool start_array(std::size_t) override {
        StartElement();
        _frames.push_back(Frame{true, 0, {}, false});
        return true;
    }
    bool end_array() override { return EndContainer(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        std::string message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto tag = message.find("] "); message.starts_with("[json.") && tag != std::string::npos) {
            message.erase(0, tag + 2);
        }
        Error = _path.Text() + ": " + message;
        return false;
    }

private:
    struct Frame {
        bool IsArray;
        // Elements begun so far in an array, which makes the current index one less. It stays 0
        // for objects.
        std::size_t Count;
        std::set<std::string> Keys;
        bool HasKey;  // an object's current key is on the path
    };

    // Moves the path on to the next array element. When the third one starts, Count is 2: "[1]"
    // comes off, "[2]" goes on and Count becomes 3. The root value and values in objects need
    // nothing, as key() has already placed an object's key.
    void StartElement() {
        if (_frames.empty() || !_frames.back().IsArray) return;
        Frame& frame = _frames.back();
        if (frame.Count > 0) _path.Pop();
        _path.PushIndex(frame.Count++);
    }
    bool Value() {
        StartElement();
        return true;
    }
    bool EndContainer() {
        const Frame& frame = _frames.back();
        // Removes the last index or key, which is still on the path. An empty container never
        // added one, and popping for it would take away its parent's level.
        if (frame.IsArray ? frame.Count > 0 : frame.HasKey) _path.Pop();
        _frames.pop_back();
        return true;
    }

    std::vector<Frame> _frames;
    JsonPath _path;
};

Amf Typed(Amf::AmfType type) {
    Amf value;
    value.SetAmfType(type);
    return value;
}

// AMF3 integers have 29 bits, from -268435456 to 268435455. Whole numbers outside that range are
// written as doubles, so 268435456 is already one.
Amf Number(std::int64_t value) {
    if (value >= Amf::AMF_F3_MIN_INT && value <= Amf::AMF_F3_MAX_INT) return Amf(static_cast<std::int32_t>(value));
    return Amf(static_cast<double>(value));
}

// Holds a view of the table name and a reference to the source name, so both must outlive it.
// After Fail has thrown, the path is left where it stood and the object should not be used again.
class Converter {
public:
    Converter(std::string_view table, const std::string& sourceName) : _table(table), _sourceName(sourceName) {}

    [[noreturn]] void Fail(const std::string& message) const {
        throw ContentError(_sourceName + ": " + _path.Text() + ": " + message);
    }

    Amf Value(const Json& value) {
        switch (value.type()) {
            case Json::value_t::null: return Typed(Amf::AmfType::Null);
            case Json::value_t::boolean: return Typed(value.get<bool>() ? Amf::AmfType::True : Amf::AmfType::False);
            case Json::value_t::number_integer: return Number(value.get<std::int64_t>());
            // The parser stores non-negative whole numbers as unsigned. They are compared as
            // unsigned because the largest do not fit the signed type that Number takes.
            case Json::value_t::number_unsigned: {
                auto number = value.get<std::uint64_t>();
                if (number <= static_cast<std::uint64_t>(Amf::AMF_F3_MAX_INT)) {
                    return Amf(static_cast<std::int32_t>(number));
                }
                return Amf(static_cast<double>(number));
            }
            case Json::value_t::number_float: return Amf(value.get<double>());
            case Json::value_t::string: return Amf(value.get_ref<const std::string&>());
            case Json::value_t::array: {
                Amf list = Typed(Amf::AmfType::Array);
                for (std::size_t i = 0; i < value.size(); ++i) {
                    _path.PushIndex(i);
                    // Recurses once per level of nesting. CompileTable limits the depth before any
                    // of this runs.
                    list.Add(Value(value[i]));
                    _path.Pop();
                }
                return list;
            }
            case Json::value_t::object: return Object(value);
            default: Fail("not a JSON value");
        }
    }

    // Turns the list into a table keyed by id: a row with "id": 7 ends up under "7" and keeps its
    // id field as well. An empty list gives an empty table.
    Amf Rows(const Json& source) {
        if (!source.is_array()) Fail("an id table's source is a list of rows");
        Amf table = Typed(Amf::AmfType::Array);
        std::map<std::int64_t, std::size_t> firstAt;
        for (std::size_t i = 0; i < source.size(); ++i) {
            const Json& row = source[i];
            _path.PushIndex(i);
            // A "$date" object is refused here because Object would turn it into a number instead
            // of a row.
            if (!row.is_object() || row.contains(kDateKey)) Fail("a row is an object");
            if (!row.contains("id")) Fail("a row needs an \"id\"");
            _path.PushKey("id");
            const Json& idValue = row["id"];
            if (!idValue.is_number_integer()) Fail("an id is a whole number");
            // Tested before the signed read: 18446744073709551615 taken as signed would be -1 and
            // pass as an id. The 0 used when it does not fit is never stored, since the next check
            // fails on the flag first.
            const bool fits = !idValue.is_number_unsigned() ||
                              idValue.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
            const std::int64_t id = fits ? idValue.get<std::int64_t>() : std::int64_t{0};
            if (!fits || id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max()) {
                Fail("an id is a 32-bit number");
            }
            // The path still ends in ".id", so a repeat in the third row reads "$[2].id: id 5 is
            // given twice (first at $[0])".
            if (auto [at, added] = firstAt.emplace(id, i); !added) {
                Fail("id " + std::to_string(id) + " is given twice (first at $[" + std::to_string(at->second) + "])");
            }
            // The id level comes off before the row is converted, or every path inside the row
            // would run through ".id".
            _path.Pop();
            table[std::to_string(id)] = CheckedRow(Object(row));
            _path.Pop();
        }
        return table;
    }

    Amf SingleRow(const Json& source) {
        if (!source.is_object() || source.contains(kDateKey)) Fail("a single-row table's source is one object");
        return CheckedRow(Object(source));
    }

private:
    // The store reads a key no field knows as nothing, leaving the field at its default: a
    // misspelt key would ship as a silent zero.
    Amf CheckedRow(Amf row) const {
        // Runs on the converted row. Only the first unknown key is reported, joined straight onto
        // the path. When the lookup returns no list at all, the row passes unchecked.
        const auto unknown = ORV::Data::UnknownRowKeys(_table, row);
        if (unknown && !unknown->empty()) {
            throw ContentError(_sourceName + ": " + _path.Text() + unknown->front() +
                               ": no field of the table's rows reads this key");
        }
        return row;
    }

    Amf Object(const Json& value) {
        // Any object holding "$date" is treated as a date, and Date then refuses it if other keys
        // stand beside it.
        if (value.contains(kDateKey)) return Date(value);
        Amf object = Typed(Amf::AmfType::Array);
        for (const auto& [key, child] : value.items()) {
            _path.PushKey(key);
            // Checked after the push, so the message points at the directive itself. Other keys
            // starting with "$" are kept out of the data this way.
            if (key.starts_with("$")) Fail("unknown directive (only \"$date\" is one)");
            object[key] = Value(child);
            _path.Pop();
        }
        return object;
    }

    Amf Date(const Json& value) {
        const Json& text = value[std::string(kDateKey)];
        std::optional<double> seconds;
        if (value.size() == 1 && text.is_string()) seconds = ParseDate(text.get_ref<const std::string&>());
        if (!seconds) Fail("a date is {\"$date\": \"YYYY-MM-DD\"} or {\"$date\": \"YYYY-MM-DDTHH:MM:SSZ\"}");
        // A date is always a double, even when it would fit an integer: "1970-01-02" gives
        // 86400.0.
        return Amf(*seconds);
    }

    std::string_view _table;
    const std::string& _sourceName;
    JsonPath _path;
};

// Does no bounds check, so the caller must know that the text reaches at + count. Signs and spaces
// are refused like any other non-digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<double> ParseDate(std::string_view text) {
    // The two accepted lengths are settled first, because all the fixed positions read below rely
    // on them.
    if (text.size() != 10 && text.size() != 20) return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) || text[7] != '-' ||
        !ReadDigits(text, 8, 2, day)) {
        return std::nullopt;
    }
    if (text.size() == 20) {
        if (text[10] != 'T' || !ReadDigits(text, 11, 2, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, minute) ||
            text[16] != ':' || !ReadDigits(text, 17, 2, second) || text[19] != 'Z') {
            return std::nullopt;
        }
        // A second of 60 is refused too, so leap seconds cannot be written.
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Catches dates with valid digits that are not in the calendar: 2024-02-29 passes, while
    // 2023-02-29 and month 13 do not.
    if (!date.ok()) return std::nullopt;
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    // Whole days since 1970 plus the time of day, so "1970-01-02T00:01:00Z" gives 86400 + 60 =
    // 86460. Earlier dates come out negative.
    return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

Amf CompileTable(const TableInfo& table, std::string_view json, const std::string& sourceName) {
    if (::Platform::Text::JsonTooDeep(json)) throw ContentError(sourceName + ": " + ::Platform::Text::JsonTooDeepMessage());
    SourceChecker checker;
    // This pass has to come before the tree is built, because a repeated key can no longer be seen
    // in the parsed object.
    if (!Json::sax_parse(json, &checker)) throw ContentError(sourceName + ": " + checker.Error);
    const Json source = Json::parse(json);
    Converter converter(table.Identifier, sourceName);
    return table.Shape == TableShape::Rows ? converter.Rows(source) : converter.SingleRow(source);
}

}  // namespace ORV::Data::Sources
