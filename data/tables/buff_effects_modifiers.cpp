// The buff effect records from IgnoreBuffGroupFilter on (the others: buff_effects_impacts.cpp).
#include "data/tables/buff_effects.h"

#include "data/content/content_row_impl.h"

// Each switch side starts with its own empty filter and sort records, so a fresh object can be
// read through both pointers without a null check.
ServerData::EffectRecords::SwitchUnitInfo::SwitchUnitInfo()
    : TargetFilter(std::make_shared<TargetFilters>()),
      TargetSort(std::make_shared<TargetSorts>()) {}
// The default BulletOverride makes its own Data record in turn, so NewBullet->Data can be followed
// on a fresh effect.
ServerData::EffectRecords::ChangeBulletEffectInfo::ChangeBulletEffectInfo()
    : NewBullet(std::make_shared<BulletOverride>()) {}
ServerData::EffectRecords::MoveLineEffectInfo::MoveLineEffectInfo()
    : Animation(std::make_shared<AnimationOverride>()) {}
ServerData::EffectRecords::RobogolemEffectInfo::RobogolemEffectInfo()
    : AloneIdleAnimation(std::make_shared<AnimationOverride>()) {}
// The two sides come from separate make_shared calls and so never start out sharing a record. Each
// runs the SwitchUnitInfo constructor above: 2 sides plus 2 filters and 2 sorts make at least 6
// objects for one fresh effect.
ServerData::EffectRecords::SwitchUnitsEffectInfo::SwitchUnitsEffectInfo()
    : FirstUnits(std::make_shared<SwitchUnitInfo>()),
      SecondUnits(std::make_shared<SwitchUnitInfo>()) {}

// A record type is listed in one of the two sources, not in both.
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::IgnoreBuffGroupFilterEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::ParamValuesModifierEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::IncomeDamageModifierEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::DisableChannelEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::CharmEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::ChangeBulletEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::RunOnMovingEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::DamageModifierEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::SpeedModifierEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::GhostlyEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::MoveLineEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::RobogolemEffectInfo);
CB_CONTENT_ROW_INSTANCE(ServerData::EffectRecords::SwitchUnitsEffectInfo);
