/*
 * Builds a filled profile on a temporary preferences folder and records what the controller does
 * to the outside. The constructor prepares the store, then the profile, and subscribes its
 * recorders last; Start then makes the controller over these shared objects. From there commands
 * collect in Sent and events in Events, while Saved looks for the key that a save leaves in the
 * preferences. The destructor takes the controller down before the recorders and the folder.
 */
#include "app/profile/testing/profile_controller_rig.h"

#include <unistd.h>

#include "app/tutorial/tutorial_manager.h"
#include "core/amf/amf.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/card_info.h"
#include "data/profile/prefs_data_store.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "data/tutorial/tutorial_settings.h"
#include "net/commands/command_base.h"
#include "platform/engine/preferences.h"

namespace ORV::Project::Testing {

using Modules::ServerConnection::CommandBase;
using Modules::Streams::Core::Streams;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;

namespace {

// Three phases in this order, each with a different finish condition, so a test can tell which one
// was completed.
std::shared_ptr<Data::TutorialSettings> Phases() {
    auto settings = std::make_shared<Data::TutorialSettings>();
    for (auto condition : {Data::FinishCondition::FightFinish, Data::FinishCondition::ReplaceDeckCard,
                           Data::FinishCondition::UpgradeAnyCard}) {
        auto conf = std::make_shared<Data::TutorialPhaseConf>();
        conf->FinishCondition = condition;
        settings->TutorialPhases.emplace_back(conf);
    }
    return settings;
}

}  // namespace

// The process id and the rig's address make the folder name differ between test processes running
// side by side and between rigs alive at once in one process.
ProfileControllerRig::ProfileControllerRig()
    : Folder(std::filesystem::temp_directory_path() /
             ("profile_controller_rig_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
      Store(std::make_shared<Data::Storage>()),
      User(std::make_shared<Data::UserInfo>()),
      Tutorial(std::make_shared<TutorialManager>(Phases())) {
    std::filesystem::create_directories(Folder);
    Preferences = std::make_unique<::Platform::Engine::Preferences>(Folder / "preferences.json");
    ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(RigNow));
    Data::Testing::FillProfileTestStore(*Store);
    // The card count comes first and the gold second: step(4, 200) is 4 copies and 200 gold.
    const auto step = [](int cards, int gold) { return Obj({{"cardCost", cards}, {"money", gold}}); };
    Store->AddFileBinary("cardRarity",
                         Rows({Obj({{"id", 1}, {"rarity", "common"}, {"startLevel", 1},
                                    {"upgrades", List({step(FirstStepCards, FirstStepGold), step(4, 200)})}}),
                               Obj({{"id", 2}, {"rarity", "Legend"}, {"startLevel", 3}, {"upgrades", List({step(1, 50)})}})}));
    // One chest that takes time to open and one with a duration of 0, for the two branches.
    Store->AddFileBinary("lootboxes", Rows({Obj({{"id", 7}, {"duration", 3600}}), Obj({{"id", 8}, {"duration", 0}})}));
    // The profile gets a bare pointer here. Store is declared before User, so the rig lets go of
    // the profile first.
    User->SetStorage(Store.get());
    User->SetPrefsStore(std::make_shared<Data::PrefsDataStore>(*Preferences));
    for (int id = 1; id <= 4; ++id) {
        auto card = std::make_shared<Data::CardInfo>(Store->Cards()->Find(id), id, 0);
        // Five copies pay for the first step (2) or the second (4), but not for both (6), while
        // the 500 gold would cover both (300). Cards with one copy cannot pay for even the first
        // common step.
        card->Count = id == 1 ? 5 : 1;
        User->AvailCards.push_back(card);
    }
    // Card looks the cards up in the profile, so the decks can be filled only after the loop
    // above. Card 1 is in both decks.
    User->Decks.push_back({{Card(1), Card(2), Card(3)}});
    User->Decks.push_back({{Card(1)}});
    User->Gold().SetValue(500);
    User->Gems().SetValue(50);
    User->Tokens().SetValue(30);
    User->TutorialPhaseIndex.SetValue(1);

    // Subscribed after the profile is filled, so that nothing raised during the setup shows up in
    // Sent or Events.
    Subscriptions.push_back(Streams::Subscribe<std::shared_ptr<CommandBase>>(
        SyncEvent::SendEsrvCommand, [this](const std::shared_ptr<CommandBase>& command) { Sent.push_back(command); }));
    const std::pair<SyncEvent, const char*> sync[] = {{SyncEvent::CardsUpdated, "CardsUpdated"},
                                                      {SyncEvent::CollectedBattlePassRewardsUpdated, "BattlePassRewardsUpdated"},
                                                      {SyncEvent::CollectedRatingRewardsUpdated, "RatingRewardsUpdated"}};
    for (const auto& [event, name] : sync)
        Subscriptions.push_back(Streams::Subscribe(event, [this, name = std::string(name)] { Events.push_back(name); }));
    Subscriptions.push_back(Streams::Subscribe(UiEvent::LootboxCooldownUpdated, [this] { Events.push_back("LootboxCooldownUpdated"); }));
    // The condition is written as its enum number, so the expected texts change if the enum is
    // reordered.
    Subscriptions.push_back(Streams::Subscribe<Data::FinishCondition>(UiEvent::TutorialNextPhase, [this](const Data::FinishCondition& c) {
        Events.push_back("TutorialNextPhase " + std::to_string(static_cast<int>(c)));
    }));
    Subscriptions.push_back(Streams::Subscribe<Amf>(SyncEvent::UpdateUserInfo, [this](const Amf& data) {
        Events.push_back("UpdateUserInfo " + data.Dump());
    }));
}

ProfileControllerRig::~ProfileControllerRig() {
    // Goes first, while the recorders and the preferences its work relies on still exist.
    Controller.reset();
    Subscriptions.clear();
    Preferences.reset();
    std::error_code ignored;
    // The overload with an error code does not throw when a file cannot be removed; an exception
    // leaving a destructor would end the test process.
    std::filesystem::remove_all(Folder, ignored);
}

void ProfileControllerRig::Start() {
    // On a second call the new controller is built before the old one is destroyed, so a test that
    // restarts has to dispose the old one first or both would listen for a moment.
    Controller = std::make_unique<UserInfoController>(User, Tutorial, Store->ShareSingle<ServerData::GameSettings>(), Store);
}

std::shared_ptr<Data::CardInfo> ProfileControllerRig::Card(int id) const { return User->FindCard(id); }

// The id must be an owned one, as the card found is used without a null check.
std::shared_ptr<Data::CardInfo> ProfileControllerRig::ScreenCopy(int id) const { return Card(id)->Clone(); }

// The card is not added to the profile; the caller decides where it goes.
std::shared_ptr<Data::CardInfo> ProfileControllerRig::NewCard(int id, int count) const {
    auto card = std::make_shared<Data::CardInfo>(Store->Cards()->Find(id), id, 0);
    card->Count = count;
    return card;
}

// Tells only that the key exists. A test that wants to see a new save calls ForgetSaves first,
// which deletes the key.
bool ProfileControllerRig::Saved() const { return Preferences->HasKey(Data::PrefsDataStore::Key); }

void ProfileControllerRig::ForgetSaves() { Preferences->DeleteKey(Data::PrefsDataStore::Key); }

std::string ProfileControllerRig::Text(const CommandBase& command) {
    std::string text = command.CommandEvent();
    for (const auto& field : command.Fields()) {
        // The dump's layout (line breaks, a trailing separator) left out: "[1,4,3]".
        std::string value;
        // Spaces inside string values are dropped too, so expected texts must be written without
        // them.
        for (char ch : field.Value.Dump())
            if (ch != ' ' && ch != '\n') value += ch;
        // Repeated until no ",]" is left, which covers nested lists: "[[1,],2,]" becomes
        // "[[1],2]".
        for (std::size_t at; (at = value.find(",]")) != std::string::npos;) value.erase(at, 1);
        text += " " + field.Key + "=" + value;
    }
    return text;
}

}  // namespace ORV::Project::Testing
