/*
 * Checks selectors at two levels. The first tests call ToString, GetReadableDescription and both
 * forms of Match on selectors alone, with no screen. The SelectorResolutionTest cases open a real
 * Bank screen with two windows and ask SelectorResolver which window's view answers; because both
 * windows bind the same Ok button, the view that comes back shows which rule decided. The two
 * levels treat an id or tag that was not asked for differently, and the tables record that
 * difference.
 */
#include "ui/screens/reference_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/video_player.h"
#include "ui/screens/selector_resolver.h"
#include "ui/screens/testing/screen_fixture.h"

namespace Modules::UI {
namespace {

using Platform::Engine::GameObject;
using Testing::ScreenFixture;
using ST = ScreenType;

// A null id or tag means it is not asked for, while "" asks for it with an empty value. The two
// must stay apart, because a selector that asks for an empty id matches nothing.
ButtonSelector Selector(ST screen, ButtonRole role, const char* id = nullptr, const char* tag = nullptr) {
    ButtonSelector selector;
    selector.Screen = screen;
    selector.Role = role;
    selector.WithId = id != nullptr;
    selector.Id = id != nullptr ? id : "";
    selector.WithTag = tag != nullptr;
    selector.Tag = tag != nullptr ? tag : "";
    return selector;
}

TEST(ReferenceSelectorText, DescriptionsNameRoleIdTagAndScreen) {
    struct Case {
        ButtonSelector Selector;
        std::string Text;
    };
    const Case cases[] = {
        {Selector(ST::Bank, ButtonRole::Close), "ButtonRole  Close в окне \"Bank\""},
        {Selector(ST::Bank, ButtonRole::Ok, "offer"), "ButtonRole  Ok с ID \"offer\" в окне \"Bank\""},
        {Selector(ST::Deck, ButtonRole::Ok, "a", "b"), "ButtonRole  Ok с ID \"a\" с тегом \"b\" в окне \"Deck\""},
        {Selector(ST::Deck, ButtonRole::Ok, nullptr, "b"), "ButtonRole  Ok с тегом \"b\" в окне \"Deck\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Selector.ToString(), c.Text);
        // Dropping the 11 characters of "ButtonRole " leaves a description that still begins with
        // a blank, which is where the double blank in ToString comes from.
        EXPECT_EQ(c.Selector.GetReadableDescription(), c.Text.substr(std::string("ButtonRole ").size()));
    }
    // The screen is left unset, so the text shows the default, Undefined.
    ScrollerSelector lists;
    lists.Role = ScrollerRole::Items;
    EXPECT_EQ(lists.ToString(), "ScrollerRole  Items в окне \"Undefined\"");
}

TEST(ReferenceSelectorMatch, IdAndTagMustBeThereExactlyWhenAsked) {
    struct Case {
        const char* Name;
        ButtonSelector Selector;
        ST Screen;
        ButtonRole Role;
        const char* Id;
        const char* Tag;
        bool Match;
    };
    // This form of Match is strict both ways: an id or tag that is present but not asked for
    // rejects the widget, just as a missing one does when it is asked for. The row with an empty
    // id on both sides is false although the strings are equal, since an asked-for id must be
    // non-empty.
    const Case cases[] = {
        {"plain", Selector(ST::Bank, ButtonRole::Ok), ST::Bank, ButtonRole::Ok, "", "", true},
        {"other screen", Selector(ST::Bank, ButtonRole::Ok), ST::Deck, ButtonRole::Ok, "", "", false},
        {"other role", Selector(ST::Bank, ButtonRole::Ok), ST::Bank, ButtonRole::Close, "", "", false},
        {"an id not asked for", Selector(ST::Bank, ButtonRole::Ok), ST::Bank, ButtonRole::Ok, "x", "", false},
        {"a tag not asked for", Selector(ST::Bank, ButtonRole::Ok), ST::Bank, ButtonRole::Ok, "", "t", false},
        {"the id", Selector(ST::Bank, ButtonRole::Ok, "x"), ST::Bank, ButtonRole::Ok, "x", "", true},
        {"another id", Selector(ST::Bank, ButtonRole::Ok, "x"), ST::Bank, ButtonRole::Ok, "y", "", false},
        {"an empty id asked as empty", Selector(ST::Bank, ButtonRole::Ok, ""), ST::Bank, ButtonRole::Ok, "", "", false},
        {"id and tag", Selector(ST::Bank, ButtonRole::Ok, "x", "t"), ST::Bank, ButtonRole::Ok, "x", "t", true},
        {"tag missing", Selector(ST::Bank, ButtonRole::Ok, "x", "t"), ST::Bank, ButtonRole::Ok, "x", "", false},
    };
    // The four-argument Match comes from the base template. It can be called on a ButtonSelector
    // because the class brings it in with a using declaration; its own Match for clicks would
    // otherwise hide it.
    for (const Case& c : cases) EXPECT_EQ(c.Selector.Match(c.Screen, c.Role, c.Id, c.Tag), c.Match) << c.Name;
}

TEST(ReferenceSelectorMatch, AClickMatchesRegardlessOfIdAndTagsNotAskedFor) {
    struct Case {
        const char* Name;
        ButtonSelector Selector;
        ClickInfo Click;
        bool Match;
    };
    // Here "x" and "t" do no harm when the selector does not ask for them, unlike in the table
    // above. With a tag asked for, one equal entry among the click's tags is enough, so {"a", "b"}
    // matches "b".
    const Case cases[] = {
        {"id and tags ignored", Selector(ST::Bank, ButtonRole::Ok), ClickInfo(ST::Bank, ButtonRole::Ok, "x", {"t"}), true},
        {"other screen", Selector(ST::Bank, ButtonRole::Ok), ClickInfo(ST::Deck, ButtonRole::Ok, "", {}), false},
        {"other role", Selector(ST::Bank, ButtonRole::Ok), ClickInfo(ST::Bank, ButtonRole::Close, "", {}), false},
        {"the id", Selector(ST::Bank, ButtonRole::Ok, "x"), ClickInfo(ST::Bank, ButtonRole::Ok, "x", {}), true},
        {"no id", Selector(ST::Bank, ButtonRole::Ok, ""), ClickInfo(ST::Bank, ButtonRole::Ok, "", {}), false},
        {"one of the tags", Selector(ST::Bank, ButtonRole::Ok, nullptr, "b"), ClickInfo(ST::Bank, ButtonRole::Ok, "", {"a", "b"}), true},
        {"no tags", Selector(ST::Bank, ButtonRole::Ok, nullptr, "b"), ClickInfo(ST::Bank, ButtonRole::Ok, "", {}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Selector.Match(c.Click), c.Match) << c.Name;
}

// Two Bank windows (BankA, BankB), each with an Ok button and a Title text.
class SelectorResolutionTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto a = Template("BankA");
        auto b = Template("BankB");
        // Tag and video are put on the templates before Start, so that the opened windows carry
        // them: the tag marks window 0, the video window 1.
        a->GetGameObject().GetComponent<ReferenceView>()->Tags = {"first"};
        auto& video = GameObject::Create("Video", &b->GetTransform()).AddComponent<Platform::UI::VideoPlayer>();
        b->GetGameObject().GetComponent<ReferenceView>()->VideoPlayers.push_back({VideoPlayerRole::AbilityVideo, &video});
        AddScreen(ST::Bank, {a, b});
        // Deck is registered but stays closed, which gives the tests a known screen with no live
        // window.
        AddScreen(ST::Deck);
        Start();
        UIController::OpenScreen(ST::Bank);
        Frame();
    }
    // Returns the view of the opened instance and not of the template, so it can be compared with
    // what the resolver finds.
    ReferenceView* ViewOf(std::size_t window) { return Instance(ST::Bank, window).GetGameObject().GetComponent<ReferenceView>(); }
};

TEST_F(SelectorResolutionTest, TheLastMatchingAnswerWins) {
    // Both windows bind Ok on Bank, so both answer, and the later one, window 1, is returned.
    auto found = SelectorResolver::GetButtonInfo(Selector(ST::Bank, ButtonRole::Ok));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->View.Get(), ViewOf(1));
    EXPECT_EQ(found->Screen, ST::Bank);
    EXPECT_EQ(found->Ref.Button, ViewOf(1)->Buttons.front().Button);
}

TEST_F(SelectorResolutionTest, IdsAndTagsNarrowTheAnswers) {
    // The ids are set on the live views after opening, so they differ between the two windows
    // whatever the templates hold.
    ViewOf(0)->Id.SetValue("offer");
    ViewOf(1)->Id.SetValue("other");
    struct Case {
        const char* Name;
        ButtonSelector Selector;
        std::optional<std::string_view> Id;
        int Window;  // -1: none
    };
    // A plain selector still finds window 1 although its id is "other", where the strict Match
    // would refuse it. In the third row the selector asks for "offer", but the id passed with the
    // call is "other" and replaces it, so the result moves from window 0 to window 1.
    const Case cases[] = {
        {"an id not asked for does not matter here", Selector(ST::Bank, ButtonRole::Ok), std::nullopt, 1},
        {"the selector's id", Selector(ST::Bank, ButtonRole::Ok, "offer"), std::nullopt, 0},
        {"the id given stands for the selector's", Selector(ST::Bank, ButtonRole::Ok, "offer"), "other", 1},
        {"the tag", Selector(ST::Bank, ButtonRole::Ok, nullptr, "first"), std::nullopt, 0},
        {"nothing has that tag", Selector(ST::Bank, ButtonRole::Ok, nullptr, "none"), std::nullopt, -1},
        {"screen not open", Selector(ST::Deck, ButtonRole::Ok), std::nullopt, -1},
        {"role not bound", Selector(ST::Bank, ButtonRole::Close), std::nullopt, -1},
    };
    for (const Case& c : cases) {
        auto found = SelectorResolver::GetButtonInfo(c.Selector, c.Id);
        ASSERT_EQ(found.has_value(), c.Window >= 0) << c.Name;
        if (found) {
            EXPECT_EQ(found->View.Get(), ViewOf(static_cast<std::size_t>(c.Window))) << c.Name;
        }
    }
}

TEST_F(SelectorResolutionTest, NothingFoundIsLogged) {
    // Drops what SetUp logged, because the check below compares the complete list of Info
    // messages.
    Log.Clear();
    EXPECT_FALSE(SelectorResolver::GetTextInfo([] {
        TextSelector selector;
        selector.Screen = ST::Deck;
        selector.Role = TextRole::Title;
        return selector;
    }()));
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info),
              std::vector<std::string>{"#selectors# unsatisfied selector: TextRole  Title в окне \"Deck\""});
}

