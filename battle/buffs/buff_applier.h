#pragma once
// How effects apply further buffs: by row id (ids without a row, or whose row the content check
// refused, are skipped) or by row, each made by the battle's pool and offered to the target's
// AddBuff; the accepted ones are collected when asked.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/buffs/buff_context.h"
#include "battle/units/unit_handle.h"

namespace ServerData {
class CardBuff;
}

namespace ORV::Data {
class ContentSource;
}

namespace ORV::Battle::Logic {
class BattleUnit;
}

namespace ORV::Battle::Talents::Effects {

class BuffPool;

class IBuffApplier {
public:
    virtual ~IBuffApplier() = default;
    virtual void ApplyBuffs(const std::vector<std::int32_t>& ids, const std::shared_ptr<const BuffContext>& context,
                            Logic::BattleUnit* caster, Logic::BattleUnit& target,
                            std::vector<Logic::BuffHandle>* results) = 0;
    virtual void ApplyBuffs(const std::vector<const ServerData::CardBuff*>& rows,
                            const std::shared_ptr<const BuffContext>& context, Logic::BattleUnit* caster,
                            Logic::BattleUnit& target, std::vector<Logic::BuffHandle>* results) = 0;
};

class BuffApplier final : public IBuffApplier {
public:
    // `refused`: the row ids the battle's content check refused.
    BuffApplier(Data::ContentSource& storage, BuffPool& pool, std::set<std::int32_t> refused = {})
        : _storage(storage), _pool(pool), _refused(std::move(refused)) {}
    void SetRefused(std::set<std::int32_t> refused) { _refused = std::move(refused); }

    void ApplyBuffs(const std::vector<std::int32_t>& ids, const std::shared_ptr<const BuffContext>& context,
                    Logic::BattleUnit* caster, Logic::BattleUnit& target,
                    std::vector<Logic::BuffHandle>* results) override;
    void ApplyBuffs(const std::vector<const ServerData::CardBuff*>& rows,
                    const std::shared_ptr<const BuffContext>& context, Logic::BattleUnit* caster,
                    Logic::BattleUnit& target, std::vector<Logic::BuffHandle>* results) override;

private:
    void ApplyOne(const ServerData::CardBuff& row, const std::shared_ptr<const BuffContext>& context,
                  Logic::BattleUnit* caster, Logic::BattleUnit& target, std::vector<Logic::BuffHandle>* results);

    Data::ContentSource& _storage;
    BuffPool& _pool;
    std::set<std::int32_t> _refused;
};

}  // namespace ORV::Battle::Talents::Effects
