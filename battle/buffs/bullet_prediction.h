#pragma once
// Where a caster's next bullet meets a target that walks along its column: up to 99 rounds of
// "how long the bullet flies, where the target is by then", in float32 steps as every client
// computes them. The caller has ruled out a target that stands, attacks, cannot walk or
// outruns the bullet, and a bullet without speed.

#include <cmath>

namespace ORV::Battle::Talents::Effects {

struct BulletPrediction {
    float TargetY = 0;
    float TargetDirectionY = 0;
    float TargetSpeed = 0;
    float CasterY = 0;
    float CasterDirectionY = 0;
    float BulletSpeed = 0;
    float Distance = 0;     // the 3-D distance between the two at the start
    float AttackDelay = 0;  // seconds before the bullet leaves
    float Tolerance = 0;    // logic units

    static constexpr int MaxSteps = 99;

    // The meeting y; `steps` gets the rounds it took.
    float MeetY(int* steps = nullptr) const {
        const float sign = TargetDirectionY >= 0 ? 1.0f : -1.0f;
        const float k = TargetSpeed / (BulletSpeed + TargetSpeed);
        float d = Distance;
        float meet = TargetY;
        int step = 0;
        while (step < MaxSteps) {
            ++step;
            const float t = d / BulletSpeed;
            const float targetY = TargetY + (AttackDelay + t) * TargetDirectionY * TargetSpeed + Tolerance * sign;
            const float bulletY = CasterY + t * BulletSpeed * CasterDirectionY;
            meet = targetY + k * (bulletY - targetY);
            d = std::fabs(CasterY - meet);
            if (std::fabs(meet - bulletY) <= Tolerance) break;
        }
        if (steps != nullptr) *steps = step;
        return meet;
    }
};

}  // namespace ORV::Battle::Talents::Effects
