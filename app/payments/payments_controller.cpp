/*
 * Carries a purchase from a screen's request to its result callback. A request files its callback
 * under the item id and goes one of three ways: a server command for an item with an internal
 * price, the store bank in a store flavour, or a debug payment command in the others. Results come
 * back in a command's reply or as a payment push, and NotifyPaymentResult hands them to the filed
 * callback. Purchases from the confirm context use OnBuyComplete as that callback, which spends
 * the money and shows the reward or an alert. SetStorage has to come first, as item lookup and
 * product loading find nothing without it.
 */
#include "app/payments/payments_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "app/payments/kvad_bank_controller.h"
#include "app/payments/purchase_confirm_context.h"
#include "app/seams/reward_context.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/profile/bank_lootbox_info.h"
#include "data/profile/money_count.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bank_item.h"
#include "data/tables/bonus.h"
#include "data/tables/bonus_log_info.h"
#include "data/tables/bonuses.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money.h"
#include "data/tables/offers.h"
#include "net/commands/bank_commands.h"
#include "platform/log/log.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/alert_context.h"
#include "ui/screens/screen_type_ext.h"
// Last: its enumeration Platform hides the namespace of that name for what follows in ORV.
#include "core/env/build_config.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;
using ::Platform::Log;
namespace Commands = Modules::ServerConnection::Commands;

// A number that is not one counts as 0; a double beyond the range of int is held at its edge, so a
// huge errcode still reads as an error.
std::int32_t Number(const Amf& value) {
    if (value.GetAmfType() == Amf::AmfType::Integer) return value.IntValue();
    if (value.GetAmfType() != Amf::AmfType::Double) return 0;
    const double number = value.DoubleValue();
    if (std::isnan(number)) return 0;
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // Casting a double outside the range of int is undefined, so the edges are handled before the
    // cast: 3e9 gives 2147483647. Within the range the fraction is dropped, so 0.9 gives 0.
    if (number <= low) return low;
    if (number >= high) return high;
    return static_cast<std::int32_t>(number);
}

// The id of a payment push: a positive integer, else 0.
std::int32_t PositiveId(const Amf& value) {
    if (value.GetAmfType() != Amf::AmfType::Integer) return 0;
    return std::max(value.IntValue(), 0);
}

// The name is given to the items as they are prepared for the store, and serves as the debug
// payment's platform code when a price has none of its own.
std::string StorePlatformName() {
    switch (BuildConfig::StorePlatform) {
        case Platform::Ios: return "ios";
        case Platform::Android: return "android";
        case Platform::Editor: return "editor";
        case Platform::Undefined: break;
    }
    return "undefined";
}

}  // namespace

PaymentsController::PaymentsController(std::shared_ptr<Data::UserInfo> userInfo,
                                       std::shared_ptr<Tools::KVAD::KvadBankController> bank, bool storeBuild)
    : _userInfo(std::move(userInfo)),
      _kvadBankController(std::move(bank)),
      _storeBuild(storeBuild),
      _storePlatform(StorePlatformName()) {
    // The handlers below hold this without a check of their own, so the subscriptions must end
    // with the controller; Dispose sees to it.
    _subscriptions.Add(Streams::Subscribe(SyncEvent::UserAuthorized, [this] { UpdateProducts(); }));
    _subscriptions.Add(
        Streams::Subscribe<PaymentData>(UiEvent::BuyConsumable, [this](const PaymentData& data) { OnBuyConsumable(data); }));
    _subscriptions.Add(Streams::Subscribe<PurchaseConfirmContext>(
        UiEvent::BuyConsumableBankItem, [this](const PurchaseConfirmContext& confirm) { OnBuyConsumableBankItem(confirm); }));
    _subscriptions.Add(Streams::Subscribe<Amf>(SyncEvent::BankPaymentResult, [this](const Amf& data) { OnBankPaymentResult(data); }));
    // Both pushes share one handler, which tells them apart by the key in the data and not by the
    // event.
    _subscriptions.Add(Streams::Subscribe<Amf>(SyncEvent::OfferPaymentResult, [this](const Amf& data) { OnBankPaymentResult(data); }));
    // Failed, pending and cancelled store purchases only close the Waiting screen.
    for (const auto event : {SyncEvent::KvadBankPurchaseFailed, SyncEvent::KvadBankPendingPurchase, SyncEvent::KvadBankCancelPurchase})
        _subscriptions.Add(Streams::Subscribe<::Platform::Publisher::KVADBankPurchaseResult>(
            event, [](const ::Platform::Publisher::KVADBankPurchaseResult&) { ScreenTypeExt::Close(ScreenType::Waiting); }));
}

