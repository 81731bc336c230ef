// The design tools' view of a link: screen lists from the facts database, their screens and
// window templates, and the template view a link's path reaches.
#include "ui/screens/ref_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/facts/db.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "ui/binding/button_role.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/window.h"

namespace Modules::UI {
namespace {

using Link = RefLink<ButtonRole>;
using Platform::Engine::GameObject;
using Platform::Engine::Ref;
using ST = ScreenType;

// Base list (id 12): the bank of two windows (offers with an inner card view, and a header), the
// deck of one. Battle list (id 30): the HUD. An unrelated fact (id 5) sits between them.
class RefLinkTemplatesTest : public ::testing::Test {
protected:
    // The window templates are member initialisers, so they exist before this runs. Bank is listed
    // twice in the base list, the second time with the Deck window, so a lookup that took the last
    // match would give a different answer.
    void SetUp() override {
        auto db = ORV::Facts::DB::Create();
        db->Facts.push_back(List("BaseScreenInstaller", 12,
                                 {{ST::Bank, {Offers.get(), Header.get()}}, {ST::Deck, {Deck.get()}}, {ST::Bank, {Deck.get()}}}));
        auto other = std::make_shared<ORV::Facts::Fact>();
        other->Id = 5;
        db->Facts.push_back(other);
        db->Facts.push_back(List("BattleScreenInstaller", 30, {{ST::BattleHud, {Hud.get()}}}));
    }
    // The database is reached through static calls, so it is reset here to keep one test's facts
    // from showing up in the next.
    void TearDown() override { ORV::Facts::DB::ResetForTests(); }

    // A short form of one ScreenData row that takes whole window objects; List picks the Window
    // component out of each.
    struct Row {
        ST Screen;
        std::vector<GameObject*> Windows;
    };
    static std::shared_ptr<ScreenInstaller> List(std::string name, int id, const std::vector<Row>& rows) {
        auto list = std::make_shared<ScreenInstaller>();
        list->Name = std::move(name);
        list->Id = id;
        for (const auto& row : rows) {
            ScreenData data;
            data.Screen = row.Screen;
            // The object must already carry a Window component, as those from WindowTemplate do.
            for (auto* window : row.Windows) data.Elements.emplace_back(window->GetComponent<Window>());
            list->Screens.push_back(std::move(data));
        }
        return list;
    }
    // The ReferenceView on the same object serves as the window's root view, where every path
    // starts.
    static std::shared_ptr<GameObject> WindowTemplate(std::string name) {
        auto window = GameObject::CreateTemplate(std::move(name));
        window->AddComponent<ReferenceView>();
        window->AddComponent<Window>();
        return window;
    }
    Link LinkTo(int installer, ST screen, int window) {
        Link link;
        link.ScreenInstallerId = installer;
        link.Screen = screen;
        link.WindowIndex = window;
        return link;
    }
    // Being a child object is not enough: the card is also entered in the window's inner
    // references under the Card role, which is what the hop in a link names.
    ReferenceView* AddCard(GameObject& window) {
        auto& card = GameObject::Create("Card", &window.GetTransform()).AddComponent<ReferenceView>();
        window.GetComponent<ReferenceView>()->InnerRefs.push_back({.Role = InnerRefRole::Card, .InnerRef = &card});
        return &card;
    }

