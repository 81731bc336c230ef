// The inspection tools' designer assets read from their fact files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "core/facts/fact_kinds.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "ui/screens/ui_framework.h"
#include "ui/screens/ui_inspection_checklist.h"
#include "ui/screens/ui_tools_config.h"

namespace Modules::UI {
namespace {

// Loads the sample assets through the same path as start-up: kinds first, then the loaders made
// from them, then a typed load by path.
class UiToolFactsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before InstallLoaders below, so that the two tool kinds are registered when
        // the loaders are installed.
        InstallUiFramework(Kinds);
        Resources.SetRoot(CB_ASSETS_DIR);
        ORV::Facts::FactKinds::InstallLoaders(Resources);
    }
    // The kinds are registered outside the fixture and would otherwise still be there for the next
    // test.
    void TearDown() override { ORV::Facts::FactKinds::ResetForTests(); }

    Platform::UI::TemplateComponents Kinds;
    Platform::Engine::Resources Resources;
};

// Checks each designer field against the sample file, including a nested texture of 1080 by 1920
// with alpha 0.35.
TEST_F(UiToolFactsTest, TheSampleToolsConfigLoadsItsDesignerFields) {
    auto tools = Resources.Load<UiToolsConfig>("Content/Facts/UiToolsConfig");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->BaseScreen, ScreenType::Bank);
    EXPECT_EQ(tools->BattleScreen, ScreenType::BattleHud);
    EXPECT_EQ(tools->Language, "English");
    ASSERT_EQ(tools->OverlapImages.size(), 2u);
    ASSERT_NE(tools->OverlapImages[0].Texture, nullptr);
    EXPECT_EQ(tools->OverlapImages[0].Texture->Name, "bank_mockup");
    EXPECT_EQ(tools->OverlapImages[0].Texture->Width, 1080);
    EXPECT_EQ(tools->OverlapImages[0].Texture->Height, 1920);
    EXPECT_FLOAT_EQ(tools->OverlapImages[0].Alpha, 0.35F);
    // An overlay entry may come without a texture; it keeps its place in the list with a null
    // pointer.
    EXPECT_EQ(tools->OverlapImages[1].Texture, nullptr);
    // The file and a link to it give one object.
    EXPECT_EQ(Resources.Load<ORV::Facts::Fact>("Content/Facts/UiToolsConfig"), tools);
}

// Order matters because groups and points are addressed by index, both here and in the file.
TEST_F(UiToolFactsTest, TheSampleChecklistLoadsItsGroupsInOrder) {
    auto checklist = Resources.Load<UiInspectionChecklist>("Content/Facts/UiInspectionChecklist");
    ASSERT_NE(checklist, nullptr);
    ASSERT_EQ(checklist->Groups.size(), 2u);
    EXPECT_EQ(checklist->Groups[0].Name, "Layout");
    ASSERT_EQ(checklist->Groups[0].Checklist.size(), 2u);
    EXPECT_EQ(checklist->Groups[0].Checklist[1].Text, "Long texts fit in every language");
    EXPECT_FALSE(checklist->Groups[0].Checklist[1].Complete);
    ASSERT_EQ(checklist->Groups[1].Checklist.size(), 1u);
    EXPECT_TRUE(checklist->Groups[1].Checklist[0].Complete);
}

// Calls ReadFields directly on local objects, so it needs neither the fixture nor any
// registration.
TEST(UiToolFactFields, MissingFieldsKeepTheirDefaultsAndMisshapenOnesSpoilTheFile) {
    UiToolsConfig tools;
    // Covers three tolerant paths: null keeps the default, the integer 0 is accepted without a
    // name lookup, and an empty image object gets alpha 1 and no texture.
    tools.ReadFields(nlohmann::json::parse(R"({"BaseScreen": null, "BattleScreen": 0, "OverlapImages": [{}]})"));
    EXPECT_EQ(tools.BaseScreen, ScreenType::Undefined);
    ASSERT_EQ(tools.OverlapImages.size(), 1u);
    EXPECT_FLOAT_EQ(tools.OverlapImages[0].Alpha, 1.0F);
    EXPECT_EQ(tools.OverlapImages[0].Texture, nullptr);
    UiInspectionChecklist empty;
    empty.ReadFields(nlohmann::json::parse(R"({"Groups": [{"Name": "Only a name"}]})"));
    ASSERT_EQ(empty.Groups.size(), 1u);
    EXPECT_TRUE(empty.Groups[0].Checklist.empty());

    // Each text has one fault. For instance, true for BattleScreen is not an integer, so it is
    // read as a string and the JSON library throws.
    const char* badTools[] = {
        R"({"BaseScreen": "NoSuchScreen"})",
        R"({"BattleScreen": true})",
        R"({"Language": 3})",
        R"({"OverlapImages": {}})",
        R"({"OverlapImages": [3]})",
        R"({"OverlapImages": [{"Texture": "bank_mockup"}]})",
        R"({"OverlapImages": [{"Alpha": "half"}]})",
    };
    // A new object for each text keeps fields read from one case out of the next.
    for (const char* bad : badTools) {
        UiToolsConfig broken;
        EXPECT_ANY_THROW(broken.ReadFields(nlohmann::json::parse(bad))) << bad;
    }
    // The faults go one level deeper each time: the list, a group, its checklist, a point, and a
    // point's field.
    const char* badChecklists[] = {
        R"({"Groups": {}})",
        R"({"Groups": ["Layout"]})",
        R"({"Groups": [{"Checklist": {}}]})",
        R"({"Groups": [{"Checklist": [true]}]})",
        R"({"Groups": [{"Checklist": [{"Complete": "yes"}]}]})",
    };
    for (const char* bad : badChecklists) {
        UiInspectionChecklist broken;
        EXPECT_ANY_THROW(broken.ReadFields(nlohmann::json::parse(bad))) << bad;
    }
}

}  // namespace
}  // namespace Modules::UI
