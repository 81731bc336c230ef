/*
 * Checks where Ref fields point after Instantiate. A target inside the copied tree must become its
 * counterpart in the copy, a target outside must stay the same, and a destroyed one must read as
 * null, while the source keeps its own references. The first test covers this for each shape of
 * field on a template, the second for a scene branch and for a copy of a copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace Platform::Engine {
namespace {

struct Sibling : ComponentOf<Sibling> {};

// References of every shape a screen holds, none of them remapped by hand.
struct Holder : ComponentOf<Holder> {
    struct Slot {
        std::string Label;
        Ref<GameObject> Target;
    };
    Ref<GameObject> Root;
    Ref<Holder> Self;
    Ref<GameObject> Child;
    Ref<Sibling> SiblingComponent;
    Ref<Component> AsBase;
    Ref<GameObject> Outside;
    Ref<GameObject> Gone;
    Ref<Sibling> GoneInside;
    std::vector<Ref<GameObject>> List;
    Slot Nested;
};

// Copies its references by assignment in its own copy constructor.
struct Assigning : ComponentOf<Assigning> {
    Assigning() = default;
    // Get gives the source's raw target, from which a temporary Ref is built and moved into Child.
    // That move assignment notes Child with the current CloneScope, so a reference set in a
    // constructor body is retargeted like one copied by the member's own copy constructor.
    Assigning(const Assigning& other) : ComponentOf(other) { Child = other.Child.Get(); }
    Ref<GameObject> Child;
};

// Clock comes before Driver because members are built in declaration order and Driver's
// constructor takes it.
struct Instantiating : ::testing::Test {
    ManualClock Clock;
    FrameDriver Driver{Clock};
};

TEST_F(Instantiating, ReferencesIntoTheTemplatePointIntoTheCopyAndOthersStay) {
    auto& outside = GameObject::Create("Outside");
    auto& gone = GameObject::Create("Gone");

    auto prefab = GameObject::CreateTemplate("Screen");
    auto& child = GameObject::Create("Child", &prefab->GetTransform());
    auto& sibling = prefab->AddComponent<Sibling>();
    auto& goneInside = child.AddComponent<Sibling>();
    auto& holder = prefab->AddComponent<Holder>();
    holder.Root = *prefab;
    holder.Self = holder;
    holder.Child = child;
    holder.SiblingComponent = sibling;
    // The target is a Transform but the field knows it only as Component, so retargeting has to
    // work without the exact type.
    holder.AsBase = Ref<Component>(&child.GetTransform());
    holder.Outside = outside;
    holder.Gone = gone;
    holder.GoneInside = goneInside;
    holder.List = {child, outside, *prefab};
    holder.Nested = {"nested", child};
    auto& assigning = child.AddComponent<Assigning>();
    assigning.Child = child;
    // Destroyed only after the references were set, so the template holds references that once had
    // a target, one outside it and one inside.
    DestroyImmediate(&gone);
    DestroyImmediate(&goneInside);

    auto& copy = Instantiate(*prefab);
    GameObject& copiedChild = copy.GetTransform().GetChild(0).GetGameObject();
    const Holder& copied = *copy.GetComponent<Holder>();
    struct Case {
        const char* Field;
        const Object* Got;
        const Object* Expected;
    };
    // Expected is the copy's own object for targets within the template, the original for those
    // outside and null for those destroyed before copying.
    const Case cases[] = {
        {"root", copied.Root.Get(), &copy},
        {"self", copied.Self.Get(), &copied},
        {"child", copied.Child.Get(), &copiedChild},
        {"sibling component", copied.SiblingComponent.Get(), copy.GetComponent<Sibling>()},
        {"child's transform through the base type", copied.AsBase.Get(), &copiedChild.GetTransform()},
        {"object outside the template", copied.Outside.Get(), &outside},
        {"destroyed object", copied.Gone.Get(), nullptr},
        {"destroyed component inside", copied.GoneInside.Get(), nullptr},
        {"list: child", copied.List[0].Get(), &copiedChild},
        {"list: outside", copied.List[1].Get(), &outside},
        {"list: root", copied.List[2].Get(), &copy},
        {"nested value", copied.Nested.Target.Get(), &copiedChild},
        {"assigned in a copy constructor", copiedChild.GetComponent<Assigning>()->Child.Get(), &copiedChild},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Field;
    // The table takes its expected sibling from the copy itself, so only this line rules out a
    // component shared with the template.
    EXPECT_NE(copy.GetComponent<Sibling>(), &sibling);
    EXPECT_EQ(copied.Nested.Label, "nested");

    // The template keeps its own references.
    EXPECT_EQ(holder.Root.Get(), prefab.get());
    EXPECT_EQ(holder.Self.Get(), &holder);
    EXPECT_EQ(holder.List[0].Get(), &child);
    EXPECT_EQ(assigning.Child.Get(), &child);
}

TEST_F(Instantiating, CopyingASceneBranchKeepsReferencesToItsParentAndEachCopyIsItsOwn) {
    auto& parent = GameObject::Create("Parent");
    auto& branch = GameObject::Create("Branch", &parent.GetTransform());
    auto& holder = branch.AddComponent<Holder>();
    holder.Root = branch;
    holder.Outside = parent;

    auto& first = Instantiate(branch, &parent.GetTransform());
    // Copies the first copy, whose Root already points at itself. Root must now follow to the
    // second copy and not lead back to the first or to the branch.
    auto& second = Instantiate(first, &parent.GetTransform());
    EXPECT_EQ(first.GetComponent<Holder>()->Root.Get(), &first);
    EXPECT_EQ(second.GetComponent<Holder>()->Root.Get(), &second);
    EXPECT_EQ(first.GetComponent<Holder>()->Outside.Get(), &parent);
    EXPECT_EQ(holder.Root.Get(), &branch);
}

}  // namespace
}  // namespace Platform::Engine