    // The role lookups that miss log; kept off the test output.
    Platform::LogCapture Log;
    // These own the templates for the whole test, while the lists are built from plain pointers to
    // their components.
    std::shared_ptr<GameObject> Offers = WindowTemplate("BankOffers");
    std::shared_ptr<GameObject> Header = WindowTemplate("BankHeader");
    std::shared_ptr<GameObject> Deck = WindowTemplate("Deck");
    std::shared_ptr<GameObject> Hud = WindowTemplate("BattleHud");
};

TEST_F(RefLinkTemplatesTest, TheScreenListsAreEveryInstallerInDatabaseOrder) {
    EXPECT_EQ(Link::GetScreenInstallerIds(),
              (std::vector<ValueDropdownItem>{{"BaseScreenInstaller", 12}, {"BattleScreenInstaller", 30}}));
    EXPECT_EQ(LinkTo(30, ST::Undefined, 0).Installer()->Name, "BattleScreenInstaller");
    // An id of another kind of fact, or of none, names no list.
    EXPECT_EQ(LinkTo(5, ST::Undefined, 0).Installer(), nullptr);
    EXPECT_EQ(LinkTo(99, ST::Undefined, 0).Installer(), nullptr);
    // Creating a database again puts an empty one in place of the filled one, so no list is left
    // to offer.
    ORV::Facts::DB::Create();
    EXPECT_EQ(Link::GetScreenInstallerIds(), std::vector<ValueDropdownItem>{});
}

TEST_F(RefLinkTemplatesTest, ScreensAndWindowsComeFromTheLinksList) {
    // Screens depends on the installer alone, while Windows needs both installer and screen. An
    // unknown installer therefore gives the single choice Undefined and no windows.
    struct Case {
        const char* Name;
        int Installer;
        ST Screen;
        std::vector<ST> Screens;
        std::vector<ValueDropdownItem> Windows;
    };
    const Case cases[] = {
        {"two windows, first entry wins", 12, ST::Bank, {ST::Bank, ST::Deck, ST::Bank}, {{"BankOffers", 0}, {"BankHeader", 1}}},
        {"one window", 12, ST::Deck, {ST::Bank, ST::Deck, ST::Bank}, {{"Deck", 0}}},
        {"screen not in the list", 12, ST::BattleHud, {ST::Bank, ST::Deck, ST::Bank}, {}},
        {"no screen", 30, ST::Undefined, {ST::BattleHud}, {}},
        {"no list", 99, ST::Bank, {ST::Undefined}, {}},
    };
    for (const Case& c : cases) {
        // Index 1 lies outside the one-window Deck case, yet the choices offered do not depend on
        // it.
        Link link = LinkTo(c.Installer, c.Screen, 1);
        EXPECT_EQ(link.GetScreenTypes(), c.Screens) << c.Name;
        EXPECT_EQ(link.GetWindowIndexes(), c.Windows) << c.Name;
        EXPECT_EQ(link.GetWindows().size(), c.Windows.size()) << c.Name;
    }
}

TEST_F(RefLinkTemplatesTest, AScreenOfOneWindowPicksItAndAnIndexOutsideGivesNoWindow) {
    // Index 3 is out of range, but Deck has a single window, so asking for it first moves the
    // index to 0.
    Link deck = LinkTo(12, ST::Deck, 3);
    EXPECT_EQ(deck.Window(), Deck->GetComponent<Window>());
    EXPECT_EQ(deck.WindowIndex, 0);

    Link bank = LinkTo(12, ST::Bank, 1);
    EXPECT_EQ(bank.Window(), Header->GetComponent<Window>());
    // Bank has two windows, so the index is not corrected: 2 finds nothing and stays 2.
    bank.WindowIndex = 2;
    EXPECT_EQ(bank.Window(), nullptr);
    EXPECT_EQ(bank.WindowIndex, 2);
    bank.WindowIndex = -1;
    EXPECT_EQ(bank.Window(), nullptr);
    // Without a window there is no root view to start from, so the view is null as well.
    EXPECT_EQ(bank.GetView(), nullptr);
}

TEST_F(RefLinkTemplatesTest, TheViewIsTheTemplatesRootCarriedThroughEveryHop) {
    ReferenceView* card = AddCard(*Offers);
    // The text holds one hop, from the root of the first Bank window to its card.
    auto link = Link::Parse("Installer[12]->ScreenType.Bank[0]->Path[InnerRef|InnerRefRole.Card]->ButtonRole.Ok");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetView(), card);
    // With no hops left, the walk ends where it starts, at the window's root view.
    link->Path.clear();
    EXPECT_EQ(link->GetView(), Offers->GetComponent<ReferenceView>());
    // A hop that reaches nothing ends the walk.
    link->Path = {PathItem{.Transition = Transition::InnerRef, .InnerRefRole = InnerRefRole::Card},
                  PathItem{.Transition = Transition::InnerRef, .InnerRefRole = InnerRefRole::Card}};
    // The first hop reaches the card, which has no inner references of its own, so the second
    // finds nothing.
    EXPECT_EQ(link->GetView(), nullptr);
    EXPECT_EQ(LinkTo(99, ST::Bank, 0).GetView(), nullptr);
}

}  // namespace
}  // namespace Modules::UI
