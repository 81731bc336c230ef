/*
 * Keeps the colour roles in one member list, from which the ColorRole enum is generated.
 */
#pragma once
// The palette's colour roles, by which texts and images take their colours.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

// Every line but the last needs its closing backslash, with nothing after it. A line comment
// inside the list would swallow the members that follow, because lines are joined before comments
// are removed. LightViolet carries its number beside its name; stored data holds it, so it must
// not change.
#define CB_COLOR_ROLE_MEMBERS(S, H, F) \
    S(Unknown) H(RarityTextLegendary) H(RarityTextEpic) H(RarityTextRare) H(RarityTextCommon)            \
    H(SimpleTextDarkBlue) H(SimpleTextMustard) H(SimpleTextYellow) H(SimpleTextLightGreyBlue)            \
    H(SimpleTextBrightBlue) H(SimpleTextRed) H(SimpleTextLightBrown) H(SilverText) H(GoldenText)         \
    H(SimpleTextDarkGreen) H(SimpleTextTurquoise) H(SimpleTextBrown) H(SimpleTextGreyBlue)               \
    H(SimpleTextLightBlue) H(RibbonTextGreen) H(RibbonTextBeige) H(RibbonTextWhite) H(RibbonPink)        \
    H(RibbonRed) H(Beige) H(BrightBlue) H(SimpleTextDarkRose) H(DarkRose) H(DarkBlue)                    \
    H(SimpleTextLeagueLightBlue) H(RarityTextCommonWithOutline) H(RarityTextRareWithOutline)             \
    H(RarityTextEpicWithOutline) H(RarityTextLegendaryWithOutline) F(LightViolet, -1645105798)           \
    H(AllyBlue) H(OpponentRed) H(BrightGreen) H(ImperialRed) H(DarkRarityTextCommon)                     \
    H(DarkRarityTextRare) H(DarkRarityTextEpic) H(DarkRarityTextLegendary) H(Turquoise) H(PureWhite)     \
    H(BankSlotPurchased) H(BankSlotPurchasedTitle) H(BankSlotAvailableTitle) H(ShadowDarkBlue)           \
    H(ShadowBrightBlue) H(GoldCount) H(DarkTurquoise) H(RarityRibbonCommon) H(RarityRibbonRare)          \
    H(RarityRibbonEpic) H(RarityRibbonLegendary)

// The list is passed by name, without arguments, for the enum macro to expand.
CB_DEFINE_ROLE_ENUM(ColorRole, CB_COLOR_ROLE_MEMBERS);
