// The local game server's shop: in-game purchases, the debug payment, the store's notice of a paid
// purchase and the video reports (see game_server.h).

#include <fstream>
#include <filesystem>
#include <span>

#include "data/storage/storage.h"
#include "data/tables/bank_item.h"
#include "data/tables/bonus.h"
#include "data/tables/bonuses.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money.h"
#include "data/tables/offers.h"
#include "net/testing/game_server.h"

namespace Modules::ServerConnection::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A reply carrying "errcode" and "err", as the shop answers what it does not sell.
Amf ErrcodeReply(Amf reply, std::int32_t code, const std::string& err) {
    // Works on its own copy of a success reply, so these refusals are told apart by "errcode" and
    // not by the form ErrReply gives. The callers use 1 for too little money, 2 for an item that
    // can't be had and 3 for a debug payment in a store build.
    reply["errcode"] = Amf(code);
    reply["err"] = Amf(err);
    return reply;
}

}  // namespace

void GameServer::RegisterShop() {
    auto& script = _peers->Script;
    // The three purchases share one handler and differ in the request key that holds the id, the
    // table searched first and the shape of the reply.
    script.On("purchaseBankItem", [this](const Amf& r) { return ShopPurchase(r, "bankItemId", false, false); });
    script.On("purchaseOffer", [this](const Amf& r) { return ShopPurchase(r, "offerId", true, false); });
    script.On("dailyOfferPurchase", [this](const Amf& r) { return ShopPurchase(r, "offerId", true, true); });
    script.On("debugMakePayment", [this](const Amf& r) { return DebugPayment(r); });
    script.On("videoViewed", [this](const Amf& r) { return VideoReport(r); });
    script.On("videoPlacementNotAvail", [this](const Amf& r) { return VideoReport(r); });
    // This handler gets the body of an HTTP notice instead of a client command. The string it
    // returns is empty on success and otherwise tells what was wrong.
    script.OnPeerStore([this](const std::string& body) { return StoreFromPeer(body); });
}

void GameServer::LoadShop() {
    // A content folder without readable shop tables (a test's stand-in) sells nothing.
    try {
        ORV::Data::Storage store;
        for (const char* table : {"platforms", "moneyTypes", "bonuses", "mobileBankItems", "offers"}) {
            const fs::path file = fs::path(_options.ContentDir) / _languages.front() / (std::string(table) + ".amf");
            std::ifstream in(file, std::ios::binary);
            if (!in) continue;
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            store.AddFileBinary(table, std::span<const std::uint8_t>(bytes));
        }
        const auto read = [](const ServerData::IBankItem& row, bool offer) {
            ShopItem item;
            item.Offer = offer;
            // Without an in-game price, Price stays 0, and ShopPurchase takes that as not for
            // sale.
            if (const auto* price = row.InternalPrice(); price != nullptr && price->Data) {
                item.MoneyCode = price->Data->_MoneyType.Code;
                item.Price = price->Data->Money;
            }
            // The row is set up for the platform before its external price is read, because Sku is
            // taken from that price.
            row.InitializeByPlatform("android");
            if (const auto external = row.ExternalPrice(); external && !external->IsEmpty) item.Sku = external->RateId;
            if (const auto* bonus = row.Bonus()) {
                for (const auto& element : bonus->Elements) {
                    const auto* data = element ? element->Data.get() : nullptr;
                    const auto* money = data != nullptr ? data->DataAsMoney() : nullptr;
                    // Only the money parts of a bonus become rewards; elements of another kind, or
                    // without data, are passed over.
                    if (money != nullptr) item.Rewards.emplace_back(money->_MoneyType.Code, money->Money);
                }
            }
            return item;
        };
        if (const auto* items = store.MobileBankItems())
            for (const auto& row : *items) _bankItems[row.Id] = read(row, false);
        if (const auto* offers = store.Offers())
            for (const auto& row : *offers) _offers[row.Id] = read(row, true);
    } catch (const std::exception& error) {
        // One unreadable table may throw after others were read. Both maps are emptied so that the
        // shop never sells from half-loaded content.
        _bankItems.clear();
        _offers.clear();
        Log(std::string("game server: no shop tables in the content: ") + error.what());
    }
}

