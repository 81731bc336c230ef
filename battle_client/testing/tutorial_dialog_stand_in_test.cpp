#include "battle_client/testing/tutorial_dialog_stand_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>

#include "data/tutorial/tutorial_dialogs.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/testing/screen_fixture.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

using Modules::UI::ScreenType;

class TutorialDialogStandInTest : public Modules::UI::Testing::ScreenFixture {
protected:
    std::size_t DialogRows() const {
        const auto& rows = Installer->Screens;
        return static_cast<std::size_t>(std::count_if(
            rows.begin(), rows.end(), [](const Modules::UI::ScreenData& row) { return row.Screen == ScreenType::TutorialDialog; }));
    }
};

// The screen manager finds the dialog screen and the stand-in keeps each context it was opened
// with, also those of a reopening; a context of another kind is kept empty.
TEST_F(TutorialDialogStandInTest, TheManagerOpensItAndItKeepsEveryContext) {
    AddScreen(ScreenType::HudNew);
    const TutorialDialogRow row = AddTutorialDialogStandIn(*Installer);
    ASSERT_TRUE(row.Template);
    ASSERT_TRUE(row.Opened);
    Start();
    ORV::Data::BattleDialogInfo first;
    first.TechnicalName = "first";
    ORV::Data::BattleDialogInfo second;
    second.TechnicalName = "second";
    for (const auto* dialog : {&first, &second}) {
        ORV::Data::TutorialWindowContext context;
        context.DialogInfo = dialog;
        context.HandToScreenPos = {1, 2, 0};
        Modules::UI::ScreenTypeExt::Open(ScreenType::TutorialDialog, context);
        Frame();
        Modules::UI::ScreenTypeExt::Close(ScreenType::TutorialDialog);
        Frame();
    }
    Modules::UI::ScreenTypeExt::Open(ScreenType::TutorialDialog, std::string("not a dialog"));
    Frame();
    ASSERT_EQ(row.Opened->size(), 3u);
    EXPECT_EQ((*row.Opened)[0].DialogInfo, &first);
    EXPECT_EQ((*row.Opened)[1].DialogInfo, &second);
    EXPECT_EQ((*row.Opened)[1].HandToScreenPos, (Platform::Math::Vector3{1, 2, 0}));
    EXPECT_EQ((*row.Opened)[2].DialogInfo, nullptr);
}

// A list that has the screen keeps its own row: no second one, however often it is asked.
TEST_F(TutorialDialogStandInTest, AListWithTheScreenGetsNoSecondRow) {
    EXPECT_TRUE(AddTutorialDialogStandIn(*Installer).Template);
    EXPECT_FALSE(AddTutorialDialogStandIn(*Installer).Template);
    EXPECT_EQ(DialogRows(), 1u);

    Installer->Screens.clear();
    AddScreen(ScreenType::TutorialDialog);
    EXPECT_FALSE(AddTutorialDialogStandIn(*Installer).Template);
    EXPECT_EQ(DialogRows(), 1u);
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
