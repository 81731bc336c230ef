#pragma once
// Bank, chests, offers, payments and rewarded-video commands.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Commands {

class BankChestRerollSlotCommand final : public GameCommandBase {
public:
    BankChestRerollSlotCommand(std::int32_t bankItemId, std::int32_t slotId) : GameCommandBase("bankChestRerollSlot") {
        Key("bankItemId", Amf(bankItemId));
        Key("slotId", Amf(slotId));
    }
};

class BankChestSelectRewardCommand final : public GameCommandBase {
public:
    BankChestSelectRewardCommand(std::int32_t bankItemId, std::int32_t slotId, std::int32_t selectIndex)
        : GameCommandBase("bankChestSelectReward") {
        Key("bankItemId", Amf(bankItemId));
        Key("slotId", Amf(slotId));
        Key("selectIndex", Amf(selectIndex));
    }
};

class BankChestTakeCommand final : public GameCommandBase {
public:
    explicit BankChestTakeCommand(std::int32_t bankItemId) : GameCommandBase("bankChestTake") {
        Key("bankItemId", Amf(bankItemId));
    }
};

class BankLuckLootboxInitCommand final : public GameCommandBase {
public:
    explicit BankLuckLootboxInitCommand(std::int32_t bankItemId) : GameCommandBase("bankChestFortuneInit") {
        Key("bankItemId", Amf(bankItemId));
    }
};

class DailyOfferPurchaseCommand final : public GameCommandWithWaitingWindow {
public:
    DailyOfferPurchaseCommand(std::int32_t offerId, std::int32_t slotNum)
        : GameCommandWithWaitingWindow("dailyOfferPurchase") {
        Key("offerId", Amf(offerId));
        Key("slotNum", Amf(slotNum));
    }
};

class DebugPaymentCommand final : public GameCommandBase {
public:
    DebugPaymentCommand(std::int32_t rateId, const std::string& platform) : GameCommandBase("debugMakePayment") {
        Key("rateId", Amf(rateId));
        Key("platform", Amf(platform));
    }
};

class GetCurrentOffersCommand final : public GameCommandBase {
public:
    GetCurrentOffersCommand() : GameCommandBase("getCurrentOffers") {}
};

class GetDailyOffersCommand final : public GameCommandBase {
public:
    GetDailyOffersCommand() : GameCommandBase("getDailyOffers") {}
};

class OpenLootboxCommand final : public GameCommandBase {
public:
    explicit OpenLootboxCommand(std::int32_t boxId) : GameCommandBase("openLootbox") { Key("boxId", Amf(boxId)); }
};

class PurchaseBankItemCommand final : public GameCommandWithWaitingWindow {
public:
    explicit PurchaseBankItemCommand(std::int32_t bankItemId) : GameCommandWithWaitingWindow("purchaseBankItem") {
        Key("bankItemId", Amf(bankItemId));
    }
};

class PurchaseOfferCommand final : public GameCommandWithWaitingWindow {
public:
    explicit PurchaseOfferCommand(std::int32_t offerId) : GameCommandWithWaitingWindow("purchaseOffer") {
        Key("offerId", Amf(offerId));
    }
};

class VideoClaimRewardCommand final : public GameCommandBase {
public:
    VideoClaimRewardCommand() : GameCommandBase("videoChestBonusOpen") {}
};

class VideoPlacementNotAvailCommand final : public GameCommandBase {
public:
    explicit VideoPlacementNotAvailCommand(const std::string& placement) : GameCommandBase("videoPlacementNotAvail") {
        Key("placement", Amf(placement));
    }
};

class VideoViewedCommand final : public GameCommandWithWaitingWindow {
public:
    VideoViewedCommand(const std::string& source, std::int32_t status,
                       const std::vector<std::pair<std::string, Amf>>& params = {})
        : GameCommandWithWaitingWindow("videoViewed") {
        Key("source", Amf(source));
        Key("status", Amf(status));
        Key("params", Map(params));
    }
};

}  // namespace Modules::ServerConnection::Commands
