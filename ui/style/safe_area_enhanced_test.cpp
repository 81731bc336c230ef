/*
 * Drives SafeAreaEnhanced and SafeAreaView against a scripted Java bridge and screen, with no
 * phone involved. SetPhone scripts the platform level and the maker tests, SetNotch the size a
 * maker's notch class returns, and the fixture sets the screen. The tests go from maker detection
 * through the area calculation to its failures, and last to a panel that follows the area. Several
 * also check that no Java handle is left open.
 */
#include "ui/style/safe_area_enhanced.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/android_java.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/style/safe_area_view.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Engine::AndroidJavaClass;
using Engine::ScreenOrientation;
using Model = SafeAreaEnhanced::Model;
using Platform::Math::Rect;

// In the order of Model's values from 1 up, since a test below derives the expected model from the
// index. It is separate from the table in the implementation, so a reordering there shows up as a
// failure.
const std::vector<std::string> MAKER_TESTS = {
    "isHuawei", "isVivo", "isXiaomi", "isOppo", "isLeeco", "is360", "isZte", "isOneplus", "isNubia", "isCoolpad",
    "isLg", "isGoogle", "isSamsung", "isMeizu", "isLenovo", "isSmartisan", "isHtc", "isSony", "isGionee",
    "isMotorola"};

const std::string MANAGER = "safearea.compat.ModelManager";

// A phone as the Java side describes it: its platform level and the one maker test that
// answers true ("" for none).
void SetPhone(int sdk, const std::string& maker) {
    AndroidJavaClass::SetStaticInt("android.os.Build$VERSION", "SDK_INT", sdk);
    // Every maker test is written, so the true one of an earlier call is reset to false.
    for (const auto& test : MAKER_TESTS) AndroidJavaClass::SetStaticBool(MANAGER, test, test == maker);
}

void SetNotch(const std::string& model, std::vector<int> size) {
    // The lambda holds its own copy of the size, as it runs only when the notch is queried. The
    // activity argument is ignored.
    AndroidJavaClass::SetStaticIntArray("safearea.compat." + model + "NotchUtils", "getNotchSize",
                                        [size](const Engine::AndroidJavaObject&) { return size; });
}

class SafeAreaTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        // Differs from the full 1080 by 1920 screen, so a result shows whether it came from the
        // engine or from the calculation.
        Engine::Screen::SetSafeArea(Rect(0, 50, 1080, 1800));
    }
    Platform::LogCapture Log;
};

TEST_F(SafeAreaTest, EachMakerTestNamesItsModelInOrder) {
    for (std::size_t i = 0; i < MAKER_TESTS.size(); ++i) {
        SetPhone(34, MAKER_TESTS[i]);
        // Index 0 pairs with value 1, because 0 is Unknown.
        EXPECT_EQ(static_cast<int>(SafeAreaEnhanced::GetAndroidModel()), static_cast<int>(i) + 1) << MAKER_TESTS[i];
    }
    SetPhone(34, "");
    EXPECT_EQ(SafeAreaEnhanced::GetAndroidModel(), Model::Unknown);
    // Two tests answering true: the earlier one wins.
    AndroidJavaClass::SetStaticBool(MANAGER, "isSamsung", true);
    AndroidJavaClass::SetStaticBool(MANAGER, "isXiaomi", true);
    EXPECT_EQ(SafeAreaEnhanced::GetAndroidModel(), Model::Xiaomi);
    EXPECT_EQ(SafeAreaEnhanced::ModelName(Model::Qiku), "Qiku");
    EXPECT_EQ(SafeAreaEnhanced::ModelName(Model::Motorola), "Motorola");
    // The bridge class objects are locals, so their handles must be gone once each query returns.
    EXPECT_EQ(AndroidJavaClass::OpenHandles(), 0);
}

