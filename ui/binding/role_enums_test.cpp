/*
 * Pins the numbers behind the stored UI enumerations, so that an edit which shifts, renumbers or
 * drops a sampled member fails here. One test compares sampled members and the table sizes with
 * expected numbers, another checks NameHash on inputs short enough to work out by hand, and a
 * third goes between names and values. The static_asserts at the end feed small hand-made lists to
 * the checker that CB_DEFINE_ROLE_ENUM runs, so a checker that accepts or rejects the wrong list
 * stops the build instead of failing a test.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/binding/animator_role.h"
#include "ui/binding/button_role.h"
#include "ui/binding/color_role.h"
#include "ui/binding/container_role.h"
#include "ui/binding/dropdown_role.h"
#include "ui/binding/image_role.h"
#include "ui/binding/inner_ref_role.h"
#include "ui/binding/name_hash.h"
#include "ui/binding/object_role.h"
#include "ui/binding/screen_type.h"
#include "ui/binding/scroller_item_role.h"
#include "ui/binding/scroller_role.h"
#include "ui/binding/slider_role.h"
#include "ui/binding/state_role.h"
#include "ui/binding/text_input_role.h"
#include "ui/binding/text_role.h"
#include "ui/binding/toggle_role.h"
#include "ui/binding/video_player_role.h"

namespace Modules::UI {
namespace {

struct ValueCase {
    std::string Member;  // "ButtonRole.Bank", from the name table
    std::int32_t Value;
    std::int32_t Expected;
};

// A template, so that members of different enumerations can share one table. The cast loses
// nothing, because the enumerations have std::int32_t underneath.
template <class E>
ValueCase V(E member, std::int32_t expected) {
    return {EnumFullName(member), static_cast<std::int32_t>(member), expected};
}

struct CountCase {
    // Views the static TypeName of the name table, so it stays valid for the whole program.
    std::string_view Enumeration;
    std::size_t Count;
    std::size_t Expected;
};

// E appears in no parameter, so callers must name it. The size covers sequential, hashed and fixed
// members alike: ScrollerRole gives 4, one sequential and three others.
template <class E>
CountCase Count(std::size_t expected) {
    return {EnumNames<E>::TypeName, std::size(EnumNames<E>::Entries), expected};
}

TEST(RoleEnums, SavedValuesAndMemberCountsAreReproducedExactly) {
    // The compile-time check cannot notice a member inserted into the middle of a run, because the
    // run still counts 0, 1, 2 and so on. These numbers can: a new slider role before Progress
    // would move it from 5 to 6.
    const std::vector<ValueCase> values = {
        // The hash depends on the name alone.
        V(ButtonRole::Bank, -1516408780), V(ScreenType::Bank, -1516408780),
        V(ButtonRole::Gold, -151838028), V(ImageRole::Gold, -151838028), V(ContainerRole::Gold, -151838028),
        V(ButtonRole::Star1, -1436209355), V(ButtonRole::Star2, -1436209356),
        V(StateRole::Star1, -1436209355), V(StateRole::Star2, -1436209356),
        V(ButtonRole::Gems, 1857678062), V(TextRole::Gems, -1273338097),
        V(ScreenType::BonusCardsMortal, 1288550867),
        V(ColorRole::RarityTextLegendary, -842635137), V(ColorRole::PureWhite, 1401653801),
        // StateRole's one member before the run.
        V(StateRole::Init, -1), V(StateRole::Unknown, 0), V(StateRole::Active, 1),
        // The ends of the sequential runs.
        V(ButtonRole::Pick, 53), V(TextRole::UID, 59), V(ImageRole::League, 21), V(StateRole::TwoByTwo, 88),
        V(ContainerRole::Legend, 17), V(InnerRefRole::Self, 7), V(ObjectRole::StatDPS, 30),
        V(ScrollerRole::Unknown, 0), V(ScrollerItemRole::Odd, 2), V(SliderRole::Progress, 5),
        V(ToggleRole::Music, 1), V(DropdownRole::Unknown, 0), V(TextInputRole::Unknown, 0),
        V(AnimatorRole::StatUpgrade, 3), V(VideoPlayerRole::Unknown, 0), V(ColorRole::Unknown, 0),
        V(ScreenType::Undefined, 0), V(ScreenType::LoadingSplashScreen, 1), V(ScreenType::Console, 31),
        V(ScreenType::FightConfigurator, 37),
        // Fixed values that the hash does not give.
        V(TextRole::LootboxRarity, 328070373), V(TextRole::SecondOpponentLevel, 1266842973),
        V(TextRole::Counter1, 1816731367), V(ImageRole::XImage, 627514975),
        V(StateRole::Purchased, -2104009781), V(StateRole::Waiting, -2057523846),
        V(StateRole::ArrowLeft, 1702178944), V(StateRole::ArrowRight, -1227230127),
        V(StateRole::MessageGiftClosed, 636254207), V(StateRole::Jump, 842947042), V(StateRole::Shake, 371760912),
        V(StateRole::ShowSocialButton, 1356582604), V(ContainerRole::LootboxRewards, 879980683),
        V(ContainerRole::LeftItems, 317352872), V(ContainerRole::RightItems, -1954319677),
        V(ContainerRole::BannersContainer, 412070909), V(ObjectRole::StatAbility, -799300273),
        V(ScrollerRole::Modules, -871204762), V(DropdownRole::Language, 467416376),
        V(ColorRole::LightViolet, -1645105798), V(ScreenType::PopupLike, 1464219336),
        V(ScreenType::Waiting, 1644070551), V(ScreenType::Testify, 1997914620),
        V(ScreenType::CardPopupWithTopPanel, 1997236556),
        // The placeholder between Star5 and Facebook follows the rule.
        V(StateRole::SocialNetwork, NameHash("SocialNetwork")),
    };
    // EXPECT rather than ASSERT, so one run reports every member that moved.
    for (const auto& c : values) EXPECT_EQ(c.Value, c.Expected) << c.Member;

    // Catches additions and removals that miss the sampled members, so a deliberate new member
    // needs its count raised here. ScreenType's 78 is the run 0 to 37 plus 40 hashed or fixed
    // members.
    const std::vector<CountCase> counts = {
        Count<ButtonRole>(105),      Count<TextRole>(156),      Count<ImageRole>(40),       Count<StateRole>(330),
        Count<ContainerRole>(54),    Count<InnerRefRole>(40),   Count<ObjectRole>(37),      Count<ScrollerRole>(4),
        Count<ScrollerItemRole>(4),  Count<SliderRole>(6),      Count<ToggleRole>(6),       Count<DropdownRole>(6),
        Count<TextInputRole>(2),     Count<AnimatorRole>(4),    Count<VideoPlayerRole>(2),  Count<ColorRole>(56),
        Count<ScreenType>(78),
    };
    for (const auto& c : counts) EXPECT_EQ(c.Count, c.Expected) << c.Enumeration;
}

TEST(NameHash, OneCodeUnitLeavesTheSecondLaneAtItsSeed) {
    // With one unit only the first lane takes a step: 5381 * 33 = 177573, and XOR with 'A' (65)
    // makes 177636. The second lane enters the final sum as its seed times the multiplier. The
    // arithmetic is unsigned so that it wraps at 32 bits.
    const auto expected = [](std::uint32_t unit) {
        return static_cast<std::int32_t>(((5381u * 33u) ^ unit) + 5381u * 1566083941u);
    };
    EXPECT_EQ(NameHash("A"), expected('A'));
    // A UTF-16 unit is taken whole, not truncated to a byte.
    EXPECT_EQ(NameHash(u"\u0416"), expected(0x0416));
    // Narrow and UTF-16 spellings of an ASCII name must agree.
    EXPECT_EQ(NameHash(u"Bank"), NameHash("Bank"));
    // Without units neither lane takes a step, so both seeds go straight into the sum.
    EXPECT_EQ(NameHash(""), static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
}

TEST(RoleEnums, NamesTurnIntoValuesAndUnnamedValuesPrintAsNumbers) {
    EXPECT_EQ(EnumFromName<TextRole>("Gems"), TextRole::Gems);
    // Init is -1, which comes back as an ordinary value because a failed lookup is nullopt and not
    // a reserved number.
    EXPECT_EQ(EnumFromName<StateRole>("Init"), StateRole::Init);
    EXPECT_EQ(EnumFromName<ScreenType>("Waiting"), ScreenType::Waiting);
    // ButtonRole has Gems, but names are compared with case.
    EXPECT_EQ(EnumFromName<ButtonRole>("gems"), std::nullopt);
    EXPECT_EQ(EnumFromName<ButtonRole>(""), std::nullopt);
    // Bank is a member of ButtonRole and ScreenType; the lookup searches only the table of the
    // enumeration asked for.
    EXPECT_EQ(EnumFromName<SliderRole>("Bank"), std::nullopt);

    EXPECT_EQ(EnumText(ButtonRole::Gems), "Gems");
    EXPECT_EQ(EnumFullName(ColorRole::LightViolet), "ColorRole.LightViolet");
    // A value stored in a template that no member carries stays a plain number.
    EXPECT_EQ(EnumText(static_cast<ButtonRole>(12345)), "12345");
    EXPECT_EQ(EnumText(static_cast<StateRole>(-2)), "-2");
}

// The checks that every enumeration definition runs at compile time.
constexpr RoleMember kGoodRun[] = {{-1, "Init", ValueRule::Fixed},
                                   {0, "Unknown", ValueRule::Sequential},
                                   {1, "Active", ValueRule::Sequential},
                                   {NameHash("Bank"), "Bank", ValueRule::NameHashed},
                                   {7, "Late", ValueRule::Fixed}};
// Rejected at Ok, where the run expects 1 and finds 2.
constexpr RoleMember kGap[] = {{0, "Unknown", ValueRule::Sequential}, {2, "Ok", ValueRule::Sequential}};
// Ok has the next value, 1, but the hashed member has already ended the run.
constexpr RoleMember kRunAfterHash[] = {{0, "Unknown", ValueRule::Sequential},
                                        {NameHash("Bank"), "Bank", ValueRule::NameHashed},
                                        {1, "Ok", ValueRule::Sequential}};
constexpr RoleMember kWrongHash[] = {{0, "Unknown", ValueRule::Sequential}, {5, "Bank", ValueRule::NameHashed}};
constexpr RoleMember kFixedIsItsHash[] = {{0, "Unknown", ValueRule::Sequential},
                                          {NameHash("Bank"), "Bank", ValueRule::Fixed}};
// Each member satisfies its own rule here, so the comparison with earlier members has to find the
// repeated 0.
constexpr RoleMember kSharedValue[] = {{0, "Unknown", ValueRule::Sequential}, {0, "Other", ValueRule::Fixed}};
// The hash is right, but a list without any sequential member never has its 0.
constexpr RoleMember kNoRun[] = {{NameHash("Bank"), "Bank", ValueRule::NameHashed}};
// Init may precede the run because a fixed member ends it only once a sequential one has been
// counted. Late comes after the run and is accepted, since nothing sequential follows it.
static_assert(Internal::FollowsValueRule(kGoodRun));
static_assert(!Internal::FollowsValueRule(kGap));
static_assert(!Internal::FollowsValueRule(kRunAfterHash));
static_assert(!Internal::FollowsValueRule(kWrongHash));
static_assert(!Internal::FollowsValueRule(kFixedIsItsHash));
static_assert(!Internal::FollowsValueRule(kSharedValue));
static_assert(!Internal::FollowsValueRule(kNoRun));

}  // namespace
}  // namespace Modules::UI
