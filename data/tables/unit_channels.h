#pragma once
// The channels and states of a battle unit as content names them: lists of small records such as
// {"channel": "Walk"} or {"state": "Attack"} inside buffs, effects, talent triggers and predicate
// conditions. The battle unit's state machine uses the same two enumerations.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "data/content/content_enum.h"
#include "data/content/content_row.h"

namespace ServerData {

#define CB_BATTLE_UNIT_CHANNELS(X) \
    X(None, 0) X(AttackOwner, 1) X(AttackReceiver, 2) X(BulletReceiver, 3) X(TalentOwner, 4) X(TalentReceiver, 5) \
    X(Walk, 6) X(TakeDamage, 7)
CB_CONTENT_ENUM(BattleUnitChannelsE, CB_BATTLE_UNIT_CHANNELS);
#undef CB_BATTLE_UNIT_CHANNELS

#define CB_BATTLE_UNIT_STATES(X) \
    X(None, 0) X(Any, 1) X(Spawn, 2) X(BattleCry, 3) X(Idle, 4) X(Movement, 5) X(Attack, 6) X(Talent, 7) X(Dead, 8)
CB_CONTENT_ENUM(BattleUnitStatesE, CB_BATTLE_UNIT_STATES);
#undef CB_BATTLE_UNIT_STATES

class BattleUnitChannel final : public ORV::Data::ContentRow<BattleUnitChannel> {
public:
    class BattleUnitChannelStruct final : public ORV::Data::ContentRow<BattleUnitChannelStruct> {
    public:
        static constexpr std::string_view Name = "BattleUnitChannelStruct";
        BattleUnitChannelsE Channel = BattleUnitChannelsE::None;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Enum("Channel", "channel", &BattleUnitChannelStruct::Channel,
                                   std::span<const ORV::Data::EnumName>(BattleUnitChannelsENames)));
        }
    };

    static constexpr std::string_view Name = "BattleUnitChannel";
    // Makes the empty records the shared_ptr members start with (in the source file).
    BattleUnitChannel();
    std::shared_ptr<const BattleUnitChannelStruct> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &BattleUnitChannel::Data));
    }
};

class BattleUnitState final : public ORV::Data::ContentRow<BattleUnitState> {
public:
    class BattleUnitStateStruct final : public ORV::Data::ContentRow<BattleUnitStateStruct> {
    public:
        static constexpr std::string_view Name = "BattleUnitStateStruct";
        BattleUnitStatesE State = BattleUnitStatesE::None;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Enum("State", "state", &BattleUnitStateStruct::State,
                                   std::span<const ORV::Data::EnumName>(BattleUnitStatesENames)));
        }
    };

    static constexpr std::string_view Name = "BattleUnitState";
    // Makes the empty records the shared_ptr members start with (in the source file).
    BattleUnitState();
    std::shared_ptr<const BattleUnitStateStruct> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &BattleUnitState::Data));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::BattleUnitChannel);
CB_CONTENT_ROW_EXTERN(ServerData::BattleUnitState);
