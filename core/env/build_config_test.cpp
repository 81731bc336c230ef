/*
 * Checks each named flavour against the store and debug switches through the overloads that take a
 * flavour, so one build covers them all.
 */
#include "core/env/build_config.h"

#include <gtest/gtest.h>

namespace ORV::Project {
namespace {

TEST(BuildConfig, StoreAndDebugFlagsFollowTheFlavour) {
    struct Case {
        FlavourType flavour;
        bool store;
        bool debug;
    };
    const Case cases[] = {
        {FlavourType::Undefined, false, false}, {FlavourType::Dev, false, true},
        {FlavourType::Test, false, false},      {FlavourType::Pre, false, false},
        {FlavourType::Coretest, false, true},   {FlavourType::CoretestStore, true, false},
        {FlavourType::Store, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildConfig::IsStoreBuild(c.flavour), c.store) << static_cast<int>(c.flavour);
        EXPECT_EQ(BuildConfig::IsDebugEnabled(c.flavour), c.debug) << static_cast<int>(c.flavour);
    }
    // The form without an argument must follow the flavour this build was made with, whichever it
    // is.
    EXPECT_EQ(BuildConfig::IsStoreBuild(), BuildConfig::IsStoreBuild(BuildConfig::FlavourType));
    EXPECT_EQ(static_cast<int>(Platform::Editor), 5);
    // Pinned because CB_BUILD_FLAVOUR picks a flavour by number, and 2 is not used.
    EXPECT_EQ(static_cast<int>(FlavourType::Pre), 3);
}

}  // namespace
}  // namespace ORV::Project
