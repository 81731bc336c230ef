/*
 * Drives the widgets through their public calls and checks return values, stored state and what
 * their streams deliver. Tests subscribe before the calls under test, so the recorded lists show
 * both the notifications that came and the ones that were held back. Step() runs a frame where
 * work is deferred, as with layout and mesh rebuilds, while direct Rebuild() calls need none.
 * Scrolling adds a viewport with larger content to the common fixture, and two small graphics at
 * the end exercise an overridden mesh and the inherited one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/material.h"
#include "platform/ui/mesh_graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/ui/video_player.h"

namespace Platform::UI {
namespace {

using Engine::GameObject;
using Math::Vector2;

// Clock is declared before Driver because members are built in that order and Driver takes the
// clock. A step is one sixtieth of a second.
struct Widgets : ::testing::Test {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    void Step() {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }
};

TEST_F(Widgets, ClickIsDeliveredOnlyToARunningInteractableUnblockedButton) {
    struct Case {
        const char* Name;
        bool Active, Enabled, Interactable;
        std::optional<bool> ParentGroup, OwnGroup;
        bool OwnIgnoresParents;
        bool ParentGroupDisabled;
        bool Delivered;
    };
    // For the two group columns, {} means no CanvasGroup is added at all, while false adds one
    // that blocks. The seventh and eighth rows differ only in OwnIgnoresParents, which alone
    // decides whether the parent's block reaches the button.
    const Case cases[] = {
        {"plain", true, true, true, {}, {}, false, false, true},
        {"inactive object", false, true, true, {}, {}, false, false, false},
        {"disabled component", true, false, true, {}, {}, false, false, false},
        {"not interactable", true, true, false, {}, {}, false, false, false},
        {"blocking ancestor group", true, true, true, false, {}, false, false, false},
        {"blocking own group", true, true, true, {}, false, false, false, false},
        {"own group ignores the blocking parent", true, true, true, false, true, true, false, true},
        {"own group not ignoring the blocking parent", true, true, true, false, true, false, false, false},
        {"disabled blocking group counts not", true, true, true, false, {}, false, true, true},
    };
    for (const Case& c : cases) {
        auto& screen = GameObject::Create("Screen");
        auto& object = GameObject::Create("Button", &screen.GetTransform());
        auto& button = object.AddComponent<Button>();
        if (c.ParentGroup) {
            auto& group = screen.AddComponent<CanvasGroup>();
            group.Interactable = *c.ParentGroup;
            // A disabled group has to count as absent, so the last row still delivers the click
            // although that group's Interactable is false.
            group.SetEnabled(!c.ParentGroupDisabled);
        }
        if (c.OwnGroup) {
            auto& group = object.AddComponent<CanvasGroup>();
            group.Interactable = *c.OwnGroup;
            group.IgnoreParentGroups = c.OwnIgnoresParents;
        }
        button.SetInteractable(c.Interactable);
        button.SetEnabled(c.Enabled);
        object.SetActive(c.Active);
        int clicks = 0;
        auto subscription = button.OnClick().Subscribe([&](const Reactive::Unit&) { ++clicks; });
        // Click() reports whether the click was delivered; the subscriber's count below must agree
        // with it, so neither can drift from the other.
        EXPECT_EQ(button.Click(), c.Delivered) << c.Name;
        EXPECT_EQ(clicks, c.Delivered ? 1 : 0) << c.Name;
    }
}

TEST_F(Widgets, PointerEventsReachAnyRunningButtonWithTheirPointer) {
    auto& object = GameObject::Create("Button");
    auto& button = object.AddComponent<Button>();
    // Unlike Click(), the raw pointer events ignore this flag, so pointer 1 is still expected in
    // the three lists.
    button.SetInteractable(false);
    std::vector<int> downs, ups, drags;
    auto a = button.OnPointerDown().Subscribe([&](const PointerEventData& e) { downs.push_back(e.PointerId); });
    auto b = button.OnPointerUp().Subscribe([&](const PointerEventData& e) { ups.push_back(e.PointerId); });
    auto c = button.OnDrag().Subscribe([&](const PointerEventData& e) { drags.push_back(e.PointerId); });
    button.PointerDown({1, {10.0f, 20.0f}});
    button.Drag({1, {12.0f, 20.0f}});
    button.PointerUp({1, {12.0f, 20.0f}});
    // An inactive object does stop pointer events: pointer 2 must not show up in downs.
    object.SetActive(false);
    button.PointerDown({2, {}});
    EXPECT_EQ(downs, std::vector<int>{1});
    EXPECT_EQ(drags, std::vector<int>{1});
    EXPECT_EQ(ups, std::vector<int>{1});
}

TEST_F(Widgets, AStreamKeptPastItsButtonSubscribesToNothing) {
    auto& object = GameObject::Create("Button");
    // The stream is kept while the button it came from is destroyed, so it has to notice that its
    // source is gone instead of reaching into it.
    auto stream = object.AddComponent<Button>().OnClick();
    Engine::DestroyImmediate(&object);
    Step();  // the button's memory is gone now
    auto subscription = stream.Subscribe([](const Reactive::Unit&) {});
    // An empty subscription tests as false, which is how the caller learns that nothing was
    // attached.
    EXPECT_FALSE(subscription);
}

TEST_F(Widgets, ACopiedWidgetStartsWithFreshStreamsAndKeepsItsState) {
    auto& object = GameObject::Create("Toggle");
    auto& toggle = object.AddComponent<Toggle>();
    toggle.SetIsOn(true);
    int originalChanges = 0;
    auto subscription = toggle.OnValueChanged().Subscribe([&](const bool&) { ++originalChanges; });
    // Toggle's copy constructor takes over Interactable and the on state but leaves the subject
    // out. The copy therefore starts on, and switching it off must not reach the subscriber of the
    // original.
    auto& copy = *Engine::Instantiate(object).GetComponent<Toggle>();
    EXPECT_TRUE(copy.IsOn());
    copy.SetIsOn(false);
    EXPECT_EQ(originalChanges, 0);
}

TEST_F(Widgets, TextsShareOneBaseForBinding) {
    auto& object = GameObject::Create("Label");
    // Both kinds sit on one object and are held as TextBase&, so the loop below uses the shared
    // setters and getters on either, and the lookup by base type at the end finds two components.
    TextBase& plain = object.AddComponent<Text>();
    TextBase& rich = object.AddComponent<RichText>();
    for (TextBase* text : {&plain, &rich}) {
        text->SetText("<b>10</b>");
        text->SetColor(Math::Color::Red());
        text->SetFontSize(32.0f);
        // The getter returns the string as it was set, tags included, for the plain and the rich
        // text alike.
        EXPECT_EQ(text->Text(), "<b>10</b>");
        EXPECT_EQ(text->Color(), Math::Color::Red());
        EXPECT_EQ(text->FontSize(), 32.0f);
    }
    EXPECT_EQ(object.GetComponents<TextBase>().size(), 2u);
}

TEST_F(Widgets, ImageClampsFillAndCountsOnlyRealChanges) {
    auto& image = GameObject::Create("Icon").AddComponent<Image>();
    // Inside this test the local type hides the fixture's Step().
    struct Step {
        float Fill;
        float Expected;
        int Dirty;
    };
    // Dirty is a running total. Setting 0.5 twice counts once; 2.0 is clamped to 1.0 and -1.0 to
    // 0.0, and both differ from the value before, so the total goes 1, 1, 2, 3.
    const Step steps[] = {{0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}, {2.0f, 1.0f, 2}, {-1.0f, 0.0f, 3}};
    for (const Step& s : steps) {
        image.SetFillAmount(s.Fill);
        EXPECT_EQ(image.FillAmount(), s.Expected) << s.Fill;
        EXPECT_EQ(image.DirtyCount(), s.Dirty) << s.Fill;
    }
    image.SetColor(Math::Color::White());
    EXPECT_EQ(image.DirtyCount(), 3) << "white is the default";
    // An explicit call counts even though no property changed, unlike the setters above.
    image.SetVerticesDirty();
    EXPECT_EQ(image.DirtyCount(), 4);
}

// Needs no objects or frames, so it runs without the fixture. Writing to the copy must leave the
// source at 0.25, and reading an absent property gives 0 rather than failing.
TEST(Material, CopyIsIndependentAndMissingPropertiesReadZero) {
    Material material;
    material.SetFloat("_Fill", 0.25f);
    auto copy = material.Copy();
    copy->SetFloat("_Fill", 1.0f);
    EXPECT_EQ(material.GetFloat("_Fill"), 0.25f);
    EXPECT_EQ(copy->GetFloat("_Fill"), 1.0f);
    EXPECT_FALSE(material.HasProperty("_Other"));
    EXPECT_EQ(material.GetFloat("_Other"), 0.0f);
}

TEST_F(Widgets, ValueWidgetsClampAndNotifyOnlyChanges) {
    auto& object = GameObject::Create("Controls");
    auto& slider = object.AddComponent<Slider>();
    slider.MinValue = 1.0f;
    slider.MaxValue = 5.0f;
    std::vector<float> sliderValues;
    auto s = slider.OnValueChanged().Subscribe([&](const float& v) { sliderValues.push_back(v); });
    // The second 3 is silent, 9 is clamped to the maximum 5 and -2 to the minimum 1, so four calls
    // give three notifications.
    for (float v : {3.0f, 3.0f, 9.0f, -2.0f}) slider.SetValue(v);
    EXPECT_EQ(sliderValues, (std::vector<float>{3.0f, 5.0f, 1.0f}));

    auto& dropdown = object.AddComponent<Dropdown>();
    std::vector<int> dropdownValues;
    auto d = dropdown.OnValueChanged().Subscribe([&](const int& v) { dropdownValues.push_back(v); });
    // With an empty option list the value stays 0 and nothing is published, which is why
    // dropdownValues below starts with the 1 set later.
    dropdown.SetValue(3);
    EXPECT_EQ(dropdown.Value(), 0) << "no options";
    dropdown.Options = {"a", "b", "c"};
    // With three options the valid indices are 0 to 2: the repeated 1 is silent, 7 becomes 2 and
    // -1 becomes 0.
    for (int v : {1, 1, 7, -1}) dropdown.SetValue(v);
    EXPECT_EQ(dropdownValues, (std::vector<int>{1, 2, 0}));

    auto& toggle = object.AddComponent<Toggle>();
    std::vector<bool> toggleValues;
    auto t = toggle.OnValueChanged().Subscribe([&](const bool& v) { toggleValues.push_back(v); });
    // A new toggle is off, so the leading false changes nothing; the repeated true is dropped too.
    for (bool v : {false, true, true, false}) toggle.SetIsOn(v);
    EXPECT_EQ(toggleValues, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, TypingRespectsTheLimitTheInteractableFlagAndWholeCharacters) {
    struct Case {
        const char* Name;
        int Limit;
        bool Interactable;
        const char* Typed;
        const char* Text;
        int Changes;
    };
    // Changes counts one notification per accepted character, not one per Type() call. A limit of
    // 0 means none. The third row types six bytes that form three two-byte characters, so a limit
    // of 2 keeps four bytes; counting bytes instead would keep a single character.
    const Case cases[] = {
        {"no limit", 0, true, "abc", "abc", 3},
        {"cut at the limit", 2, true, "abc", "ab", 2},
        {"limit counts code points", 2, true, "\xD0\xB0\xD0\xB1\xD0\xB2", "\xD0\xB0\xD0\xB1", 2},
        {"not interactable", 0, false, "abc", "", 0},
    };
    for (const Case& c : cases) {
        auto& field = GameObject::Create("Name").AddComponent<InputField>();
        field.CharacterLimit = c.Limit;
        field.Interactable = c.Interactable;
        int changes = 0;
        auto subscription = field.OnValueChanged().Subscribe([&](const std::string&) { ++changes; });
        field.Type(c.Typed);
        EXPECT_EQ(field.Text(), c.Text) << c.Name;
        EXPECT_EQ(changes, c.Changes) << c.Name;
    }
}

TEST_F(Widgets, InputFieldSetTextCutsToTheLimitAndSubmitEndsTheEdit) {
    auto& object = GameObject::Create("Name");
    auto& field = object.AddComponent<InputField>();
    field.CharacterLimit = 3;
    std::vector<std::string> changes, ends;
    auto a = field.OnValueChanged().Subscribe([&](const std::string& v) { changes.push_back(v); });
    auto b = field.OnEndEdit().Subscribe([&](const std::string& v) { ends.push_back(v); });
    // The text is cut to "abc" before it is compared and published. The next SetText therefore
    // finds an equal value and adds no second change.
    field.SetText("abcdef");
    field.SetText("abc");
    field.Submit();
    // From here the field is inactive, so both the typing and the second Submit must be ignored;
    // otherwise a second entry would appear in changes or ends.
    object.SetActive(false);
    field.Type("x");
    field.Submit();
    EXPECT_EQ(changes, std::vector<std::string>{"abc"});
    EXPECT_EQ(ends, std::vector<std::string>{"abc"});
}

TEST_F(Widgets, VideoPlaysOnlyWhileRunning) {
    auto& object = GameObject::Create("Video");
    auto& video = object.AddComponent<VideoPlayer>();
    video.Play();
    EXPECT_TRUE(video.IsPlaying());
    // Deactivating the object reaches OnDisable, which clears the playing state. The Play() after
    // it stores IsActiveAndEnabled(), which is now false, so the player can't be started while
    // stopped.
    object.SetActive(false);
    EXPECT_FALSE(video.IsPlaying());
    video.Play();
    EXPECT_FALSE(video.IsPlaying());
}

// A 100x100 viewport over 300x400 content, anchored top-left as lists are.
struct Scrolling : Widgets {
    ScrollRect* Scroll = nullptr;
    RectTransform* Content = nullptr;
    // The object carrying the ScrollRect is also the viewport. Scroll and Content are plain
    // pointers to components that belong to their game objects.
    void SetUp() override {
        auto& root = GameObject::Create("Scroll");
        auto& viewport = root.AddComponent<RectTransform>();
        viewport.SetSizeDelta({100.0f, 100.0f});
        Scroll = &root.AddComponent<ScrollRect>();
        auto& content = GameObject::Create("Content", &viewport);
        Content = &content.AddComponent<RectTransform>();
        // Anchors and pivot all sit in the top left corner, so an anchored position of (0, 0)
        // lines up the two top left corners. From there the content can move left by 300 - 100 =
        // 200 and up by 400 - 100 = 300, giving X from -200 to 0 and Y from 0 to 300.
        Content->SetAnchorMin({0.0f, 1.0f});
        Content->SetAnchorMax({0.0f, 1.0f});
        Content->SetPivot({0.0f, 1.0f});
        Content->SetSizeDelta({300.0f, 400.0f});
        Scroll->Content = Content;
        Scroll->Horizontal = true;
    }
};

TEST_F(Scrolling, ScrollByMovesTheContentWithinItsRange) {
    std::vector<Vector2> positions;
    auto subscription = Scroll->OnValueChanged().Subscribe([&](const Vector2& p) { positions.push_back(p); });
    EXPECT_EQ(Scroll->NormalizedPosition(), (Vector2{0.0f, 1.0f})) << "top left";
    struct Case {
        Vector2 Pixels;
        Vector2 Anchored;
        Vector2 Normalized;
    };
    // The rows build on each other, as the content isn't reset between them. Normalized X is the
    // distance moved left over 200, and normalized Y runs from 1 at the top to 0 at the bottom:
    // after 150 of 300 it is 0.5. The second row would reach 1150 and stops at 300; the last
    // overshoots on both axes and returns to the start.
    const Case cases[] = {
        {{0.0f, 150.0f}, {0.0f, 150.0f}, {0.0f, 0.5f}},
        {{0.0f, 1000.0f}, {0.0f, 300.0f}, {0.0f, 0.0f}},
        {{-100.0f, 0.0f}, {-100.0f, 300.0f}, {0.5f, 0.0f}},
        {{500.0f, -500.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        Scroll->ScrollBy(c.Pixels);
        EXPECT_EQ(Content->AnchoredPosition(), c.Anchored) << c.Pixels.X << "," << c.Pixels.Y;
        EXPECT_EQ(Scroll->NormalizedPosition(), c.Normalized) << c.Pixels.X << "," << c.Pixels.Y;
    }
    EXPECT_EQ(positions.size(), 4u);
    // The content is back at the top, so this move is clamped away entirely and must not notify.
    Scroll->ScrollBy({0.0f, -10.0f});
    EXPECT_EQ(positions.size(), 4u) << "already at the top: nothing moved";
}

TEST_F(Scrolling, DisabledAxesAndStoppedRectsDontScrollByDrag) {
    Scroll->Horizontal = false;
    // With Horizontal off the -50 is dropped while the vertical 50 still applies, so one disabled
    // axis doesn't block the other.
    Scroll->ScrollBy({-50.0f, 50.0f});
    EXPECT_EQ(Content->AnchoredPosition(), (Vector2{0.0f, 50.0f}));
    Scroll->SetEnabled(false);
    // If the disabled ScrollRect still took input, Y would become 100 here.
    Scroll->ScrollBy({0.0f, 50.0f});
    EXPECT_EQ(Content->AnchoredPosition(), (Vector2{0.0f, 50.0f}));
}

TEST_F(Scrolling, NormalizedPositionIsClampedAndPlacesTheContent) {
    // X is clamped from 2 to 1, the far right end at -200. Y counts from the bottom, so 0.25
    // places the content at (1 - 0.25) * 300 = 225.
    Scroll->SetNormalizedPosition({2.0f, 0.25f});
    EXPECT_EQ(Scroll->NormalizedPosition(), (Vector2{1.0f, 0.25f}));
    EXPECT_EQ(Content->AnchoredPosition(), (Vector2{-200.0f, 225.0f}));
}

TEST_F(Scrolling, ContentThatFitsDoesntMove) {
    // Content of 50x50 in a 100x100 viewport leaves no range on either axis, so both ways of
    // scrolling must leave it in place and stay silent.
    Content->SetSizeDelta({50.0f, 50.0f});
    int changes = 0;
    auto subscription = Scroll->OnValueChanged().Subscribe([&](const Vector2&) { ++changes; });
    Scroll->ScrollBy({10.0f, 10.0f});
    Scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_EQ(Content->AnchoredPosition(), Vector2::Zero());
    EXPECT_EQ(changes, 0);
}

TEST_F(Widgets, LayoutGroupKindsRebuildWhenMarkedOrEnabledAndReverseTheirChildren) {
    auto& list = GameObject::Create("List");
    list.AddComponent<RectTransform>();
    auto& row = list.AddComponent<HorizontalLayoutGroup>();
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    auto& grid = list.AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> children;
    for (const char* name : {"a", "b", "c"}) {
        children.push_back(&GameObject::Create(name, &list.GetTransform()).AddComponent<RectTransform>());
    }
    // The middle child is inactive, so it must be missing from the arranged lists below, whichever
    // direction they run.
    children[1]->GetGameObject().SetActive(false);
    Step();
    for (LayoutGroup* group : std::initializer_list<LayoutGroup*>{&row, &column, &grid}) {
        EXPECT_EQ(group->RebuildCount(), 1) << "enabling marks";
    }
    // The flag belongs to one group: the row now lists c before a, while the column on the same
    // object keeps a before c.
    row.ReverseArrangement = true;
    EXPECT_EQ(row.ArrangedChildren(), (std::vector<RectTransform*>{children[2], children[0]}));
    EXPECT_EQ(column.ArrangedChildren(), (std::vector<RectTransform*>{children[0], children[2]}));

    column.SetEnabled(false);
    // Marking a disabled group must not rebuild it in the next pass, so the count stays at 1.
    // Enabling it again brings exactly one rebuild in the following frame.
    column.MarkForRebuild();
    Step();
    EXPECT_EQ(column.RebuildCount(), 1) << "a stopped group skips the pass";
    column.SetEnabled(true);
    Step();
    EXPECT_EQ(column.RebuildCount(), 2);
    // A direct Rebuild() acts at once, without a mark or a frame.
    grid.Rebuild();
    EXPECT_EQ(grid.RebuildCount(), 2);
}

TEST_F(Widgets, LayoutSettingsSurviveInstantiate) {
    auto& list = GameObject::Create("List");
    auto& row = list.AddComponent<HorizontalLayoutGroup>();
    row.ReverseArrangement = true;
    row.Spacing = 8.0f;
    auto& grid = list.AddComponent<GridLayoutGroup>();
    grid.CellSize = {40.0f, 50.0f};
    // Instantiate has to copy the settings of the shared base classes, such as ReverseArrangement
    // and Spacing, as well as the grid's own CellSize. A copy constructor that skipped one would
    // show up here.
    auto& copy = Engine::Instantiate(list);
    EXPECT_TRUE(copy.GetComponent<HorizontalLayoutGroup>()->ReverseArrangement);
    EXPECT_EQ(copy.GetComponent<HorizontalLayoutGroup>()->Spacing, 8.0f);
    EXPECT_EQ(copy.GetComponent<GridLayoutGroup>()->CellSize, (Vector2{40.0f, 50.0f}));
}

// A graphic with its own mesh that also counts how often it is asked to fill it. It only appends,
// so it relies on Rebuild() handing over an empty mesh.
class Triangle final : public Engine::ComponentOf<Triangle, MeshGraphic> {
public:
    int Populated = 0;
    void OnPopulateMesh(VertexHelper& mesh) override {
        ++Populated;
        mesh.AddVert({0.0f, 0.0f, 0.0f}, Color(), {0.0f, 0.0f});
        mesh.AddVert({1.0f, 0.0f, 0.0f}, Color(), {1.0f, 0.0f});
        mesh.AddVert({0.0f, 1.0f, 0.0f}, Color(), {0.0f, 1.0f});
        // The indices are fixed at 0 to 2, so they name this fill's vertices only when the mesh
        // was cleared first.
        mesh.AddTriangle(0, 1, 2);
    }
};

TEST_F(Widgets, MeshGraphicRebuildsOncePerFrameWhenDirty) {
    auto& triangle = GameObject::Create("Shape").AddComponent<Triangle>();
    // The colour change and the explicit call both come before the frame, and together they must
    // lead to a single fill.
    triangle.SetColor(Math::Color::Red());
    triangle.SetVerticesDirty();
    Step();
    EXPECT_EQ(triangle.Populated, 1);
    EXPECT_EQ(triangle.Mesh().CurrentVertCount(), 3) << "the mesh is cleared before each fill";
    EXPECT_EQ(triangle.Mesh().CurrentIndexCount(), 3);
    EXPECT_EQ(triangle.Mesh().Vertices()[1].Color, Math::Color::Red());
    // Nothing became dirty since the last frame, so this one must not fill the mesh again.
    Step();
    EXPECT_EQ(triangle.Populated, 1);
    // Fills the mesh again outside a frame; without the clearing there would be 6 vertices instead
    // of 3.
    triangle.Rebuild();
    EXPECT_EQ(triangle.Mesh().CurrentVertCount(), 3);
}

// Overrides nothing, so its mesh is the one MeshGraphic builds itself.
class Quad final : public Engine::ComponentOf<Quad, MeshGraphic> {};

TEST_F(Widgets, TheBaseMeshIsAQuadOverTheRect) {
    auto& object = GameObject::Create("Quad");
    object.AddComponent<RectTransform>().SetSizeDelta({20.0f, 10.0f});
    auto& quad = object.AddComponent<Quad>();
    quad.Rebuild();
    ASSERT_EQ(quad.Mesh().CurrentVertCount(), 4);
    // The 20x10 rectangle is centred on its pivot, so its corners lie at plus or minus 10 and 5.
    // Vertex 0 is the lower left and vertex 2 the upper right; the two triangles share the
    // diagonal between them, which is why both indices appear twice.
    EXPECT_EQ(quad.Mesh().Vertices()[0].Position, (Math::Vector3{-10.0f, -5.0f, 0.0f}));
    EXPECT_EQ(quad.Mesh().Vertices()[2].Position, (Math::Vector3{10.0f, 5.0f, 0.0f}));
    EXPECT_EQ(quad.Mesh().Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

}  // namespace
}  // namespace Platform::UI
