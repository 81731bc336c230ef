/*
 * Gives a new buff row non-null nested records: the row creates its Conf, whose constructor then
 * creates four separate, empty animation overrides.
 */
#include "data/tables/card_buff.h"

#include "data/content/content_row_impl.h"

ServerData::CardBuff::ConfStruct::ConfStruct()
    : IdleAnimation(std::make_shared<AnimationOverride>()),
      WalkAnimation(std::make_shared<AnimationOverride>()),
      RunAnimation(std::make_shared<AnimationOverride>()),
      AttackAnimation(std::make_shared<AnimationOverride>()) {}
ServerData::CardBuff::CardBuff() : Conf(std::make_shared<ConfStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::CardBuff);
