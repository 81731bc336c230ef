#pragma once
// The roles of a view's buttons: code reaches a button by its role, and a click reports it.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_BUTTON_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Ok) S(Cancel) S(Exit) S(Repeat) S(Restart) S(Enter) S(Change) S(Save) S(Remove) S(Add)  \
    S(Share) S(Settings) S(Continue) S(WatchAd) S(Pay) S(Single) S(Send) S(Accept) S(Shop) S(Map)        \
    S(Hero) S(Workshop) S(Inventory) S(Skills) S(Select) S(Use) S(Start) S(Stop) S(Fight) S(Play)        \
    S(Training) S(Feedback) S(New) S(Take) S(Deck) S(Lang) S(Summon) S(Chat) S(Info) S(Deselect)         \
    S(Line1) S(Line2) S(Line3) S(Line4) S(Stub) S(Upgrade) S(SummonShape) S(League) S(BattlePass)        \
    S(MenuDeck) S(Home) S(Coop) S(Pick) H(Chest) H(Clans) H(Bank) H(Open) H(Overlay) H(Playtest) H(Gold) \
    H(Gems) H(Refresh) H(Star1) H(Star2) H(Star3) H(Star4) H(Star5) H(Social) H(Discord) H(Support)      \
    H(Quests) H(Daily) H(Seasonal) H(Left) H(Right) H(Locked) H(CantUpgrade) H(StubPing) H(CastleExp)    \
    H(Hint) H(TeamReadyButton) H(TeamGoButton) H(TechWorks) H(External) H(OpenMessageButton)             \
    H(ProfileButton) H(SettingsButton) H(MailButton) H(MoreInfoButton) H(Menu) H(PurchaseButton)         \
    H(SkipButton) H(ItemButton) H(DeleteAccount) H(CancelAccountDeletion) H(Close) H(Back)               \
    H(AllyNickname) H(AllyTeammateNickname) H(OpponentNickname) H(OpponentTeammateNickname) H(Video)     \
    H(GoRight) H(GoLeft)

CB_DEFINE_ROLE_ENUM(ButtonRole, CB_BUTTON_ROLE_MEMBERS);
