// The buff effect records, the impacts and the first lasting effects; the others are in
// buff_effects_modifiers.cpp, since building all of them in one unit needs too much memory.
#include "data/tables/buff_effects.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::NothingEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::DamageImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::DamageAoeImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::HealImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::SpawnUnitsImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::TeleportImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::DeactivateEffectGroupImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::AddFxBySubunitsImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::SetCasterNextBulletDestinationImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::SetCasterNextBulletPredictionImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::BreakStationaryNextRoundImpactEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::ApplyBuffsAfterTimeEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::ApplyBuffsOnDeactivateEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::ApplyBuffsOnHealthEffectInfo);
