#pragma once
// Records embedded in many rows: an integer or real range and a grid cell given in content. The
// keys ("min", "max" / "col", "row") stand in the embedded object itself. Not the helper
// library's Project::IntInterval, which is no content.

#include <memory>
#include <string_view>
#include <tuple>

#include "data/content/content_row.h"
#include "platform/random/generator.h"

namespace ServerData {

class IntInterval final : public ORV::Data::ContentRow<IntInterval> {
public:
    class IntIntervalData final : public ORV::Data::ContentRow<IntIntervalData> {
    public:
        static constexpr std::string_view Name = "IntIntervalData";
        std::int32_t Min = 0;
        std::int32_t Max = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Min", "min", &IntIntervalData::Min), Int("Max", "max", &IntIntervalData::Max));
        }
    };

    static constexpr std::string_view Name = "IntInterval";
    // Makes the empty records the shared_ptr members start with (in the source file).
    IntInterval();
    std::shared_ptr<const IntIntervalData> Data;

    std::int32_t Min() const { return Data->Min; }
    std::int32_t Max() const { return Data->Max; }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &IntInterval::Data));
    }
};

class FloatInterval final : public ORV::Data::ContentRow<FloatInterval> {
public:
    class FloatIntervalData final : public ORV::Data::ContentRow<FloatIntervalData> {
    public:
        static constexpr std::string_view Name = "FloatIntervalData";
        float Min = 0;
        float Max = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Real("Min", "min", &FloatIntervalData::Min), Real("Max", "max", &FloatIntervalData::Max));
        }
    };

    static constexpr std::string_view Name = "FloatInterval";
    // Makes the empty records the shared_ptr members start with (in the source file).
    FloatInterval();
    std::shared_ptr<const FloatIntervalData> Data;

    float Min() const { return Data->Min; }
    float Max() const { return Data->Max; }
    // A draw from Min to Max, both ends included.
    float GetRandom(Platform::Random::Generator& generator) const { return generator.Range(Data->Min, Data->Max); }
    // The same with the engine's generator of the current client.
    float GetRandom() const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &FloatInterval::Data));
    }
};

class CoordsInfo final : public ORV::Data::ContentRow<CoordsInfo> {
public:
    class CoordsInfoStruct final : public ORV::Data::ContentRow<CoordsInfoStruct> {
    public:
        static constexpr std::string_view Name = "CoordsInfoStruct";
        std::int32_t Col = 0;
        std::int32_t Row = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Col", "col", &CoordsInfoStruct::Col), Int("Row", "row", &CoordsInfoStruct::Row));
        }
    };

    static constexpr std::string_view Name = "CoordsInfo";
    // Makes the empty records the shared_ptr members start with (in the source file).
    CoordsInfo();
    std::shared_ptr<const CoordsInfoStruct> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &CoordsInfo::Data));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::IntInterval);
CB_CONTENT_ROW_EXTERN(ServerData::FloatInterval);
CB_CONTENT_ROW_EXTERN(ServerData::CoordsInfo);
