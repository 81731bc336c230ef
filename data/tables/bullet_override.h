/*
 * Wraps an inner record, made of a bullet reference and an integer priority, in an outer one whose
 * single inline field adds no key of its own.
 */
#pragma once
// A bullet with the priority it wins by, carried by the bullet-changing buff effect; read from
// the embedded object itself.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/pending_rows.h"

namespace ServerData {

class BulletOverride final : public ORV::Data::ContentRow<BulletOverride> {
public:
    class BulletOverrideStruct final : public ORV::Data::ContentRow<BulletOverrideStruct> {
    public:
        static constexpr std::string_view Name = "BulletOverrideStruct";
        ORV::Data::IdRef<CardBullets> _Bullet;
        std::int32_t Priority = 0;
        // Looks the row up at the call, passing this record and the field name along with the
        // stored reference.
        const CardBullets* Bullet() const { return _Bullet.Get(*this, "Bullet"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return std::tuple{Ref("_Bullet", "Bullet", "bullet", &BulletOverrideStruct::_Bullet),
                              Int("Priority", "priority", &BulletOverrideStruct::Priority)};
        }
    };

    static constexpr std::string_view Name = "BulletOverride";
    // Starts as an empty record, not null. The pointee is const, so a change means putting in a
    // new record.
    std::shared_ptr<const BulletOverrideStruct> Data = std::make_shared<BulletOverrideStruct>();

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return std::tuple{Inline("Data", &BulletOverride::Data)};
    }
};

}  // namespace ServerData