// Changes the profile in memory only. The caller must hold _mutex and have the state saved:
// OnProfile does both for the commands, and StoreFromPeer does so itself.
Amf GameServer::GrantRewards(const ShopItem& item, std::int32_t itemId, Json& profile, Json& changed) const {
    Amf log;
    // Set explicitly so that an item without money rewards still yields an array, though an empty
    // one.
    log.SetAmfType(Amf::AmfType::Array);
    Json& purse = profile["money"];
    int n = 0;
    for (const auto& [code, amount] : item.Rewards) {
        const std::string key = std::to_string(code);
        // A money code the player has never held starts at 0, and two rewards of the same code add
        // up.
        purse[key] = purse.value(key, 0) + amount;
        Amf entry;
        entry["choice"] = Amf("money");
        entry["money"] = Amf(amount);
        entry["moneyType"] = Amf(code);
        // Log keys count from "1" in reward order: rewards of 100 of code 2 and 5 of code 1 become
        // the entries "1" and "2".
        log[std::to_string(++n)] = entry;
    }
    // The purse is copied before "purchasedBankItems" is touched. An ordered_json object keeps its
    // members in a vector, so adding a key to the profile can move them and leave the reference
    // "purse" dangling.
    changed["money"] = purse;
    if (!item.Offer) {
        // A mark and not a count: buying the item again leaves it at 1. Offers get no such mark.
        profile["purchasedBankItems"][std::to_string(itemId)] = 1;
        changed["purchasedBankItems"] = profile["purchasedBankItems"];
    }
    return log;
}

std::optional<Amf> GameServer::ShopPurchase(const Amf& request, const std::string& idKey, bool offer, bool daily) {
    return OnProfile(request, [this, idKey, offer, daily](const Amf& r, Json& profile) -> std::optional<Amf> {
        const std::int32_t id = r.GetInt(idKey);
        const std::string rc = r.GetString("rc");
        // A daily slot may hold a bank item as well as an offer.
        const ShopItem* item = nullptr;
        // Both arms are members of the same type, so "table" refers to the real map. A copy would
        // die with this statement and leave "item" dangling.
        if (const auto& table = offer ? _offers : _bankItems; table.count(id) != 0) item = &table.at(id);
        // The offers were searched first, so an id found in both tables is sold as the offer.
        if (item == nullptr && daily && _bankItems.count(id) != 0) item = &_bankItems.at(id);
        if (item == nullptr || item->Price <= 0) {
            Log("game server: " + rc + " " + std::to_string(id) + ": not sold for money of the game");
            return ErrcodeReply(Success(r), 2, rc + ": no item " + std::to_string(id) + " with a price in the game");
        }
        Json& purse = profile["money"];
        const std::string code = std::to_string(item->MoneyCode);
        const std::int32_t held = purse.value(code, 0);
        // Tested before anything is written, so a refused purchase leaves the purse and the
        // purchased items alone.
        if (held < item->Price) {
            Log("game server: " + rc + " " + std::to_string(id) + ": not enough money");
            return ErrcodeReply(Success(r), 1, "not enough money");
        }
        // The price is taken before the rewards are granted, so the push shows the net sum. With
        // 500 held, a price of 300 and a reward of 100 in the same money, the client gets 300.
        // "purse" must not be used after GrantRewards, which may add keys to the profile.
        purse[code] = held - item->Price;
        Json changed = Json::object();
        Amf rewards = GrantRewards(*item, id, profile, changed);
        Amf data;
        data[daily ? "bonusLogs" : "bonusLog"] = rewards;
        if (daily) data["dailyOffers"] = ToAmf(Json::object());
        else if (offer) data["offers"] = ToAmf(Json::object());
        Log("game server: " + rc + " " + std::to_string(id) + " for " + std::to_string(item->Price) + " of money " + code);
        Amf reply = WithPush(r, changed);
        reply["data"] = data;
        return reply;
    });
}

