/*
 * Drives the bank controller through a payments rig and a store bank whose answers are set by
 * knobs. The tests authorise the player, run frames to let answers arrive and retry waits pass,
 * then compare the item prices, the journal of events, the number of recorded requests and the
 * log. A frame's argument is the time that passes, so the retry interval is crossed without real
 * waiting.
 */
#include "app/payments/kvad_bank_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/payments/testing/payments_rig.h"
#include "data/tables/bank_item.h"
#include "platform/log/log_capture.h"
#include "platform/publisher/store_bank.h"

namespace Tools::KVAD {
namespace {

using ORV::Project::Testing::PaymentsRig;
using ::Platform::LogLevel;
using ::Platform::Publisher::BankKnobs;
using ::Platform::Publisher::StoreBank;
using Answer = BankKnobs::ProductsAnswer;

// "price" or "price invalid" of the item's store price; "none" without a product.
std::string PriceOf(const PaymentsRig& rig, std::int32_t id) {
    const auto price = rig.Item(id)->ExternalPrice();
    // A price record can exist before its product does, so both are checked.
    if (!price || !price->BankProduct()) return "none";
    return price->BankProduct()->Price + (price->IsInvalid() ? " invalid" : "");
}

std::size_t Requests() {
    const auto& recording = StoreBank::Instance().Recording();
    return static_cast<std::size_t>(std::count_if(recording.begin(), recording.end(), [](const std::string& line) {
        // rfind from position 0 can match only at the start of the line, which makes it a prefix
        // test.
        return line.rfind("RequestProductsInfo", 0) == 0;
    }));
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

TEST(KvadBankControllerTest, ProductsAnswersSetThePricesOrKeepTheRequestGoing) {
    struct Case {
        const char* Name;
        Answer Products;
        bool Bad;
        // Items 2, 4 and 12.
        std::vector<std::string> Prices;
        std::vector<std::string> Events;
        bool Loaded;
        std::size_t Warnings;
    };
    const std::vector<std::string> every = {"$0.99", "$1.99", "$2.99"};
    const std::vector<std::string> unset = {"none", "none", "none"};
    // The error case expects no warning, since it is logged as an error, yet its requests go on as
    // in the empty cases because nothing was loaded. In the last case a refused product logs a
    // warning of its own, while the usable ones still load and keep the empty-answer warning away.
    const std::vector<Case> cases = {
        {"every SKU", Answer::Every, false, every, {"KvadBankProductLoaded"}, true, 0},
        {"some SKUs: the others are invalid", Answer::Some, false, {"$0.99", "<color=red> <kvad err> invalid", "$2.99"},
         {"KvadBankProductLoaded"}, true, 0},
        {"an empty list is no load", Answer::None, false, unset, {}, false, 1},
        {"no list is no load", Answer::Missing, false, unset, {}, false, 1},
        {"an error", Answer::Error, false, unset, {"KvadBankProductLoadingFailed"}, false, 0},
        {"bad products left out, an unasked one ignored", Answer::Every, true, every, {"KvadBankProductLoaded"}, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PaymentsRig rig(true);
        // The knobs are set before Authorize, so the first request already meets them.
        StoreBank::Instance().Knobs.Products = c.Products;
        StoreBank::Instance().Knobs.BadProducts = c.Bad;
        ::Platform::LogCapture log;
        rig.Journal.clear();
        rig.Authorize();
        rig.Frame();
        EXPECT_EQ(Requests(), 1U);
        EXPECT_EQ((std::vector<std::string>{PriceOf(rig, 2), PriceOf(rig, 4), PriceOf(rig, 12)}), c.Prices);
        EXPECT_EQ(rig.Journal, c.Events);
        EXPECT_EQ(rig.Bank->ProductsLoaded, c.Loaded);
        // The request goes on every 10 s until a load; its warning once per authorisation.
        rig.Frame(10.0);
        rig.Frame(10.0);
        // Without a load there is the first request plus one for each of the two 10 second steps,
        // 3 in all; a load ends the routine and leaves it at 1.
        EXPECT_EQ(Requests(), c.Loaded ? 1U : 3U);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.Warnings);
    }
}

// Only the first answer is empty here, so the first retry is the one that loads.
TEST(KvadBankControllerTest, ALateAnswerIsPickedUpByTheRetryAndEachAuthorisationLoadsAgain) {
    PaymentsRig rig(true);
    StoreBank::Instance().Knobs.EmptyAnswersFirst = 1;
    ::Platform::LogCapture log;
    rig.Authorize();
    rig.Frame();
    EXPECT_FALSE(rig.Bank->ProductsLoaded);
    // 9 seconds is short of the 10 second interval; the next 1.5 bring the total to 10.5 and let
    // the retry ask. The plain frame after it gives the answer time to arrive.
    rig.Frame(9.0);
    EXPECT_EQ(Requests(), 1U);
    rig.Frame(1.5);
    rig.Frame();
    EXPECT_EQ(Requests(), 2U);
    EXPECT_TRUE(rig.Bank->ProductsLoaded);
    EXPECT_EQ(PriceOf(rig, 2), "$0.99");
    // The routine ended with the load, so even three intervals bring no new request.
    rig.Frame(30.0);
    EXPECT_EQ(Requests(), 2U);
    rig.Authorize();
    rig.Frame();
    EXPECT_EQ(Requests(), 3U);
    EXPECT_EQ(Count(rig.Journal, "KvadBankProductLoaded"), 2U);
    // The second authorisation may warn again but meets no empty answer, so the count stays at
    // one.
    EXPECT_EQ(Count(log.Texts(LogLevel::Warning), "#bank# No product found in response"), 1U);
}

TEST(KvadBankControllerTest, ABankNotReadyIsAskedAgainByTheRetry) {
    PaymentsRig rig(true);
    StoreBank::Instance().Knobs.Available = false;
    rig.Authorize();
    rig.Frame();
    // A bank that is not available gets no request at all, but the retry has been started and asks
    // once the bank is ready.
    EXPECT_EQ(Requests(), 0U);
    StoreBank::Instance().Knobs.Available = true;
    rig.Frame(10.5);
    rig.Frame();
    EXPECT_EQ(Requests(), 1U);
    EXPECT_TRUE(rig.Bank->ProductsLoaded);
}

TEST(KvadBankControllerTest, OutsideAStoreFlavourPlaceholdersAreMadeWithoutTheStore) {
    PaymentsRig rig(false);
    rig.Authorize();
    // No frame is run first: placeholders are applied within UpdateProducts, with no answer to
    // wait for.
    EXPECT_TRUE(rig.Bank->ProductsLoaded);
    EXPECT_EQ(PriceOf(rig, 2), "<android>");
    EXPECT_EQ(PriceOf(rig, 12), "<android>");
    EXPECT_TRUE(StoreBank::Instance().Recording().empty());
}

TEST(KvadBankControllerTest, APurchaseOfAProductTheStoreLacksFails) {
    PaymentsRig rig(true);
    // This answer lacks the SKU of item 4, so its price holds only the invalid placeholder.
    StoreBank::Instance().Knobs.Products = Answer::Some;
    rig.Authorize();
    rig.Frame();
    ::Platform::LogCapture log;
    rig.Journal.clear();
    rig.Buy(4);
    // The purchase is refused before it reaches the bank, and the callback still runs, with
    // failure and no rewards.
    EXPECT_EQ(rig.Journal, std::vector<std::string>{"failure 4 rewards 0"});
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"#bank# cant find product with sku: gems.big"});
}

}  // namespace
}  // namespace Tools::KVAD
