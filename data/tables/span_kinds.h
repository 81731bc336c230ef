#pragma once
// Time spans that content gives in other units than the seconds of DurationKind: whole minutes
// (the reset minutes of quests and daily offers) and the seconds under "value" of a sub-object
// (the season length of leagues).

#include <cstdint>
#include <string_view>

#include "core/amf/amf.h"
#include "data/content/content_fields.h"

namespace ServerData::Internal {

struct MinutesKind {
    void Read(Platform::TimeSpan& m, ORV::Data::ContentSource*, const Amf& data, std::string_view key,
              std::string_view) const {
        m = Platform::TimeSpan(static_cast<std::int64_t>(data.Get(key, std::int32_t{0})) * Platform::TimeSpan::TicksPerMinute);
    }
    ORV::Data::ContentValue Value(Platform::TimeSpan m, const ContentEntity&) const { return m; }
    void Dump(ORV::Data::Schema::DumpObject& out, std::string_view name, Platform::TimeSpan m) const {
        out.Real(name, m.TotalSeconds());
    }
};

struct ValueSecondsKind {
    void Read(Platform::TimeSpan& m, ORV::Data::ContentSource*, const Amf& data, std::string_view key,
              std::string_view) const {
        const Amf child = ORV::Data::Schema::Child(data, key);
        const std::int32_t seconds = child.IsArray() ? child.Get("value", std::int32_t{0}) : 0;
        m = Platform::TimeSpan(static_cast<std::int64_t>(seconds) * Platform::TimeSpan::TicksPerSecond);
    }
    ORV::Data::ContentValue Value(Platform::TimeSpan m, const ContentEntity&) const { return m; }
    void Dump(ORV::Data::Schema::DumpObject& out, std::string_view name, Platform::TimeSpan m) const {
        out.Real(name, m.TotalSeconds());
    }
};

template <class O>
constexpr auto Minutes(std::string_view name, std::string_view key, Platform::TimeSpan O::*m) {
    return ORV::Data::Schema::Field<O, Platform::TimeSpan, MinutesKind>{name, key, m, {}};
}
template <class O>
constexpr auto ValueSeconds(std::string_view name, std::string_view key, Platform::TimeSpan O::*m) {
    return ORV::Data::Schema::Field<O, Platform::TimeSpan, ValueSecondsKind>{name, key, m, {}};
}

}  // namespace ServerData::Internal
