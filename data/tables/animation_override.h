#pragma once
// An animation name with the priority it wins by, carried by buffs and their effects; read from
// the embedded object itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "data/content/content_row.h"

namespace ServerData {

class AnimationOverride final : public ORV::Data::ContentRow<AnimationOverride> {
public:
    class Info final : public ORV::Data::ContentRow<Info> {
    public:
        static constexpr std::string_view Name = "Info";
        std::string Animation;
        std::int32_t Priority = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return std::tuple{Text("Animation", "animation", &Info::Animation), Int("Priority", "priority", &Info::Priority)};
        }
    };

    static constexpr std::string_view Name = "AnimationOverride";
    std::shared_ptr<const Info> Data = std::make_shared<Info>();

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return std::tuple{Inline("Data", &AnimationOverride::Data)};
    }
};

}  // namespace ServerData
