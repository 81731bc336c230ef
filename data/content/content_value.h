#pragma once
// A member of a row or record read by name (value paths of content formulas, the console):
// no value (std::monostate), a plain value, an enumeration's number, a nested record or row, or
// a container that is present but no single value (lists, maps, unions with no record).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace ServerData {
class ContentEntity;
}

namespace ORV::Data {

struct EnumValue {
    std::int32_t Value = 0;
};

struct ContainerValue {
    std::string_view Kind;
};

using ContentValue = std::variant<std::monostate, std::int32_t, float, bool, std::string, EnumValue,
                                  Platform::TimeSpan, Platform::DateTime, const ServerData::ContentEntity*,
                                  ContainerValue>;

inline bool IsNull(const ContentValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return true;
    const auto* record = std::get_if<const ServerData::ContentEntity*>(&value);
    return record != nullptr && *record == nullptr;
}

}  // namespace ORV::Data
