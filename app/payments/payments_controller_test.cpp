/*
 * Drives a PaymentsController through the event streams and checks what it sends, announces and
 * changes in the user's profile. A test raises a purchase on a PaymentsRig, answers as the server
 * or the store would, then compares the sent commands, the rig's journal and the profile.
 * Purchases with a caller's callback and purchases from a confirmation popup, whose event carries
 * no callback, enter through different events. Item ids are those of the rig's content: 1 to 5 are
 * bank items, 11 to 13 offers.
 */
#include "app/payments/payments_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "app/payments/purchase_confirm_context.h"
#include "app/payments/testing/payments_rig.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "net/commands/command_base.h"
#include "platform/log/log_capture.h"
#include "platform/publisher/store_bank.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/alert_context.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;
using ::Platform::Publisher::BankKnobs;
using ::Platform::Publisher::StoreBank;
using Testing::PaymentsRig;
using Journal = std::vector<std::string>;

// What comes back once the purchase is raised. The Reply values and CommandError answer the last
// command sent, while the Sdk values are set on the store bank before the purchase, so RunPurchase
// looks at the outcome twice.
enum class Outcome {
    ReplySuccess,
    ReplyErrcode,
    ReplyErrcodeNotANumber,
    ReplyNoData,
    ReplyDataNotAnObject,
    CommandError,
    // The store's success (store flavour) or the debug payment's reply, then the payment push.
    PaidThenPush,
    SdkFailure,
    SdkPending,
    SdkCancel,
    // Nothing comes back.
    NoAnswer,
};

// One row of the table. Sent and Events are compared in full and in order, so an empty list
// demands that nothing was sent or journalled. Purchased tells whether the item's id ends up in
// the user's purchased list.
struct Purchase {
    const char* Name;
    std::int32_t Item;
    std::int32_t Slot;
    bool StoreFlavour;
    Outcome Result;
    std::vector<std::string> Sent;
    Journal Events;
    bool Purchased;
};

void RunPurchase(PaymentsRig& rig, const Purchase& c) {
    // The id alone decides which push and which id key are used. A row must not name the rig's
    // extra bank items, numbered from 100, as they would be taken for offers.
    const bool offer = c.Item > 10;
    // A daily slot's reply carries its rewards under bonusLogs, a plain purchase's under bonusLog.
    const std::string rewardKey = c.Slot > 0 ? "bonusLogs" : "bonusLog";
    // The assertion returns from this lambda only: it keeps back() off an empty list, and
    // RunPurchase then carries on.
    auto reply = [&rig](const Amf& value) {
        ASSERT_FALSE(rig.Sent.empty());
        rig.Sent.back()->OnSuccess.Invoke(value);
    };
    // The store's answer has to be chosen before Buy hands it the purchase.
    switch (c.Result) {
        case Outcome::SdkFailure: StoreBank::Instance().Knobs.Purchase = BankKnobs::PurchaseAnswer::Failure; break;
        case Outcome::SdkPending: StoreBank::Instance().Knobs.Purchase = BankKnobs::PurchaseAnswer::Pending; break;
        case Outcome::SdkCancel: StoreBank::Instance().Knobs.Purchase = BankKnobs::PurchaseAnswer::Cancel; break;
        default: break;
    }
    rig.Buy(c.Item, c.Slot);
    switch (c.Result) {
        case Outcome::ReplySuccess: reply(Obj({{"data", Obj({{rewardKey, PaymentsRig::Rewards(2)}})}})); break;
        case Outcome::ReplyErrcode: reply(Obj({{"errcode", 5}, {"err", "not enough money"}})); break;
        case Outcome::ReplyErrcodeNotANumber:
            reply(Obj({{"errcode", "5"}, {"data", Obj({{rewardKey, PaymentsRig::Rewards(2)}})}}));
            break;
        case Outcome::ReplyNoData: reply(Obj({{"sq", "x"}})); break;
        case Outcome::ReplyDataNotAnObject: reply(Obj({{"data", 7}})); break;
        case Outcome::CommandError:
            ASSERT_FALSE(rig.Sent.empty());
            rig.Sent.back()->OnError.Invoke("the server refused");
            break;
        case Outcome::PaidThenPush: {
            // In the store flavour there is no command to answer, and the frame below lets the
            // store's success arrive. The debug reply has neither errcode nor data: it must not
            // fail the purchase and must not deliver it, which leaves delivery to the push.
            if (!c.StoreFlavour && !rig.Sent.empty()) reply(Obj({{"sq", "x"}}));
            rig.Frame();
            // Unlike a command's reply, the push has its rewards under bonusLogs with or without a
            // slot. Item 12 gives offerId 12 and two rewards, raised as OfferPaymentResult.
            Amf push = Obj({{offer ? "offerId" : "rateId", c.Item}, {"bonusLogs", PaymentsRig::Rewards(2)}});
            Streams::Raise(offer ? SyncEvent::OfferPaymentResult : SyncEvent::BankPaymentResult, push);
            break;
        }
        case Outcome::SdkFailure:
        case Outcome::SdkPending:
        case Outcome::SdkCancel:
        case Outcome::NoAnswer: rig.Frame(); break;
    }
}

