#pragma once
// The handle by which everything that outlives a call refers to a battle unit.

#include "battle/logic/handle.h"

namespace ORV::Battle::Logic {

struct UnitTag {};
struct BuffTag {};
struct BulletTag {};

using UnitHandle = Handle<UnitTag>;
using BuffHandle = Handle<BuffTag>;
using BulletHandle = Handle<BulletTag>;

}  // namespace ORV::Battle::Logic
