/*
 * Checks the text form of a link in both directions. Whole links are written from their fields and
 * parsed from good and malformed text, single hops are read through SetDataPath, and the last test
 * feeds written text back into the parser and compares the links. The tables follow one rule: a
 * piece that is absent leaves its field at the default, while a piece whose number is missing or
 * unreadable gives INT_MIN. The tests share no state, so their order does not matter.
 */
#include "ui/screens/ref_link.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ui/binding/button_role.h"
#include "ui/binding/scroller_role.h"

namespace Modules::UI {
namespace {

using Link = RefLink<ButtonRole>;

// Leaves the inner-view and scroller fields at their defaults, so comparing whole PathItems also
// fails when reading fills in a field that belongs to another kind of hop.
PathItem ContainerHop(ContainerRole role, int index) {
    return {.Transition = Transition::Container, .ContainerRole = role, .ContainerIndex = index};
}

TEST(RefLinkText, TheBankExampleReadsAndWritesBack) {
    const std::string text = "Installer[12]->ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/2]->ButtonRole.Ok";
    auto link = Link::Parse(text);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->ScreenInstallerId, 12);
    EXPECT_EQ(link->Screen, ScreenType::Bank);
    EXPECT_EQ(link->WindowIndex, 0);
    EXPECT_EQ(link->Path, (std::vector<PathItem>{ContainerHop(ContainerRole::Offers, 2)}));
    EXPECT_EQ(link->Role, ButtonRole::Ok);
    EXPECT_EQ(link->Serialize(), text);
}

TEST(RefLinkText, WritingFollowsTheFormHopByHop) {
    struct Case {
        const char* Name;
        std::vector<PathItem> Path;
        std::string Text;
    };
    // An empty path leaves out the Path piece altogether, while a hop of unknown kind still writes
    // "Path[]". A value without a name is written as its number, so role 12345 with index -1 gives
    // "ContainerRole.12345/-1".
    const Case cases[] = {
        {"no hops", {}, "Installer[1]->ScreenType.Bank[2]->ButtonRole.Close"},
        {"unknown hop", {PathItem{}}, "Installer[1]->ScreenType.Bank[2]->Path[]->ButtonRole.Close"},
        {"inner view",
         {PathItem{.Transition = Transition::InnerRef, .InnerRefRole = InnerRefRole::Card}},
         "Installer[1]->ScreenType.Bank[2]->Path[InnerRef|InnerRefRole.Card]->ButtonRole.Close"},
        {"list cell",
         {PathItem{.Transition = Transition::Scroller, .ScrollerRole = ScrollerRole::Items, .ScrollerItemIndex = 7}},
         "Installer[1]->ScreenType.Bank[2]->Path[Scroller|ScrollerRole.Items/7]->ButtonRole.Close"},
        {"unnamed values as numbers",
         {ContainerHop(static_cast<ContainerRole>(12345), -1)},
         "Installer[1]->ScreenType.Bank[2]->Path[Container|ContainerRole.12345/-1]->ButtonRole.Close"},
    };
    for (const Case& c : cases) {
        Link link;
        link.ScreenInstallerId = 1;
        link.Screen = ScreenType::Bank;
        link.WindowIndex = 2;
        link.Path = c.Path;
        link.Role = ButtonRole::Close;
        EXPECT_EQ(link.Serialize(), c.Text) << c.Name;
    }
}

TEST(RefLinkText, AnyTextReadsAsTheFormSaysSkippingWhatIsMalformed) {
    const std::string clean = "Installer[12]->ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/2]->ButtonRole.Ok";
    // Dereferenced without a check: this text has to parse, which the bank example above asserts
    // for the same string.
    const auto expected = *Link::Parse(clean);
    struct Case {
        const char* Name;
        std::string Text;
        int InstallerId;
        ScreenType Screen;
        int WindowIndex;
        std::size_t Hops;
        ButtonRole Role;
    };
    // 2147483648 is one past INT_MAX and reads as INT_MIN, whereas a text with no Installer piece
    // leaves the id at 0. Without brackets the screen name is lost too, since ReadScreen needs the
    // "[" that ends it: Screen stays Undefined while WindowIndex becomes INT_MIN. Of the four Path
    // pieces in one row just the last counts as a hop, because it names both a kind and a role.
    const Case cases[] = {
        {"surrounding spaces and a doubled arrow",
         "  \tInstaller[12]->->ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/2]->->ButtonRole.Ok \n", 12,
         ScreenType::Bank, 0, 1, ButtonRole::Ok},
        {"unreadable numbers", "Installer[x]->ScreenType.Bank[]->ButtonRole.Ok", INT_MIN, ScreenType::Bank, INT_MIN, 0,
         ButtonRole::Ok},
        {"missing brackets", "Installer->ScreenType.Bank->ButtonRole.Ok", INT_MIN, ScreenType::Undefined, INT_MIN, 0,
         ButtonRole::Ok},
        {"number overflow", "Installer[2147483648]->ButtonRole.Ok", INT_MIN, ScreenType::Undefined, 0, 0, ButtonRole::Ok},
        {"unknown screen and role keep their values", "ScreenType.Nope[3]->ButtonRole.Nope", 0, ScreenType::Undefined, 3, 0,
         ButtonRole::Unknown},
        {"names are case-sensitive", "ScreenType.bank[1]->ButtonRole.ok", 0, ScreenType::Undefined, 1, 0, ButtonRole::Unknown},
        {"numbers for members", "ScreenType.7[1]->ButtonRole.99", 0, static_cast<ScreenType>(7), 1, 0,
         static_cast<ButtonRole>(99)},
        {"unknown and unreadable hops dropped", "Path[]->Path[Bogus|x]->Path[Container]->Path[Container|ContainerRole.Offers]", 0,
         ScreenType::Undefined, 0, 1, ButtonRole::Unknown},
        {"a role after a doubled type name", "ButtonRoleButtonRole.Close", 0, ScreenType::Undefined, 0, 0, ButtonRole::Close},
        {"another role type is not ours", "ScrollerRole.Items", 0, ScreenType::Undefined, 0, 0, ButtonRole::Unknown},
        {"only arrows", "->->->", 0, ScreenType::Undefined, 0, 0, ButtonRole::Unknown},
    };
    for (const Case& c : cases) {
        auto link = Link::Parse(c.Text);
        ASSERT_TRUE(link) << c.Name;
        EXPECT_EQ(link->ScreenInstallerId, c.InstallerId) << c.Name;
        EXPECT_EQ(link->Screen, c.Screen) << c.Name;
        EXPECT_EQ(link->WindowIndex, c.WindowIndex) << c.Name;
        EXPECT_EQ(link->Path.size(), c.Hops) << c.Name;
        EXPECT_EQ(link->Role, c.Role) << c.Name;
    }
    // Compares the whole link, since the loop checks the number of hops but not what they hold.
    EXPECT_EQ(*Link::Parse(cases[0].Text), expected);
    // Empty text gives no link at all, unlike "->->->" above, which gives one with default values.
    EXPECT_FALSE(Link::Parse(""));
}

TEST(RefLinkText, HopsReadTheirIndexOrIntMinValue) {
    struct Case {
        std::string Text;
        PathItem Hop;
    };
    // The index ends at the next slash, so "/3/9" gives 3. A kind may be given by its number, as
    // "2" for Container. "Offers" without its type prefix leaves the role Unknown, yet the 4 after
    // it is still read.
    const Case cases[] = {
        {"Container|ContainerRole.Offers/2", ContainerHop(ContainerRole::Offers, 2)},
        {"Container|ContainerRole.Offers", ContainerHop(ContainerRole::Offers, INT_MIN)},
        {"Container|ContainerRole.Offers/x", ContainerHop(ContainerRole::Offers, INT_MIN)},
        {"Container|Offers/4", ContainerHop(ContainerRole::Unknown, 4)},
        {"Scroller|ScrollerRole.Items/3/9",
         {.Transition = Transition::Scroller, .ScrollerRole = ScrollerRole::Items, .ScrollerItemIndex = 3}},
        {"InnerRef|InnerRefRole.Card|more", {.Transition = Transition::InnerRef, .InnerRefRole = InnerRefRole::Card}},
        {"2|ContainerRole.Offers/1", ContainerHop(ContainerRole::Offers, 1)},
        {"Unknown|x", {}},
        {"551615|ContainerRole.Offers/1", {}},  // a number that names no kind could not be written back
        {"Container", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Starts from a filled hop so that a leftover Rewards or 8 would show: reading must
        // replace the old contents even when the text names no hop.
        PathItem hop = ContainerHop(ContainerRole::Rewards, 8);
        hop.SetDataPath(c.Text);
        EXPECT_EQ(hop, c.Hop) << c.Text;
    }
}

TEST(RefLinkText, ARoundTripGivesTheSameLinkForEveryRoleType) {
    RefLink<ScrollerRole> link;
    // An unreadable id turns into INT_MIN, so a link that carries it must survive being written
    // and read again.
    link.ScreenInstallerId = INT_MIN;
    link.Screen = ScreenType::Bank;
    link.WindowIndex = 3;
    link.Path = {PathItem{.Transition = Transition::InnerRef, .InnerRefRole = InnerRefRole::Card},
                 PathItem{.Transition = Transition::Scroller, .ScrollerRole = ScrollerRole::Items, .ScrollerItemIndex = 40}};
    link.Role = ScrollerRole::MailListScroller;
    EXPECT_EQ(*RefLink<ScrollerRole>::Parse(link.Serialize()), link);
    // Found by the fuzz target: a hop of an unnamed kind was kept but written as "Path[]".
    const auto odd = RefLink<ScrollerRole>::Parse("Path[000551615|0007]->ScrollerRole.Items");
    ASSERT_TRUE(odd);
    // The hop has to go while reading. If it were kept, it would be written as "Path[]", which
    // reads back as no hop, and the two links below would differ.
    EXPECT_TRUE(odd->Path.empty());
    EXPECT_EQ(*RefLink<ScrollerRole>::Parse(odd->Serialize()), *odd);
}

}  // namespace
}  // namespace Modules::UI