TEST(PaymentsControllerTest, EachPurchaseIsAppliedOnlyOnTheServersWord) {
    using O = Outcome;
    const Journal none;
    // A command's reply calls the callback before the purchased list is announced. A push does it
    // the other way round, after closing Waiting.
    const Journal bankBought = {"success 1 rewards 2", "PurchasedBankItemsUpdated"};
    const Journal storePaid = {"open Waiting", "close Waiting", "PurchasedBankItemsUpdated", "success 2 rewards 2"};
    // There is no failure line: a stopped store purchase closes Waiting without calling the result
    // callback.
    const Journal storeStopped = {"open Waiting", "close Waiting"};
    // The debug payment opens no Waiting screen, yet the push raises the close all the same.
    const Journal debugPaid = {"close Waiting", "PurchasedBankItemsUpdated", "success 2 rewards 2"};
    // Item 1 has an in-game price, 2 and 12 a store price, 3 none. A slot above 0 selects the
    // daily command even for bank item 1, but a store price outweighs the slot: item 12 with slot
    // 1 sends no command and goes to the store.
    const std::vector<Purchase> cases = {
        // In-game prices: the command's reply decides, in every flavour.
        {"bank item, reply", 1, 0, true, O::ReplySuccess, {"purchaseBankItem bankItemId=1"}, bankBought, true},
        {"bank item, reply, not a store flavour", 1, 0, false, O::ReplySuccess, {"purchaseBankItem bankItemId=1"}, bankBought, true},
        {"bank item, errcode", 1, 0, true, O::ReplyErrcode, {"purchaseBankItem bankItemId=1"}, {"failure 1 rewards 0"}, false},
        {"bank item, errcode not a number counts as 0", 1, 0, false, O::ReplyErrcodeNotANumber,
         {"purchaseBankItem bankItemId=1"}, bankBought, true},
        {"bank item, no data", 1, 0, true, O::ReplyNoData, {"purchaseBankItem bankItemId=1"}, {"failure 1 rewards 0"}, false},
        {"bank item, data not an object", 1, 0, true, O::ReplyDataNotAnObject, {"purchaseBankItem bankItemId=1"},
         {"failure 1 rewards 0"}, false},
        {"bank item, command error", 1, 0, false, O::CommandError, {"purchaseBankItem bankItemId=1"}, {"failure 1 rewards 0"}, false},
        {"offer, reply", 11, 0, true, O::ReplySuccess, {"purchaseOffer offerId=11"},
         {"success 11 rewards 2", "PurchasedBankItemsUpdated"}, true},
        {"offer, errcode", 11, 0, false, O::ReplyErrcode, {"purchaseOffer offerId=11"}, {"failure 11 rewards 0"}, false},
        {"daily slot, reply", 11, 2, true, O::ReplySuccess, {"dailyOfferPurchase offerId=11 slotNum=2"}, {"success 11 rewards 2"}, false},
        {"daily slot of a bank item, whatever its kind", 1, 2, false, O::ReplySuccess, {"dailyOfferPurchase offerId=1 slotNum=2"},
         {"success 1 rewards 2"}, false},
        {"daily slot, no data", 11, 2, true, O::ReplyNoData, {"dailyOfferPurchase offerId=11 slotNum=2"}, {"failure 11 rewards 0"}, false},
        // Store prices in a store flavour: the store, then the payment push. No debug payment.
        {"store price, paid, pushed", 2, 0, true, O::PaidThenPush, {}, storePaid, true},
        {"store price, store failure", 2, 0, true, O::SdkFailure, {}, storeStopped, false},
        {"store price, pending", 2, 0, true, O::SdkPending, {}, storeStopped, false},
        {"store price, cancelled", 2, 0, true, O::SdkCancel, {}, storeStopped, false},
        {"offer of a store price, paid, pushed", 12, 0, true, O::PaidThenPush, {},
         {"open Waiting", "close Waiting", "success 12 rewards 2"}, false},
        {"daily slot of a store price goes to the store", 12, 1, true, O::PaidThenPush, {},
         {"open Waiting", "close Waiting", "success 12 rewards 2"}, false},
        {"no price in a store flavour: nothing", 3, 0, true, O::NoAnswer, {}, none, false},
        // Store prices elsewhere: the debug payment, then the payment push.
        {"store price, debug payment, pushed", 2, 0, false, O::PaidThenPush, {"debugMakePayment rateId=2 platform=\"android\""},
         debugPaid, true},
        {"store price, debug payment, errcode", 2, 0, false, O::ReplyErrcode, {"debugMakePayment rateId=2 platform=\"android\""},
         {"failure 2 rewards 0"}, false},
        {"store price, debug payment, command error", 2, 0, false, O::CommandError,
         {"debugMakePayment rateId=2 platform=\"android\""}, {"failure 2 rewards 0"}, false},
        {"no price, debug payment on the store platform", 3, 0, false, O::PaidThenPush,
         {"debugMakePayment rateId=3 platform=\"android\""}, {"close Waiting", "PurchasedBankItemsUpdated", "success 3 rewards 2"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PaymentsRig rig(c.StoreFlavour);
        // Authorising loads the store products and the frame lets the load proceed. Clearing the
        // journal afterwards drops what that recorded, so Events begins at the purchase.
        rig.Authorize();
        rig.Frame();
        rig.Journal.clear();
        RunPurchase(rig, c);
        EXPECT_EQ(rig.SentTexts(), c.Sent);
        EXPECT_EQ(rig.Journal, c.Events);
        const auto& purchased = rig.User->PurchasedBankItems;
        EXPECT_EQ(std::find(purchased.begin(), purchased.end(), c.Item) != purchased.end(), c.Purchased);
        // Independent of the row's own Sent list, so a wrong expectation in a new row cannot let
        // the debug command into the store flavour.
        if (c.StoreFlavour) {
            for (const auto& text : rig.SentTexts()) EXPECT_EQ(text.find("debugMakePayment"), std::string::npos);
        }
    }
}

// The payload comes from the PaymentContext that Buy attaches, made with Common and user 1001. The
// text is matched exactly, so the key order and the quotes around both numbers count.
TEST(PaymentsControllerTest, TheStoreFlavourSendsThePayloadOfTheContextToTheStore) {
    PaymentsRig rig(true);
    rig.Authorize();
    rig.Frame();
    rig.Buy(2);
    const auto& recording = StoreBank::Instance().Recording();
    EXPECT_NE(std::find(recording.begin(), recording.end(), "Purchase gems.small {\"type\":\"0\",\"userId\":\"1001\"}"),
              recording.end());
}

TEST(PaymentsControllerTest, BadPaymentPushesCloseTheWaitingScreenAndDeliverNothing) {
    // The text id would match the pending item 2 if it were converted, and the last row does have
    // the right id. Neither may reach the callback.
    const std::vector<std::pair<const char*, Amf>> cases = {
        {"no id", Obj({{"bonusLogs", PaymentsRig::Rewards(1)}})},
        {"a text id", Obj({{"rateId", "2"}, {"bonusLogs", PaymentsRig::Rewards(1)}})},
        {"a negative id", Obj({{"rateId", -2}})},
        {"a zero offer id", Obj({{"offerId", 0}})},
        {"malformed bonus logs", Obj({{"rateId", 2}, {"bonusLogs", 5}})},
    };
    for (const auto& [name, push] : cases) {
        SCOPED_TRACE(name);
        PaymentsRig rig(true);
        rig.Authorize();
        rig.Frame();
        rig.Buy(2);
        rig.Frame();
        // Drops the purchase's own entries, so the single close that remains comes from the push.
        rig.Journal.clear();
        ::Platform::LogCapture log;
        Streams::Raise(SyncEvent::BankPaymentResult, push);
        EXPECT_EQ(rig.Journal, Journal{"close Waiting"});
        EXPECT_EQ(log.Texts(::Platform::LogLevel::Warning).size(), 1U);
        // The callback outlives the bad push, so item 2 is still waiting for a valid one.
        EXPECT_TRUE(rig.Payments->IsPending(2));
    }
}

// Callbacks are kept by item id, so two requests for item 1 share one place. Both commands go out,
// but the first reply is delivered to the later callback and uses it up. The second reply finds
// none, which is why two successes give one journal line.
TEST(PaymentsControllerTest, ASecondRequestForTheSameItemReplacesTheFirstCallback) {
    PaymentsRig rig(false);
    Journal first;
    PaymentData data;
    data.Item = rig.Item(1);
    data.Callback = [&first](bool, const ServerData::IBankItem*, const PaymentRewards&) { first.push_back("first"); };
    Streams::Raise(UiEvent::BuyConsumable, data);
    rig.Buy(1);
    ASSERT_EQ(rig.Sent.size(), 2U);
    for (const auto& command : rig.Sent) command->OnSuccess.Invoke(Obj({{"data", Obj({{"reward", PaymentsRig::Rewards(1)}})}}));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(std::count(rig.Journal.begin(), rig.Journal.end(), "success 1 rewards 1"), 1);
}

TEST(PaymentsControllerTest, TheConfirmationsCallbackSpendsThePriceAndShowsTheRewardOrTheAlert) {
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "success" : "failure");
        PaymentsRig rig(false);
        std::vector<std::string> bonusLists;
        rig.Subscriptions.push_back(Streams::Subscribe<PaymentRewards>(
            UiEvent::ClientHandlerAddUserBonusList,
            [&bonusLists](const PaymentRewards& rewards) { bonusLists.push_back(std::to_string(rewards.size())); }));
        Streams::Raise(UiEvent::BuyConsumableBankItem, PurchaseConfirmContext{rig.Item(1), 0});
        ASSERT_EQ(rig.Sent.size(), 1U);
        if (success) rig.Sent.back()->OnSuccess.Invoke(Obj({{"data", Obj({{"reward", PaymentsRig::Rewards(2)}})}}));
        else rig.Sent.back()->OnError.Invoke("refused");
        // Item 1 costs 10 of money type 1, which is taken from gems: 100 - 10 = 90 after a
        // success. A refusal must leave the full 100.
        EXPECT_EQ(rig.User->Gems().Value(), success ? 90 : 100);
        EXPECT_EQ(bonusLists, success ? std::vector<std::string>{"2"} : std::vector<std::string>{});
        // Just the first entry is compared, because a success can journal more after the screen
        // opens.
        EXPECT_EQ(rig.Journal.front(), success ? "open Reward" : "open PopupAlert");
    }
}