PaymentsController::~PaymentsController() {
    if (!_disposed) Dispose();
}

// Ending the subscriptions stops new events; dropping _alive makes the replies of commands still
// under way return without touching the controller.
void PaymentsController::Dispose() {
    _disposed = true;
    _subscriptions.Dispose();
    _alive.reset();
}

void PaymentsController::SetStorage(std::shared_ptr<Data::Storage> storage) { _storage = std::move(storage); }

const ServerData::IBankItem* PaymentsController::GetItemById(std::int32_t itemId) const {
    // Bank items are searched before offers, so an id found in both tables gives the bank item.
    if (!_storage) return nullptr;
    if (const auto* items = _storage->MobileBankItems())
        if (const auto* item = items->Find(itemId)) return item;
    if (const auto* offers = _storage->Offers())
        if (const auto* offer = offers->Find(itemId)) return offer;
    return nullptr;
}

std::shared_ptr<Data::BankLootboxInfo> PaymentsController::ParseBankLootbox(const Amf& data, const std::string& key,
                                                                           Data::Storage* storage) {
    return std::make_shared<Data::BankLootboxInfo>(data[key], storage, true);
}

void PaymentsController::UpdateProducts() {
    if (!_storage) return;
    std::vector<const ServerData::IBankItem*> items;
    const auto take = [this, &items](const ServerData::IBankItem& item) {
        item.InitializeByPlatform(_storePlatform);
        const auto price = item.ExternalPrice();
        // Items whose store price is absent or empty stay out. The list holds pointers into the
        // storage's tables, so the tables must stay alive until the bank controller has applied an
        // answer and dropped the list.
        if (price && !price->IsEmpty) items.push_back(&item);
    };
    if (const auto* bank = _storage->MobileBankItems())
        for (const auto& item : *bank) take(item);
    if (const auto* offers = _storage->Offers())
        for (const auto& offer : *offers) take(offer);
    _kvadBankController->UpdateProducts(std::move(items));
}

void PaymentsController::OnBuyConsumable(const PaymentData& data) {
    if (data.Item == nullptr) {
        Log::Warning("#bank# a purchase without an item, ignored");
        return;
    }
    // One callback is kept per item id: a second request for the same item before its result
    // replaces the first callback.
    _resultCallbacks[data.Item->ItemId()] = data.Callback;
    // An internal price decides the way, so an item that has both prices is bought by a server
    // command and not from the store.
    if (data.Item->InternalPrice() == nullptr) BeginBuyConsumableExternal(*data.Item, data.Context);
    else BeginBuyConsumableInternal(*data.Item, data.SlotId);
}

void PaymentsController::OnBuyConsumableBankItem(const PurchaseConfirmContext& confirm) {
    PaymentData data;
    data.Item = confirm.ItemToPurchase;
    data.SlotId = confirm.Slot;
    data.Callback = [this](bool success, const ServerData::IBankItem* item, const PaymentRewards& rewards) {
        OnBuyComplete(success, item, rewards);
    };
    data.Context = std::make_shared<Tools::KVAD::PaymentContext>(Tools::KVAD::PaymentContext::StatTypeE::Common,
                                                                 _userInfo->Id.Value());
    // Raised as the same event that screens use, so OnBuyConsumable files the callback and picks
    // the way for this purchase too.
    Streams::Raise(UiEvent::BuyConsumable, data);
}

