/*
 * Checks that rebinding works on an empty container, replaces an existing binding, and in a child
 * container leaves the parent alone. The comparisons are of shared pointers, so they prove that
 * the very same instance comes back, not an equal copy.
 */
#include "core/env/di_container_ext.h"

#include <gtest/gtest.h>

namespace ORV::Project {
namespace {

struct Storage {
    int Version = 0;
};

TEST(DiContainerExt, RebindInstanceBindsWhenNothingIsBoundAndReplacesOtherwise) {
    Platform::DI::DiContainer container;
    auto first = std::make_shared<Storage>(Storage{1});
    DiContainerExt::RebindInstance(container, first);
    EXPECT_EQ(container.Resolve<Storage>(), first);

    auto second = std::make_shared<Storage>(Storage{2});
    DiContainerExt::RebindInstance(container, second);
    EXPECT_EQ(container.Resolve<Storage>(), second);
    // Rebinding swaps the pointer in the container and must not write into the old object.
    EXPECT_EQ(first->Version, 1) << "holders keep the old instance";
}

TEST(DiContainerExt, RebindInAChildShadowsTheParentsBinding) {
    Platform::DI::DiContainer project;
    auto shared = std::make_shared<Storage>(Storage{1});
    project.BindInstance(shared);
    Platform::DI::DiContainer scene(&project);
    auto own = std::make_shared<Storage>(Storage{2});
    // The parent already binds Storage, so this must add a binding to the child instead of
    // changing the inherited one.
    DiContainerExt::RebindInstance(scene, own);
    EXPECT_EQ(scene.Resolve<Storage>(), own);
    EXPECT_EQ(project.Resolve<Storage>(), shared);
}

}  // namespace
}  // namespace ORV::Project
