/*
 * Wires a test's journal to the event streams: the constructor subscribes to sent commands, opened
 * and closed screens and a handful of other events, and the handlers add lines of text to Log in
 * the order the events arrive. Run moves the clock and then the frame, and Take hands the lines
 * over. Last and Count read the profile rig's own list of sent commands instead, which Take leaves
 * alone.
 */
#include "app/meta/testing/meta_rig.h"

#include <gtest/gtest.h>

#include <any>

#include "app/seams/mail_message_context.h"
#include "app/seams/offer_popup_context.h"
#include "app/seams/replace_quest_context.h"
#include "app/seams/reward_context.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/profile/mail_info.h"
#include "data/profile/offer_info.h"
#include "data/tables/bonus_info.h"
#include "net/commands/command_base.h"
#include "ui/screens/alert_context.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project::Testing {

using Modules::ServerConnection::CommandBase;
using Modules::Streams::Core::Streams;
using Modules::UI::UIController;
namespace Screens = ORV::Base::Views::Screens;

namespace {

std::string Describe(const UIController::ScreenQuery& query) {
    std::string text = "open " + Modules::UI::EnumText(query.ScreenType);
    const std::any& context = query.Context;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the chain
    // can try one context type after another. A context of another type, or an empty one, leaves
    // just the screen's name.
    if (const auto* mail = std::any_cast<Screens::MailMessageWindowContext>(&context)) {
        text += " " + (mail->MailInfo ? mail->MailInfo->LetterId : std::string("none"));
    } else if (const auto* quest = std::any_cast<Screens::PopupReplaceQuestContext>(&context)) {
        text += " " + std::to_string(quest->QuestId);
    } else if (const auto* offer = std::any_cast<Screens::PopupOfferWindowContext>(&context)) {
        text += " " + std::to_string(offer->OfferId) + " rest";
        // The word "rest" is written even for an empty chain: offer 1 with the chain 2, 3 adds " 1
        // rest 2 3", offer 1 alone adds " 1 rest".
        for (const auto& next : offer->OffersChain) text += " " + std::to_string(next->OfferId);
    } else if (const auto* reward = std::any_cast<RewardContext>(&context)) {
        text += " " + std::to_string(reward->Bonuses.size()) + " rewards chest " + std::to_string(reward->LootboxId);
    } else if (const auto* alert = std::any_cast<Modules::UI::AlertContext>(&context)) {
        text += " " + alert->Title;
    }
    return text;
}

}  // namespace

MetaRig::MetaRig() : App(std::make_shared<AppContext>()) {
    App->AppPhase.SetValue(AppPhase::Base);
    // The command becomes text when the event arrives, so the line keeps what it held then,
    // whatever is done to the command later.
    Subscriptions.push_back(Streams::Subscribe<std::shared_ptr<CommandBase>>(
        SyncEvent::SendEsrvCommand,
        [this](const std::shared_ptr<CommandBase>& command) { Log.push_back("send " + ProfileControllerRig::Text(*command)); }));
    Subscriptions.push_back(Streams::Subscribe<UIController::ScreenQuery>(
        UiEvent::OpenScreen, [this](const UIController::ScreenQuery& query) { Log.push_back(Describe(query)); }));
    Subscriptions.push_back(Streams::Subscribe<UIController::CloseScreenRequest>(
        UiEvent::CloseScreen, [this](const UIController::CloseScreenRequest& request) {
            Log.push_back("close " + Modules::UI::EnumText(std::get<0>(request)));
        }));
    const std::pair<UiEvent, const char*> ui[] = {{UiEvent::QuestsUpdated, "QuestsUpdated"},
                                                  {UiEvent::QuestsNotificationUpdated, "QuestsNotificationUpdated"},
                                                  {UiEvent::OffersUpdated, "OffersUpdated"}};
    for (const auto& [event, name] : ui)
        Subscriptions.push_back(Streams::Subscribe(event, [this, name = std::string(name)] { Log.push_back(name); }));
    Subscriptions.push_back(Streams::Subscribe(SyncEvent::MailBoxUpdated, [this] { Log.push_back("MailBoxUpdated"); }));
    Subscriptions.push_back(Streams::Subscribe<std::vector<std::shared_ptr<const Data::BonusInfo>>>(
        UiEvent::ClientHandlerAddUserBonusList, [this](const std::vector<std::shared_ptr<const Data::BonusInfo>>& list) {
            Log.push_back("rewards " + std::to_string(list.size()));
        }));
}

// The handlers hold this and write to Log, so they are ended here, before the members go.
MetaRig::~MetaRig() { Subscriptions.clear(); }

void MetaRig::Run(double seconds) {
    // The clock moves first, so the frame already runs at the new time.
    Clock.Advance(seconds);
    Driver.RunFrame();
}

std::shared_ptr<CommandBase> MetaRig::Last(const std::string& rc) const {
    for (auto it = Profile.Sent.rbegin(); it != Profile.Sent.rend(); ++it)
        if ((*it)->CommandEvent() == rc) return *it;
    // ADD_FAILURE marks the test as failed but lets it run on, so the caller still gets a null
    // pointer to deal with.
    ADD_FAILURE() << "no " << rc << " was sent";
    return nullptr;
}

int MetaRig::Count(const std::string& rc) const {
    int count = 0;
    for (const auto& command : Profile.Sent) count += command->CommandEvent() == rc ? 1 : 0;
    return count;
}

std::vector<std::string> MetaRig::Take() {
    std::vector<std::string> taken;
    // The swap leaves Log empty, so a second Take straight after gives an empty list.
    taken.swap(Log);
    return taken;
}

}  // namespace ORV::Project::Testing
