/*
 * Writes the number of bullets spawned and listed, then each bullet's logic fields, with its owner
 * handle and card pointer turned into ids that clients can compare.
 */
#include "battle/digest/bullet_digests.h"

#include "battle/bullets/bullet_manager.h"
#include "battle/digest/digest_fields.h"
#include "battle/units/unit_arena.h"
#include "data/tables/card_tables.h"

namespace ORV::Battle::Digest {

void DigestBullets(StateDigest& d, const Managers::BulletManager& bullets, const Logic::UnitArena& units) {
    d.BeginSection("bullets");
    // This total tells clients apart even when their lists of bullets in flight look alike.
    d.Int("Spawned", bullets.SpawnedCount());
    const auto& list = bullets.Bullets();
    d.Count("Bullets", list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        d.Push("Bullets", i);
        const Logic::BattleBullet* b = bullets.Get(list[i]);
        // A handle that doesn't resolve keeps its index and its place in the count but writes no
        // fields.
        if (b != nullptr) {
            const Logic::BattleUnit* owner = units.Get(b->Owner);
            d.Int("CreationNumber", b->CreationNumber);
            d.Int("Id", b->Id);
            d.Int("CardId", b->Card != nullptr ? b->Card->Id : 0);
            d.Int("Owner", owner != nullptr ? owner->UniqId : -1);
            d.Int("LogicCol", b->LogicCol);
            // Presence is a field of its own, so a missing destination can't be mistaken for one
            // at 0.
            d.Bool("HasDestination", b->LogicDestinationY.has_value());
            if (b->LogicDestinationY) d.Float("LogicDestinationY", *b->LogicDestinationY);
            DigestCell(d, "LogicCoords", b->LogicCoords);
            DigestVector(d, "LogicPosition", b->LogicPosition);
            DigestVector(d, "LogicDirection", b->LogicDirection);
            DigestVector(d, "LogicStartPosition", b->LogicStartPosition);
            DigestVector(d, "LogicPrevPosition", b->LogicPrevPosition);
            DigestVector(d, "LogicLimitPosition", b->LogicLimitPosition);
            d.Bool("IsReturning", b->IsReturning);
        }
        d.Pop();
    }
}

}  // namespace ORV::Battle::Digest
