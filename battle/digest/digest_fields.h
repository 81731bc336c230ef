#pragma once
// Shapes that several digest sections write the same way: a cell and a logic-space point, each
// as a named group of its fields.

#include <string_view>

#include "battle/digest/state_digest.h"
#include "battle/logic/coords.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Digest {

inline void DigestCell(StateDigest& d, std::string_view name, const Logic::Coords& c) {
    d.Push(name, 0);
    d.Bool("HasValue", c.HasValue);
    d.Int("Row", c.Row);
    d.Int("Col", c.Col);
    d.Pop();
}

inline void DigestVector(StateDigest& d, std::string_view name, const Platform::Math::Vector3& v) {
    d.Push(name, 0);
    d.Float("x", v.X);
    d.Float("y", v.Y);
    d.Float("z", v.Z);
    d.Pop();
}

}  // namespace ORV::Battle::Digest