TEST_F(SafeAreaTest, AreaByLevelMakerAndOrientation) {
    // NotchModel is empty where no notch class is to be scripted; Notch then goes unused.
    struct Case {
        const char* Name;
        int Sdk;
        std::string Maker;
        std::string NotchModel;
        std::vector<int> Notch;
        int Width, Height;
        ScreenOrientation Orientation;
        Rect Expected;
    };
    const Rect engine(0, 50, 1080, 1800);
    // The level 28 row scripts a notch too, to show that it has no effect. Portrait takes the
    // second element off the height, as in 2160 - 64 = 2096, where a third element is ignored. The
    // square screen does not count as portrait, because height must exceed width for that, so the
    // first element comes off the width: 1200 - 30 = 1170.
    const std::vector<Case> cases = {
        {"level 28 takes the engine's area", 28, "isHuawei", "Huawei", {40, 80}, 1080, 1920,
         ScreenOrientation::Portrait, engine},
        {"level 33, any maker", 33, "isSamsung", "", {}, 1080, 1920, ScreenOrientation::Portrait, engine},
        {"old Samsung has no notch class: full screen", 27, "isSamsung", "", {}, 1080, 1920,
         ScreenOrientation::Portrait, Rect(0, 0, 1080, 1920)},
        {"old unknown maker: full screen", 26, "", "", {}, 1080, 1920, ScreenOrientation::Portrait,
         Rect(0, 0, 1080, 1920)},
        {"old portrait Huawei cuts 80 from the top", 27, "isHuawei", "Huawei", {40, 80}, 1080, 1920,
         ScreenOrientation::Portrait, Rect(0, 0, 1080, 1840)},
        {"old portrait Meizu", 25, "isMeizu", "Meizu", {100, 64, 7}, 1080, 2160, ScreenOrientation::Portrait,
         Rect(0, 0, 1080, 2096)},
        {"old Vivo turned left", 27, "isVivo", "Vivo", {30, 90}, 1920, 1080, ScreenOrientation::LandscapeLeft,
         Rect(90, 0, 1890, 1080)},
        {"old Xiaomi turned right", 27, "isXiaomi", "Xiaomi", {30, 90}, 1920, 1080,
         ScreenOrientation::LandscapeRight, Rect(0, 0, 1890, 1080)},
        {"old Oppo, square screen", 27, "isOppo", "Oppo", {30, 90}, 1200, 1200, ScreenOrientation::Portrait,
         Rect(0, 0, 1170, 1200)},
    };
    for (const Case& c : cases) {
        SetPhone(c.Sdk, c.Maker);
        if (!c.NotchModel.empty()) SetNotch(c.NotchModel, c.Notch);
        Engine::Screen::SetResolution(c.Width, c.Height);
        Engine::Screen::SetOrientation(c.Orientation);
        // The case name is printed on failure, since all rows share this line.
        EXPECT_EQ(SafeAreaEnhanced::GetSafeArea(), c.Expected) << c.Name;
    }
    // An error would be swallowed and turned into the engine's area; the empty log shows that no
    // row went that way.
    EXPECT_TRUE(Log.Texts(Platform::LogLevel::Error).empty());
    EXPECT_EQ(AndroidJavaClass::OpenHandles(), 0);
}

TEST_F(SafeAreaTest, FailingNotchQueryIsLoggedAndGivesTheEngineArea) {
    SetPhone(27, "isHuawei");
    AndroidJavaClass::SetStaticIntArray("safearea.compat.HuaweiNotchUtils", "getNotchSize",
                                        [](const Engine::AndroidJavaObject&) -> std::vector<int> {
                                            // Level 27 leads to the notch query, and its exception
                                            // must end in the engine's area rather than reach the
                                            // test.
                                            throw Engine::AndroidJavaException("no notch service");
                                        });
    EXPECT_EQ(SafeAreaEnhanced::GetSafeArea(), Rect(0, 50, 1080, 1800));
    // One element is too few for the width and height reads, which raises the out_of_range error.
    SetNotch("Huawei", {40});
    EXPECT_EQ(SafeAreaEnhanced::GetSafeArea(), Rect(0, 50, 1080, 1800));
    // A maker without its notch class installed fails as Java does.
    SetPhone(27, "isOppo");
    EXPECT_EQ(SafeAreaEnhanced::GetOldAndroidsSafeArea(), Rect(0, 50, 1080, 1800));
    const auto errors = Log.Texts(Platform::LogLevel::Error);
    // One line for each of the three failing calls, in call order.
    ASSERT_EQ(errors.size(), 3U);
    EXPECT_EQ(errors[0], "SafeAreaEnhanced. Handled Error no notch service");
    EXPECT_EQ(errors[1], "SafeAreaEnhanced. Handled Error the notch size has fewer than two elements");
    // With position 0, rfind can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(errors[2].rfind("SafeAreaEnhanced. Handled Error java.lang.NoSuchMethodError", 0), 0U) << errors[2];
    EXPECT_EQ(AndroidJavaClass::OpenHandles(), 0);
}

