#pragma once
// A unit's stat triple: hit points and damage as whole numbers, speed in logic units a second.

#include <cstdint>

namespace ORV::Battle::Logic {

struct ParamValues {
    std::int32_t Hp = 0;
    std::int32_t Damage = 0;
    float Speed = 0;

    ParamValues operator+(const ParamValues& other) const {
        return {Hp + other.Hp, Damage + other.Damage, Speed + other.Speed};
    }
    bool operator==(const ParamValues&) const = default;
};

}  // namespace ORV::Battle::Logic
