/*
 * Exercises asset links, and the helpers and field reader that work with them, against the
 * resource registry a link itself loads from. The fixture registers two clips under three paths
 * and empties the registry around each test, because that registry is shared. A test then builds
 * links from a path or from a clip and checks when the target is loaded, what stays cached and how
 * links compare.
 */
#include "core/facts/asset_link.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "core/facts/asset_link_utility.h"
#include "core/facts/fact_fields.h"
#include "platform/engine/resources.h"

namespace ORV::Facts {
namespace {

// Deriving from Object matters: it sends the link's liveness check through IsAlive and lets
// EqualsObject compare targets. For any other T the object comparison is false.
struct Clip final : Platform::Engine::Object {};

class AssetLinkTest : public testing::Test {
protected:
    void SetUp() override {
        resources.Clear();
        resources.Add<Clip>("Sounds/Click", click);
        // A second path to the same clip, so that equality by path and equality by target give
        // different answers.
        resources.Add<Clip>("Sounds/ClickAlias", click);
        resources.Add<Clip>("Sounds/Boom", boom);
    }
    void TearDown() override { resources.Clear(); }

    Platform::Engine::Resources& resources = Platform::Engine::Resources::Default();
    // googletest builds a new fixture object per test, so both clips are new each time.
    std::shared_ptr<Clip> click = std::make_shared<Clip>();
    std::shared_ptr<Clip> boom = std::make_shared<Clip>();
};

TEST_F(AssetLinkTest, LoadsOnFirstUseAndCachesOnlyWhatItFound) {
    AssetLink<Clip> link("Sounds/Click");
    EXPECT_EQ(link.DirtyAsset(), nullptr);
    EXPECT_EQ(link.Asset(), click);
    EXPECT_EQ(link.DirtyAsset(), click);
    link.Clear();
    EXPECT_EQ(link.DirtyAsset(), nullptr);

    AssetLink<Clip> later("Sounds/Later");
    EXPECT_EQ(later.Asset(), nullptr);
    auto arrived = std::make_shared<Clip>();
    // The miss above left the cache empty, so the next Asset() asks the registry again and finds
    // this entry.
    resources.Add<Clip>("Sounds/Later", arrived);
    EXPECT_EQ(later.Asset(), arrived);  // the miss was not cached
}

TEST_F(AssetLinkTest, ALinkFromAnAssetKeepsItWithoutAPath) {
    AssetLink<Clip> link(boom);
    EXPECT_EQ(link.Path, "");
    EXPECT_EQ(link.DirtyAsset(), boom);
    EXPECT_EQ(link.Get(), boom);
}

TEST_F(AssetLinkTest, EqualityIsByPathWhenBothHaveOneElseByLoadedAsset) {
    struct Case {
        const char* name;
        AssetLink<Clip> a;
        AssetLink<Clip> b;
        bool equal;
    };
    AssetLink<Clip> loaded("Sounds/Click");
    // Fills the cache before the link is copied into the table, so the first case compares a
    // loaded link with an unloaded one.
    loaded.Asset();
    // With two non-empty paths the targets are not consulted, so Click and ClickAlias differ
    // though both give the same clip. Once either path is empty, both sides are loaded: a default
    // link equals "Nothing" because both yield null.
    const Case cases[] = {
        {"same path, one loaded", loaded, AssetLink<Clip>("Sounds/Click"), true},
        {"different paths, same asset", AssetLink<Clip>("Sounds/Click"), AssetLink<Clip>("Sounds/ClickAlias"), false},
        {"same path naming nothing", AssetLink<Clip>("Nothing"), AssetLink<Clip>("Nothing"), true},
        {"asset link against its path", AssetLink<Clip>(click), AssetLink<Clip>("Sounds/Click"), true},
        {"asset link against another path", AssetLink<Clip>(click), AssetLink<Clip>("Sounds/Boom"), false},
        {"empty against nothing", AssetLink<Clip>(), AssetLink<Clip>("Nothing"), true},
        {"empty against something", AssetLink<Clip>(), AssetLink<Clip>("Sounds/Boom"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
        EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.name;
    }
}

TEST_F(AssetLinkTest, ALinkToNothingEqualsNoneAndNothingAsAnObject) {
    AssetLink<Clip> nothing("Nothing");
    AssetLink<Clip> sameNothing("Nothing");
    AssetLink<Clip> clickLink("Sounds/Click");
    EXPECT_TRUE(nothing == nullptr);
    EXPECT_FALSE(clickLink == nullptr);
    EXPECT_TRUE(LinksEqual<Clip>(nullptr, &nothing));
    EXPECT_TRUE(LinksEqual<Clip>(nullptr, nullptr));
    EXPECT_FALSE(LinksEqual<Clip>(&clickLink, nullptr));
    EXPECT_TRUE(nothing == sameNothing);
    // The same pair is equal under == because the paths match. EqualsObject first requires the
    // other link to have a target, so it refuses before comparing paths.
    EXPECT_FALSE(nothing.EqualsObject(&sameNothing));
    // The cast picks the overload; a bare nullptr would fit both pointer types.
    EXPECT_FALSE(nothing.EqualsObject(static_cast<const AssetLink<Clip>*>(nullptr)));
    EXPECT_TRUE(clickLink.EqualsObject(&clickLink));
    EXPECT_TRUE(clickLink.EqualsObject(click.get()));
    EXPECT_FALSE(clickLink.EqualsObject(boom.get()));
    EXPECT_FALSE(nothing.EqualsObject(static_cast<const Platform::Engine::Object*>(nullptr)));
}

TEST_F(AssetLinkTest, HashAndTextFollowThePath) {
    AssetLink<Clip> a("Sounds/Click");
    AssetLink<Clip> b("Sounds/Click");
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.ToString(), "Sounds/Click");
    EXPECT_EQ(ToPathString(&a), "Sounds/Click");
    EXPECT_EQ(ToPathString<Clip>(nullptr), std::nullopt);
    std::unordered_set<AssetLink<Clip>> set{a, b, AssetLink<Clip>("Sounds/Boom")};
    // The two Click links hash and compare by path, so they collapse into one element beside Boom.
    EXPECT_EQ(set.size(), 2u);
}

TEST_F(AssetLinkTest, UtilityResolvesListsAndTellsEmptyLinks) {
    const std::vector<AssetLink<Clip>> links = {AssetLink<Clip>("Sounds/Boom"), AssetLink<Clip>("Nothing"),
                                                AssetLink<Clip>(click)};
    // A link without a target keeps its place as null, so results line up with the links by index.
    EXPECT_EQ(AssetLinkUtility::ToObjectList(&links), (std::vector<std::shared_ptr<Clip>>{boom, nullptr, click}));
    EXPECT_TRUE(AssetLinkUtility::ToObjectList<Clip>(nullptr).empty());
    EXPECT_TRUE(AssetLinkUtility::IsNullOrEmpty(nullptr));
    // Emptiness looks at the path alone: this link has a target but no path, while links[1] has a
    // path but no target.
    EXPECT_TRUE(AssetLinkUtility::IsNullOrEmpty(&links[2]));
    EXPECT_FALSE(AssetLinkUtility::IsNullOrEmpty(&links[1]));
    EXPECT_EQ(LinkUtility::Load<Clip>("Sounds/Boom"), boom);
    EXPECT_EQ(LinkUtility::Load<Clip>("Nothing"), nullptr);
}

TEST_F(AssetLinkTest, FactFieldsStoreLinksAsTheirPath) {
    const auto fields = nlohmann::json::parse(R"({"Click": "Sounds/Click", "None": null, "Volume": 0.5})");
    // Starting from "Keep" shows that an absent key leaves the field as it was.
    AssetLink<Clip> clickField, noneField, missingField("Keep");
    float volume = 1.0f;
    ReadField(fields, "Click", clickField);
    ReadField(fields, "None", noneField);
    ReadField(fields, "Missing", missingField);
    ReadField(fields, "Volume", volume);
    EXPECT_EQ(clickField.Path, "Sounds/Click");
    EXPECT_EQ(noneField.Path, "");
    EXPECT_EQ(missingField.Path, "Keep");
    EXPECT_EQ(volume, 0.5f);
    // A number is not accepted as a path; it throws instead of leaving the link unchanged.
    EXPECT_THROW(ReadField(fields, "Volume", clickField), nlohmann::json::exception);
}

}  // namespace
}  // namespace ORV::Facts