void PaymentsController::BeginBuyConsumableInternal(const ServerData::IBankItem& item, std::int32_t slotId) {
    const std::int32_t id = item.ItemId();
    std::shared_ptr<Modules::ServerConnection::CommandBase> command;
    const bool daily = slotId > 0;
    // The slot comes before the item's type: an offer bought with slot 2 goes out as a daily offer
    // purchase, with slot 0 as a plain offer purchase.
    if (daily) command = std::make_shared<Commands::DailyOfferPurchaseCommand>(id, slotId);
    else if (item.IsMobileBankItem()) command = std::make_shared<Commands::PurchaseBankItemCommand>(id);
    else if (item.IsOffer()) command = std::make_shared<Commands::PurchaseOfferCommand>(id);
    else {
        Log::Error("#bank# error: purchase not supported for item type");
        return;
    }
    // The reply may come after Dispose, so the handlers check this token before they use the
    // controller. They keep the id and not the item, whose reference is needed only during this
    // call.
    std::weak_ptr<char> alive = _alive;
    command->OnSuccess.Add([this, alive, id, daily](const Amf& reply) {
        if (!alive.expired()) OnInternalReply(id, daily, reply);
    });
    command->OnError.Add([this, alive, id](const std::string& error) {
        if (alive.expired()) return;
        Log::Error(error);
        NotifyPaymentResult(id, false, {});
    });
    command->Send();
}