// Returns the two pushes as a list with the payment first and the changed profile second.
// DebugPayment attaches the list to its reply, while StoreFromPeer sends the entries one by one in
// this order.
Amf GameServer::PaymentEvents(const ShopItem& item, std::int32_t itemId, const Amf& rewards, const Json& changed) const {
    Amf data;
    data[item.Offer ? "offerId" : "rateId"] = Amf(itemId);
    data["bonusLogs"] = rewards;
    Amf payment;
    payment["ec"] = Amf(item.Offer ? "offerPayment" : "bankPayment");
    payment["data"] = data;
    Amf profile;
    profile["ec"] = Amf("userInfo");
    profile["data"] = ToAmf(changed);
    Amf events;
    events.Add(payment);
    events.Add(profile);
    return events;
}

std::optional<Amf> GameServer::DebugPayment(const Amf& request) {
    // Refused before a profile is looked up, so nothing is granted or saved.
    if (_peers->Faults.On("game.store_build")) {
        Log("game server: debugMakePayment refused: the run is a store flavour's");
        return ErrcodeReply(Success(request), 3, "no debug payment in a store build");
    }
    const std::int32_t id = request.GetInt("rateId");
    return OnProfile(request, [this, id](const Amf& r, Json& profile) -> std::optional<Amf> {
        const auto bank = _bankItems.find(id);
        const auto offer = _offers.find(id);
        if (bank == _bankItems.end() && offer == _offers.end())
            return ErrcodeReply(Success(r), 2, "debugMakePayment: no item " + std::to_string(id));
        // The request has one id key for both tables; an id present in both is taken as the bank
        // item.
        const ShopItem& item = bank != _bankItems.end() ? bank->second : offer->second;
        Json changed = Json::object();
        const Amf rewards = GrantRewards(item, id, profile, changed);
        Log("game server: debugMakePayment " + std::to_string(id) + " on " + r.GetString("platform"));
        // The payment's push rides on the reply: the session applies it before the reply's callback.
        Amf reply = Success(r);
        reply["ev"] = PaymentEvents(item, id, rewards, changed);
        return reply;
    });
}

std::string GameServer::StoreFromPeer(const std::string& body) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the test below.
    const Json notice = Json::parse(body, nullptr, false);
    if (!notice.is_object() || !notice.contains("sku") || !notice["sku"].is_string())
        return "a store notice is a JSON object {\"sku\": TEXT, \"payload\": TEXT}";
    const std::string sku = notice["sku"].get<std::string>();
    // The payload is JSON text inside the JSON notice, hence the second parse.
    const Json payload = Json::parse(notice.value("payload", std::string()), nullptr, false);
    const std::string userId = payload.is_object() ? payload.value("userId", std::string()) : std::string();
    // This path does not go through OnProfile, so it locks for itself. The player comes from the
    // payload's "userId" and need not be the one who logged in last.
    std::lock_guard lock(_mutex);
    for (auto& [openId, player] : _players) {
        if (std::to_string(player.Uid) != userId) continue;
        // Bank items are searched before offers, each in id order, and the first item with the sku
        // is granted; the return below keeps a second match from being granted too.
        for (const auto* table : {&_bankItems, &_offers}) {
            for (const auto& [id, item] : *table) {
                if (item.Sku != sku) continue;
                Json changed = Json::object();
                const Amf rewards = GrantRewards(item, id, player.Profile, changed);
                SaveState();
                Log("game server: store payment of " + sku + " for " + userId);
                const Amf events = PaymentEvents(item, id, rewards, changed);
                // The script's time is set before the pushes are built from it.
                _peers->Script.SetTms(static_cast<std::int32_t>(NowSeconds()));
                for (const Amf::Item& event : events)
                    _peers->Esrv.Push(_peers->Script.Push(event.Value.GetString("ec"), event.Value["data"]));
                return {};
            }
        }
        return "no item sold as " + sku;
    }
    return "no player " + userId + " in the developer payload";
}

std::optional<Amf> GameServer::VideoReport(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json&) -> std::optional<Amf> {
        // Logs the "placement" when the request has one and the "source" otherwise, since both
        // video commands end up here.
        Log("game server: " + r.GetString("rc") + " " + r.GetString(r.ContainsKey("placement") ? "placement" : "source"));
        return Success(r);
    });
}

}  // namespace Modules::ServerConnection::Testing