TEST_F(SelectorResolutionTest, TheVideoSelectorChecksOnlyScreenAndRole) {
    VideoPlayerSelector selector;
    selector.Screen = ST::Bank;
    selector.Role = VideoPlayerRole::AbilityVideo;
    // No view carries this tag or id. If the resolver looked at either of them, nothing would be
    // found; instead window 1, the one given a video, is returned.
    selector.WithTag = true;
    selector.Tag = "absent";
    selector.WithId = true;
    selector.Id = "absent";
    auto found = SelectorResolver::GetVideoPlayerInfo(selector);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->View.Get(), ViewOf(1));
}

TEST_F(SelectorResolutionTest, AUniversalLinkIsTriedFirstThenTheAnswers) {
    auto selector = Selector(ST::Bank, ButtonRole::Ok);
    selector.Type = LinkType::Universal;
    // The link asks for window 0 while the search by screen and role would return window 1, so the
    // result tells which way was taken.
    selector.TextLink = "Installer[0]->ScreenType.Bank[0]->ButtonRole.Ok";
    auto found = SelectorResolver::GetButtonInfo(selector);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->View.Get(), ViewOf(0)) << "the link names the first window";
    // The fixture binds no Close button, so the link leads nowhere. The selector's own screen and
    // role still name Ok on Bank, and the search by them ends at window 1 again.
    selector.TextLink = "Installer[0]->ScreenType.Bank[0]->ButtonRole.Close";
    found = SelectorResolver::GetButtonInfo(selector);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->View.Get(), ViewOf(1)) << "no such record there: the answers decide";
}

}  // namespace
}  // namespace Modules::UI