// Neither method has a try block of its own, unlike GetOldAndroidsSafeArea.
TEST_F(SafeAreaTest, LevelAndMakerQueriesLetBridgeErrorsThrough) {
    // No maker tests installed.
    EXPECT_THROW(SafeAreaEnhanced::GetAndroidModel(), Engine::AndroidJavaException);
    // No level is scripted in this test; 34 is what the bridge then reports.
    EXPECT_EQ(SafeAreaEnhanced::GetSdkNumber(), 34);
    EXPECT_EQ(AndroidJavaClass::OpenHandles(), 0);
}

class SafeAreaViewTest : public SafeAreaTest {
protected:
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};

    Engine::GameObject& MakePanel(Platform::UI::Text* label) {
        auto& parent = Engine::GameObject::Create("Canvas");
        auto& parentRect = parent.AddComponent<Platform::UI::RectTransform>();
        parentRect.SetSizeDelta({1080, 1920});
        auto& object = Engine::GameObject::Create("Panel", &parent.GetTransform());
        // Inactive while it is being assembled, so that the view starts up only at
        // SetActive(true), with its rectangle and label in place.
        object.SetActive(false);
        auto& rect = object.AddComponent<Platform::UI::RectTransform>();
        // Anchored to the full parent, so a resize of the parent changes this panel's size too.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        auto& view = object.AddComponent<SafeAreaView>();
        view.SetLabel(label);
        return object;
    }
};

TEST_F(SafeAreaViewTest, ShowsModelAndAreaAndAnchorsThePanelToIt) {
    SetPhone(27, "isHuawei");
    SetNotch("Huawei", {40, 80});
    auto& labelObject = Engine::GameObject::Create("Label");
    auto& label = labelObject.AddComponent<Platform::UI::Text>();
    auto& panel = MakePanel(&label);
    // No frame is run: activation alone must fill the label, write the log and set the anchors.
    panel.SetActive(true);

    const std::string text = "Model: Huawei\nSafe area: (x:0.00, y:0.00, width:1080.00, height:1840.00)";
    // Qualified because inside the widget class the name Text means the class itself and hides the
    // inherited method.
    EXPECT_EQ(label.TextBase::Text(), text);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info), std::vector<std::string>{"SafeAreaView. " + text});
    const auto* rect = panel.GetComponent<Platform::UI::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), Platform::Math::Vector2(0, 0));
    EXPECT_FLOAT_EQ(rect->AnchorMax().X, 1.0F);
    // The area's height of 1840 over the screen's 1920; the x side is 1080 / 1080.
    EXPECT_FLOAT_EQ(rect->AnchorMax().Y, 1840.0F / 1920.0F);
}

TEST_F(SafeAreaViewTest, ResizeUpdatesAgainAndANegativeAreaLeavesThePanel) {
    SetPhone(30, "isSamsung");
    auto& panel = MakePanel(nullptr);
    panel.SetActive(true);
    auto* rect = panel.GetComponent<Platform::UI::RectTransform>();
    // Lets the start-up work finish before the log is cleared, so that the lines counted below
    // come from the resize.
    Driver.RunFrame();
    Log.Clear();

    // The new area has a negative x, which the view must report but not apply.
    Engine::Screen::SetSafeArea(Rect(-10, 0, 1080, 1920));
    auto* parentRect = panel.GetTransform().Parent();
    // The parent's new size reaches the panel through its anchors and sets off the update.
    static_cast<Platform::UI::RectTransform*>(parentRect)->SetSizeDelta({1000, 1900});
    Driver.RunFrame();
    const auto infos = Log.Texts(Platform::LogLevel::Info);
    ASSERT_EQ(infos.size(), 2U);
    // The first line need only mention the panel; the second carries the rejected area.
    EXPECT_NE(infos[0].find("Panel"), std::string::npos) << infos[0];
    EXPECT_EQ(infos[1], "SafeAreaView. Model: Samsung\nSafe area: (x:-10.00, y:0.00, width:1080.00, height:1920.00)");
    // Still the anchor from activation, when the area began at y 50 on a screen 1920 high.
    EXPECT_FLOAT_EQ(rect->AnchorMin().Y, 50.0F / 1920.0F);

    Driver.RunFrame();
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info).size(), 2U) << "no size change, no update";
}

}  // namespace
}  // namespace Modules::UI
