#pragma once
// Typed reads over AMF3 values and over plain object trees (`std::any` holding dictionaries,
// lists, numbers, bools, strings and mixed arrays, as the JSON reader and Amf::ToMixArray make
// them). The content store reads its enumeration fields with ParseEnum and single values with
// CastToSystem; the bonus log turns mixed-array entries into dictionaries with CastToDictonary.
// Enumerations are read by the member names that CB_DEFINE_ENUM registers.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/amf/amf.h"
#include "core/amf/mix_array.h"
#include "core/events/enum_names.h"

class JsonUtils {
public:
    class CastToSystem {
    public:
        static std::int32_t Int32(const Amf& value) { return value.IntValue(); }
        static std::string String(const Amf& value) { return value.StringValue(); }
        // A String is parsed as a float in the invariant form (blanks, sign, exponent and group
        // separators allowed) and throws std::invalid_argument when it is no number, or
        // std::overflow_error beyond the float range; any other value is its DoubleValue narrowed.
        static float Single(const Amf& value);
    };

    // The member named by the text under the key (the empty text when absent); see below.
    template <Modules::Streams::Core::NamedEnum T>
    static T ParseEnum(const Amf& amf, std::string_view name, T defaultValue) {
        return ParseEnum(amf.GetString(name), defaultValue);
    }

    // Member names match case-sensitively, blanks around them ignored; names joined by commas
    // combine their members; a decimal number gives that value whether or not a member has it.
    // Anything else gives the default, without a log line.
    template <Modules::Streams::Core::NamedEnum T>
    static T ParseEnum(std::string_view data, T defaultValue) {
        std::optional<std::int64_t> number = NumberOrMembers(data, [](std::string_view member) {
            for (const auto& entry : Modules::Streams::Core::EnumNames<T>::Entries) {
                if (entry.Name == member) return std::optional<std::int64_t>(static_cast<std::int64_t>(entry.Value));
            }
            return std::optional<std::int64_t>();
        });
        return number ? static_cast<T>(*number) : defaultValue;
    }

    // Null gives nullptr; a mixed array its very dynamic part; a dictionary itself; anything else
    // nullptr.
    static AmfData::PlainDictionary* CastToDictonary(std::any& obj);
    static const AmfData::PlainDictionary* CastToDictonary(const std::any& obj);

    // A plain tree from JSON text (objects keep their member order, integers are 64-bit, other
    // numbers doubles, null is empty); when the text is no JSON but is wrapped in "[" and "]",
    // the text between them is tried. Empty when nothing could be read.
    static std::any Deserialize(std::string_view text);
    static std::optional<AmfData::PlainDictionary> DeserializeAlwaysDict(std::string_view text);
    // Compact JSON text of a plain dictionary.
    static std::string Serialize(const AmfData::PlainDictionary& dictionary);

private:
    template <class Lookup>
    static std::optional<std::int64_t> NumberOrMembers(std::string_view data, Lookup lookup) {
        std::string_view text = Trim(data);
        if (text.empty()) return std::nullopt;
        if (std::optional<std::int64_t> number = EnumNumber(text)) return number;
        std::int64_t combined = 0;
        for (std::size_t start = 0;;) {
            std::size_t comma = text.find(',', start);
            std::optional<std::int64_t> member = lookup(Trim(text.substr(start, comma - start)));
            if (!member) return std::nullopt;
            combined |= *member;
            if (comma == std::string_view::npos) return combined;
            start = comma + 1;
        }
    }

    static std::string_view Trim(std::string_view text);
    // A decimal number with optional sign within the 32-bit range.
    static std::optional<std::int64_t> EnumNumber(std::string_view text);
};
