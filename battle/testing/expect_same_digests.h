#pragma once
// The tests' check that every rig client computed the same battle: on a difference it fails
// with the first differing field and client, and the caller's context.

#include <gtest/gtest.h>

#include <string>

namespace ORV::Battle::Testing {

// Rig: the lockstep rig or a rig built on it, anything with FirstDifference().
template <class Rig>
void ExpectSameDigests(const Rig& rig, const std::string& where = {}) {
    const std::string difference = rig.FirstDifference();
    EXPECT_TRUE(difference.empty()) << difference << (where.empty() ? "" : " (" + where + ")");
}

}  // namespace ORV::Battle::Testing
