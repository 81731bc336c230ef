/*
 * Builds a small shop around a real PaymentsController and bank, and records what they do. The
 * constructor fills the content store and the user, wires both objects to them and then subscribes
 * to the streams: commands collect in Sent, screen and bank events in Journal as text. Commands
 * are not answered here, so a test invokes their callbacks itself and calls Frame to move the
 * clock and the bank on.
 */
#include "app/payments/testing/payments_rig.h"

#include "app/profile/testing/profile_controller_rig.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bank_item.h"
#include "net/commands/command_base.h"
#include "platform/publisher/store_bank.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project::Testing {
namespace {

using Modules::ServerConnection::CommandBase;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;

Amf InGame(int amount, int moneyType) { return Obj({{"choice", "inGame"}, {"money", amount}, {"moneyType", moneyType}}); }
Amf External(const std::string& sku) {
    return Obj({{"choice", "external"}, {"rates", List({Obj({{"rateId", sku}, {"platform", "android"}})})}});
}
// An undefined price leaves the key out altogether, which is how items 3 and 13 come to have no
// price.
Amf Row(int id, Amf price) {
    Amf row = Obj({{"id", id}, {"title", "Item " + std::to_string(id)}, {"bonusBuy", 1}, {"bonusId", 1}});
    if (!price.IsUndef()) row["price"] = price;
    return row;
}

// An empty name means the screen is not journalled, so a test that needs another screen must add
// it here.
std::string Name(ScreenType type) {
    switch (type) {
        case ScreenType::Waiting: return "Waiting";
        case ScreenType::Reward: return "Reward";
        case ScreenType::PopupAlert: return "PopupAlert";
        default: return {};
    }
}

}  // namespace

// The content must be in the store before the user and the controller receive it, and the bank
// must exist before the controller that takes it. Both get the same storeBuild, so they agree on
// the flavour.
PaymentsRig::PaymentsRig(bool storeBuild, int extraItems)
    : Store(std::make_shared<Data::Storage>()), User(std::make_shared<Data::UserInfo>()) {
    ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(1'700'000'000));
    Data::Testing::FillProfileTestStore(*Store);
    Store->AddFileBinary("platforms", Rows({Obj({{"id", 1}, {"code", "android"}}), Obj({{"id", 2}, {"code", "ios"}})}));
    Store->AddFileBinary("bonuses", Rows({Obj({{"id", 1}, {"elements", List({Obj({{"data", Obj({{"choice", "money"}, {"money", 5}})}})})}})}));
    Amf choice = Row(5, InGame(10, 1));
    // Makes item 5 the choice chest, whose rewards are not handed out before the reward screen.
    choice["behaviour"] = Amf("choice");
    std::vector<Amf> items = {Row(1, InGame(10, 1)), Row(2, External("gems.small")), Row(3, Amf()), Row(4, External("gems.big")), choice};
    // Integer division gives neighbours the same store product: four extra items get ids 100 to
    // 103 with sku.0, sku.0, sku.1, sku.1.
    for (int i = 0; i < extraItems; ++i) items.push_back(Row(100 + i, External("sku." + std::to_string(i / 2))));
    Amf bank;
    bank.SetAmfType(Amf::AmfType::Array);
    for (std::size_t i = 0; i < items.size(); ++i) bank["r" + std::to_string(i)] = items[i];
    Store->AddFileBinary("mobileBankItems", bank);
    Store->AddFileBinary("offers", Rows({Row(11, InGame(20, 2)), Row(12, External("offer.pack")), Row(13, Amf())}));
    User->SetStorage(Store.get());
    User->Gems().SetValue(100);
    User->Gold().SetValue(100);
    User->Id.SetValue(1001);
    Bank = std::make_shared<Tools::KVAD::KvadBankController>(User, storeBuild, Driver.Routines());
    Payments = std::make_shared<PaymentsController>(User, Bank, storeBuild);
    Payments->SetStorage(Store);
    Driver.AddTickable(*Bank);

    // Holding the commands keeps them alive until a test answers them.
    Subscriptions.push_back(Streams::Subscribe<std::shared_ptr<CommandBase>>(
        SyncEvent::SendEsrvCommand, [this](const std::shared_ptr<CommandBase>& command) { Sent.push_back(command); }));
    const auto opened = [this](const UIController::ScreenQuery& q) {
        if (const auto name = Name(q.ScreenType); !name.empty()) Journal.push_back("open " + name);
    };
    // Both ways of opening a screen write the same text, so the journal does not tell them apart.
    Subscriptions.push_back(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreen, opened));
    Subscriptions.push_back(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreenUnique, opened));
    Subscriptions.push_back(Streams::Subscribe<UIController::CloseScreenRequest>(UiEvent::CloseScreen, [this](const auto& r) {
        if (const auto name = Name(std::get<0>(r)); !name.empty()) Journal.push_back("close " + name);
    }));
    Subscriptions.push_back(Streams::Subscribe(SyncEvent::PurchasedBankItemsUpdated, [this] { Journal.push_back("PurchasedBankItemsUpdated"); }));
    Subscriptions.push_back(Streams::Subscribe(SyncEvent::KvadBankProductLoaded, [this] { Journal.push_back("KvadBankProductLoaded"); }));
    Subscriptions.push_back(Streams::Subscribe<::Platform::Publisher::KVADError>(
        SyncEvent::KvadBankProductLoadingFailed, [this](const auto&) { Journal.push_back("KvadBankProductLoadingFailed"); }));
    Frame();
}

// The bank stops ticking before it is disposed, and the controller that uses it goes first. The
// stream handlers capture this rig, so they have to be dropped before it is gone.
PaymentsRig::~PaymentsRig() {
    Driver.RemoveTickable(*Bank);
    Payments->Dispose();
    Bank->Dispose();
    Subscriptions.clear();
}

// Goes through the stream as a screen would. The callback writes lines such as "success 1 rewards
// 2", with 0 for a null item. The context's user 1001 matches the id set in the constructor.
void PaymentsRig::Buy(std::int32_t itemId, std::int32_t slot) {
    PaymentData data;
    data.Item = Item(itemId);
    data.SlotId = slot;
    data.Callback = [this](bool success, const ServerData::IBankItem* item, const PaymentRewards& rewards) {
        Journal.push_back(std::string(success ? "success " : "failure ") + std::to_string(item != nullptr ? item->ItemId() : 0) +
                          " rewards " + std::to_string(rewards.size()));
    };
    data.Context = std::make_shared<Tools::KVAD::PaymentContext>(Tools::KVAD::PaymentContext::StatTypeE::Common, 1001);
    Streams::Raise(UiEvent::BuyConsumable, data);
}

// The clock moves first, so the frame already runs at the new time.
void PaymentsRig::Frame(double seconds) {
    Clock.Advance(seconds);
    Driver.RunFrame();
}

void PaymentsRig::Authorize() { Streams::Raise(SyncEvent::UserAuthorized); }

std::vector<std::string> PaymentsRig::SentTexts() const {
    std::vector<std::string> texts;
    for (const auto& command : Sent) texts.push_back(ProfileControllerRig::Text(*command));
    return texts;
}

// Keys count from 1, and zero gives an empty array. The entries share bonus 1, so tests tell
// rewards apart by number: Rewards(2) is journalled as "rewards 2".
Amf PaymentsRig::Rewards(int count) {
    Amf log;
    log.SetAmfType(Amf::AmfType::Array);
    for (int i = 1; i <= count; ++i) log[std::to_string(i)] = Obj({{"bonusId", 1}});
    return log;
}

}  // namespace ORV::Project::Testing
