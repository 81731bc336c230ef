#pragma once
// Member names of the enumerations that designer facts share with the rest of the client, so
// that an asset may name a member instead of giving its number.

#include "data/content/content_enum.h"

namespace ORV::Data::FactEnums {

inline constexpr EnumName FlavourTypeNames[] = {{"Undefined", -1}, {"Dev", 0},           {"Test", 1},  {"Pre", 3},
                                                {"Coretest", 4},   {"CoretestStore", 5}, {"Store", 6}};
inline constexpr EnumName PlatformNames[] = {{"Undefined", 0}, {"Ios", 1}, {"Android", 2}, {"Editor", 5}};
inline constexpr EnumName FightModeNames[] = {{"Duel", 0}, {"Coop", 1}};
inline constexpr EnumName TeamNames[] = {{"Blue", 0}, {"Red", 1}, {"Mob", 2}};

}  // namespace ORV::Data::FactEnums
