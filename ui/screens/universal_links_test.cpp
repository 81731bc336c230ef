/*
 * Checks universal links in both directions: the manager turns a button record into a link text,
 * and UniversalLinks turns a parsed text back into a live view. The fixture opens a Bank screen
 * with three offers made from one template, so their buttons share a role and just the index in
 * the path tells them apart. The tests for copying read the result from the clipboard, and the
 * last test feeds in handwritten texts, good and bad.
 */
#include "ui/screens/universal_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "ui/binding/container_view.h"
#include "ui/screens/testing/screen_fixture.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI {
namespace {

using Platform::Engine::Clipboard;
using Platform::Engine::GameObject;
using Testing::ScreenFixture;
using ST = ScreenType;

// A Bank screen whose window holds a container of offers, each offer a view with an Ok button.
class UniversalLinkTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Comes back as "Installer[12]" at the head of the copied links.
        Installer->Id = 12;
        auto window = Template("Bank");
        auto& root = window->GetGameObject();
        OfferTemplate = GameObject::CreateTemplate("Offer");
        auto& offerView = OfferTemplate->AddComponent<ReferenceView>();
        auto& ok = GameObject::Create("Ok", &OfferTemplate->GetTransform());
        offerView.Buttons.push_back({ButtonRole::Ok, &ok.AddComponent<Platform::UI::Button>()});
        auto& offers = GameObject::Create("Offers", &root.GetTransform());
        auto& container = offers.AddComponent<ContainerView>();
        // The template needs its view and button by now, since the offers added at the end of
        // SetUp are made from it.
        container.SetTemplate(OfferTemplate);
        root.GetComponent<ReferenceView>()->Containers.push_back({ContainerRole::Offers, &container});
        AddScreen(ST::Bank, {window});
        AddScreen(ST::Deck);
        Start();
        UIController::OpenScreen(ST::Bank);
        Frame();
        // Taken from the opened instance, not from the template window built above, because links
        // resolve against live screens.
        Offers = Instance(ST::Bank).GetContainer(ContainerRole::Offers);
        // Gives the offers indices 0 to 2, the number after the slash in a path such as
        // "Offers/2".
        for (int i = 0; i < 3; ++i) Offers->AddInstance();
    }
    ReferenceView* OfferView(std::size_t index) const { return Offers->Instances().at(index)->GetComponent<ReferenceView>(); }
    // Matches on role and button together; the role alone would fit any of the three offers. The
    // record is captured by value, so the predicate does not depend on the caller's reference.
    static UIController::ViewPredicate Holding(const ButtonReference& record) {
        return [record](const ReferenceView& view) {
            for (const auto& r : view.Buttons) {
                if (r.Role == record.Role && r.Button == record.Button) return true;
            }
            return false;
        };
    }

    std::shared_ptr<GameObject> OfferTemplate;
    ContainerView* Offers = nullptr;
};

TEST_F(UniversalLinkTest, ACopiedLinkLeadsBackToTheSameButton) {
    const ButtonReference& record = OfferView(2)->Buttons.front();
    // The predicate picks the third offer, so the path ends in "/2". Parsing the clipboard text
    // and resolving it must lead to that very view and button.
    Manager->CopyLink(Holding(record), ButtonRole::Ok);
    const std::string text = "Installer[12]->ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/2]->ButtonRole.Ok";
    EXPECT_EQ(Clipboard::GetText(), text);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info).back(), "path = " + text);
    auto link = RefLink<ButtonRole>::Parse(Clipboard::GetText());
    ASSERT_TRUE(link);
    ReferenceView* view = nullptr;
    ASSERT_TRUE(UniversalLinks::TryGetView(*link, view));
    EXPECT_EQ(view, OfferView(2));
    EXPECT_EQ(view->GetButton(link->Role)->Button, record.Button);
}

TEST_F(UniversalLinkTest, TheDesignToolsCopyThroughTheEditorChannel) {
    // Starts from the button record itself, with no call to the manager, and must give the same
    // form of text, here with index 1 for the second offer.
    OfferView(1)->Buttons.front().CopyUniversalLink();
    EXPECT_EQ(Clipboard::GetText(), "Installer[12]->ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/1]->ButtonRole.Ok");
}

TEST_F(UniversalLinkTest, AViewTheLinkCannotReachIsReportedInstead) {
    // A view in the window that no role list leads to.
    auto& loose = GameObject::Create("Loose", &Instance(ST::Bank).GetTransform());
    auto& view = loose.AddComponent<ReferenceView>();
    auto& button = GameObject::Create("Close", &loose.GetTransform()).AddComponent<Platform::UI::Button>();
    view.Buttons.push_back({ButtonRole::Close, &button});
    EXPECT_EQ(Manager->GetUniversalLinkString(Holding(view.Buttons.front()), ButtonRole::Close),
              "Unreachable role: ButtonRole.Close, RV scene path: /Canvas/Bank(Clone)/Loose");
}

TEST_F(UniversalLinkTest, ResolutionFindsNothingWhereTheLinkDoesNotLead) {
    struct Case {
        const char* Name;
        std::string Text;
        bool Found;
    };
    // Keep the order: the checks after the loop pick rows 0 and 2 by index. These texts leave out
    // the installer part that a copied link has, and the good ones resolve without it.
    const Case cases[] = {
        {"the window itself", "ScreenType.Bank[0]->ButtonRole.Ok", true},
        {"a pooled offer", "ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/0]->ButtonRole.Ok", true},
        {"past the pool: the offer template", "ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/9]->ButtonRole.Ok", true},
        {"screen not open", "ScreenType.Deck[0]->ButtonRole.Ok", false},
        {"window index out of range", "ScreenType.Bank[1]->ButtonRole.Ok", false},
        {"negative window index", "ScreenType.Bank[-1]->ButtonRole.Ok", false},
        {"unreadable window index", "ScreenType.Bank[x]->ButtonRole.Ok", false},
        {"a hop that finds nothing", "ScreenType.Bank[0]->Path[InnerRef|InnerRefRole.Card]->ButtonRole.Ok", false},
    };
    for (const Case& c : cases) {
        ReferenceView* view = nullptr;
        // Parse must give a value even for rows that lead nowhere, such as "Bank[x]", because the
        // result is dereferenced at once; the failure belongs to TryGetView.
        EXPECT_EQ(UniversalLinks::TryGetView(*RefLink<ButtonRole>::Parse(c.Text), view), c.Found) << c.Name;
    }
    // Index 9 lies past the three offers, and the view found is the template's own, not that of
    // the last offer.
    EXPECT_EQ(UniversalLinks::GetView(*RefLink<ButtonRole>::Parse(cases[2].Text)), OfferTemplate->GetComponent<ReferenceView>());
    // Row 0 resolved while the manager lived, so a nullptr now comes from its absence alone.
    Manager.reset();
    EXPECT_EQ(UniversalLinks::GetView(*RefLink<ButtonRole>::Parse(cases[0].Text)), nullptr) << "no live manager";
}

}  // namespace
}  // namespace Modules::UI