void PaymentsController::OnInternalReply(std::int32_t itemId, bool dailyOffer, const Amf& reply) {
    // An errcode that is not a number reads as 0, and so as no error; a negative one does not
    // count as an error either.
    const std::int32_t errcode = Number(reply["errcode"]);
    if (errcode > 0) {
        Log::Error("#bank# error: #" + std::to_string(errcode) + ", " + reply.Get("err", std::string()));
        NotifyPaymentResult(itemId, false, {});
        return;
    }
    const Amf data = reply["data"];
    // Without a data object there is nothing to read rewards from, so the purchase is reported as
    // failed even though no errcode was set.
    if (!data.IsObject()) {
        Log::Error("#bank# error no bonusLog for item " + std::to_string(itemId) + " in response");
        NotifyPaymentResult(itemId, false, {});
        return;
    }
    using Data::BonusLogInfo;
    // A daily offer ends here and is not added to the purchased items. Its callback runs before
    // the daily offers are refreshed, so it still sees the old ones.
    if (dailyOffer) {
        NotifyPaymentResult(itemId, true, BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLogs", data, _storage.get()));
        if (data.ContainsKey("dailyOffers")) _userInfo->UpdateDailyOffers(data["dailyOffers"], ServerTime::UtcNow());
        return;
    }
    // When a reply holds both keys, "reward" is used and "bonusLog" is not read.
    if (data.ContainsKey("reward")) {
        NotifyPaymentResult(itemId, true, BonusLogInfo::TryGetBonusLogAsStorageBonuses("reward", data, _storage.get()));
    } else if (data.ContainsKey("bonusLog")) {
        NotifyPaymentResult(itemId, true, BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", data, _storage.get()));
        if (data.ContainsKey("bankChests")) {
            _userInfo->UpdateBankChests(data["bankChests"], true);
            if (const auto chest = _userInfo->GetLootboxToShow()) NotifyPaymentResult(chest->Id, true, chest->Bonuses);
        }
    }
    if (data.ContainsKey("offers")) _userInfo->UpdateOffers(data["offers"]);
    AddPurchased(itemId);
}

void PaymentsController::AddPurchased(std::int32_t itemId) {
    auto& purchased = _userInfo->PurchasedBankItems;
    // An id is kept once, and the event goes out only when the list grows: with 4 and 12 in it,
    // another 4 changes nothing, while 2 is added and announced.
    if (std::find(purchased.begin(), purchased.end(), itemId) != purchased.end()) return;
    purchased.push_back(itemId);
    Streams::Raise(SyncEvent::PurchasedBankItemsUpdated);
}

void PaymentsController::BeginBuyConsumableExternal(const ServerData::IBankItem& item,
                                                    const std::shared_ptr<Tools::KVAD::PaymentContext>& context) {
    // The flavour alone decides: a store flavour buys from the store, on a desktop too.
    if (!_storeBuild) {
        BeginDebugPayment(item);
        return;
    }
    const auto price = item.ExternalPrice();
    if (!price) return;
    // The product is absent until a load has reached this price, and invalid when the store's
    // answer lacked its SKU. Both fail here, before the Waiting screen is opened, so there is no
    // screen to close.
    if (!price->BankProduct() || price->IsInvalid()) {
        Log::Error("#bank# cant find product with sku: " + price->RateId);
        NotifyPaymentResult(item.ItemId(), false, {});
        return;
    }
    // Opened before the bank is asked, so that an answer has a screen to close. A failed, pending
    // or cancelled purchase closes it; a success from the store does not do so in this class,
    // where the payment push closes it.
    ScreenTypeExt::Open(ScreenType::Waiting, {}, true);
    // The request may come without a context. The local fallback need only last for this call,
    // since the bank controller turns the context into text before it returns.
    const Tools::KVAD::PaymentContext fallback(Tools::KVAD::PaymentContext::StatTypeE::Common, _userInfo->Id.Value());
    _kvadBankController->BuyConsumable(item, context ? *context : fallback);
}

// The parameter is marked because the store flavours compile the branch that does not use it.
void PaymentsController::BeginDebugPayment([[maybe_unused]] const ServerData::IBankItem& item) {
#if CB_BUILD_FLAVOUR != 5 && CB_BUILD_FLAVOUR != 6
    // Ties the flavour numbers of the preprocessor test to IsStoreBuild: should the two disagree,
    // the debug branch stops compiling instead of ending up in a store build.
    static_assert(!BuildConfig::IsStoreBuild());
    const std::int32_t id = item.ItemId();
    const auto price = item.ExternalPrice();
    const auto* platform = price ? price->Platform() : nullptr;
    const std::string code = platform != nullptr ? platform->Code : _storePlatform;
    auto command = std::make_shared<Commands::DebugPaymentCommand>(id, code);
    std::weak_ptr<char> alive = _alive;
    // A reply without an error leaves the callback filed under the item id, where the push will
    // look for it.
    command->OnSuccess.Add([this, alive, id](const Amf& reply) {
        if (alive.expired()) return;
        const std::int32_t errcode = Number(reply["errcode"]);
        if (errcode <= 0) return;  // the payment push delivers the result
        Log::Error("#bank# error: #" + std::to_string(errcode) + ", " + reply.Get("err", std::string()));
        NotifyPaymentResult(id, false, {});
    });
    command->OnError.Add([this, alive, id](const std::string& error) {
        if (alive.expired()) return;
        NotifyPaymentResult(id, false, {});
        Log::Error(error);
    });
    command->Send();
#else
    // A store flavour holds no debug payment: nothing is bought without the store.
    Log::Error("#bank# no debug payment in a store build");
#endif
}

void PaymentsController::OnBankPaymentResult(const Amf& data) {
    // Comes before the checks on the data, so even a push that delivers nothing does not leave the
    // Waiting screen up.
    ScreenTypeExt::Close(ScreenType::Waiting);
    std::int32_t itemId = 0;
    bool bankItem = false;
    // "rateId" wins when both keys are present, and only it marks the purchase as a bank item,
    // which adds it to the purchased items below.
    if (data.ContainsKey("rateId")) {
        itemId = PositiveId(data["rateId"]);
        bankItem = true;
    } else if (data.ContainsKey("offerId")) {
        itemId = PositiveId(data["offerId"]);
    } else {
        Log::Warning("#bank# a payment push without \"rateId\" or \"offerId\", nothing delivered");
        return;
    }
    // Only a "bonusLogs" that is present and not an array counts as malformed; a push without the
    // key is still delivered.
    const bool malformedLogs = data.ContainsKey("bonusLogs") && !data["bonusLogs"].IsArray();
    if (itemId <= 0 || malformedLogs) {
        Log::Warning("#bank# a payment push with " + std::string(malformedLogs ? "malformed \"bonusLogs\"" : "no positive item id") +
                     ", nothing delivered: " + data.Dump());
        return;
    }
    // Recorded before the callback runs, and also when no callback is waiting for this item.
    if (bankItem) AddPurchased(itemId);
    NotifyPaymentResult(itemId, true, Data::BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLogs", data, _storage.get()));
}

void PaymentsController::NotifyPaymentResult(std::int32_t itemId, bool success, const PaymentRewards& rewards) {
    const auto found = _resultCallbacks.find(itemId);
    // A push can arrive for an item that nobody here is waiting for; its result then ends at this
    // point.
    if (found == _resultCallbacks.end()) return;
    // The callback leaves the map before it runs. It may start a new purchase of the same item,
    // and erasing afterwards would remove that purchase's callback; this order also keeps it from
    // running twice.
    auto callback = std::move(found->second);
    _resultCallbacks.erase(found);
    // Calling an empty function would throw, so a request without a callback is let through here.
    // The item is looked up anew and may be null, which callbacks have to allow for.
    if (callback) callback(success, GetItemById(itemId), rewards);
}

void PaymentsController::OnBuyComplete(bool success, const ServerData::IBankItem* item, const PaymentRewards& rewards) {
    if (success) {
        if (item != nullptr) {
            // Only an internal price is taken from the player's money here; an item bought from
            // the store has none, so nothing is spent for it.
            if (const auto* price = item->InternalPrice(); price != nullptr && price->Data) {
                const auto& money = *price->Data;
                _userInfo->SpendMoney(Data::MoneyCount(money._MoneyType.Code, money.MoneyType(), money.Money));
            }
        }
        const auto* bankItem = item != nullptr ? item->AsMobileBankItem() : nullptr;
        using Behaviour = ServerData::MobileBankItems::BehaviourE;
        // For replace and choice items the rewards are not announced for adding, though the Reward
        // screen still opens with them.
        const bool chosenLater =
            bankItem != nullptr && (bankItem->Behaviour == Behaviour::replace || bankItem->Behaviour == Behaviour::choice);
        if (!chosenLater) Streams::Raise(UiEvent::ClientHandlerAddUserBonusList, rewards);
        RewardContext context(rewards, _storage.get());
        if (const auto* bonus = item != nullptr ? item->Bonus() : nullptr) {
            // The first chest among the bonus elements settles the screen's chest and bank item.
            // The search stops there even if that chest has no row, and without a chest both
            // fields keep their defaults.
            for (const auto& element : bonus->Elements) {
                const auto* data = element ? element->Data.get() : nullptr;
                const auto* chest = data != nullptr ? data->DataAsLootbox() : nullptr;
                if (chest == nullptr) continue;
                if (const auto* row = chest->LootboxId()) context.LootboxId = row->Id;
                context.BankItem = bankItem;
                break;
            }
        }
        ScreenTypeExt::Open(ScreenType::Reward, context);
    } else {
        // With no item found, the text ends after the line break.
        ScreenTypeExt::Open(ScreenType::PopupAlert,
                            Modules::UI::AlertContext{"Info", "Purchase failed\n" + (item != nullptr ? item->ItemTitle() : std::string())});
    }
    // Done after success and failure alike. The purchase may have started from one of several
    // screens, so the whole set is closed without finding out which one is open.
    for (const auto screen : {ScreenType::PopupConfirmPurchase, ScreenType::Lootbox, ScreenType::ChoiceChestPurchasePopup,
                              ScreenType::LuckChestPurchasePopup, ScreenType::ReplacementChestPurchasePopup})
        ScreenTypeExt::Close(screen);
}

}  // namespace ORV::Project