TEST(PaymentsControllerTest, TheConfirmationsEdgeCases) {
    struct Case {
        const char* Name;
        std::int32_t Item;
        Amf Reply;
        // What the confirmation's callback did: the bonus lists handed to the profile, the
        // screens opened, the error lines.
        std::vector<std::string> BonusLists;
        std::vector<std::string> Opened;
        std::vector<std::string> Errors;
    };
    // The first row has one reward under reward and three under bonusLog, so a list of "1" shows
    // which was taken. The huge errcode is clamped to the largest int, 2147483647, and stays an
    // error, while NaN is read as 0 and the reward goes through.
    const std::vector<Case> cases = {
        {"a reply with a reward and chests uses the reward only", 1,
         Obj({{"data", Obj({{"reward", PaymentsRig::Rewards(1)}, {"bonusLog", PaymentsRig::Rewards(3)}, {"bankChests", Obj({})}})}}),
         {"1"}, {"open Reward"}, {}},
        {"a choice chest opens the reward screen without the rewards given first", 5,
         Obj({{"data", Obj({{"reward", PaymentsRig::Rewards(2)}})}}), {}, {"open Reward"}, {}},
        {"an errcode with its text: the line and the failure alert", 1, Obj({{"errcode", 5}, {"err", "not enough money"}}), {},
         {"open PopupAlert Info: Purchase failed\nItem 1"}, {"#bank# error: #5, not enough money"}},
        {"an errcode beyond the range of int is still an error", 1, Obj({{"errcode", 4.57351e+233}}), {},
         {"open PopupAlert Info: Purchase failed\nItem 1"}, {"#bank# error: #2147483647, "}},
        {"an errcode of NaN counts as none", 1, Obj({{"errcode", std::nan("")}, {"data", Obj({{"reward", PaymentsRig::Rewards(1)}})}}),
         {"1"}, {"open Reward"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PaymentsRig rig(false);
        std::vector<std::string> bonusLists, opened;
        rig.Subscriptions.push_back(Streams::Subscribe<PaymentRewards>(
            UiEvent::ClientHandlerAddUserBonusList,
            [&bonusLists](const PaymentRewards& rewards) { bonusLists.push_back(std::to_string(rewards.size())); }));
        rig.Subscriptions.push_back(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreen, [&opened](const Modules::UI::UIController::ScreenQuery& q) {
                // The pointer form of any_cast gives null for a context of another type, so other
                // screens fall through to the type check. The alert's texts are recorded here
                // because the rig's journal keeps no more than the screen's name.
                if (const auto* alert = std::any_cast<Modules::UI::AlertContext>(&q.Context))
                    opened.push_back("open PopupAlert " + alert->Title + ": " + alert->Description);
                else if (q.ScreenType == Modules::UI::ScreenType::Reward)
                    opened.push_back("open Reward");
            }));
        ::Platform::LogCapture log;
        Streams::Raise(UiEvent::BuyConsumableBankItem, PurchaseConfirmContext{rig.Item(c.Item), 0});
        ASSERT_EQ(rig.Sent.size(), 1U);
        // The errcode rows also arrive through OnSuccess: the command was answered, and the
        // refusal is in the reply's body.
        rig.Sent.back()->OnSuccess.Invoke(c.Reply);
        EXPECT_EQ(bonusLists, c.BonusLists);
        EXPECT_EQ(opened, c.Opened);
        EXPECT_EQ(log.Texts(::Platform::LogLevel::Error), c.Errors);
    }
}

}  // namespace
}  // namespace ORV::Project
