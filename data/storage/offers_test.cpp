// Offers and their settings through a real store: the three unions, the bank-item view of an
// offer and the store rate chosen per platform.

#include "data/tables/offers.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "ui/binding/screen_type.h"
#include "data/tables/offers_settings.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;

class OffersTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;

    // Takes the row by value because it adds the id and title. The id is always 1, so a second
    // call in a test updates the same row, and a reference from the first call then shows the new
    // values.
    const Offers& Offer(Amf row) {
        row["id"] = Amf(1);
        row["title"] = Amf(std::string("Deal"));
        Store.AddFileBinary("offers", Encode(Rows({row})));
        return *Store.Offers()->Find(1);
    }
};

TEST_F(OffersTest, KeylessKindsShareTheirRecordAndOnlyIsTellsThemApart) {
    const Offers& daily = Offer(Obj({{"type", Obj({{"choice", "bankDaily"}})}, {"visualType", Obj({{"choice", "cards"}})}}));
    EXPECT_TRUE(daily.TypeIsBankDaily());
    EXPECT_FALSE(daily.TypeIsCooldown());
    // Kinds without keys of their own share one record, so a non-null pointer does not tell which
    // kind was written; only the Is methods do. A daily offer answers TypeAsCooldown too, with the
    // same pointer as TypeAsBankDaily.
    EXPECT_NE(daily.TypeAsCooldown(), nullptr);
    EXPECT_EQ(daily.TypeAsCooldown(), daily.TypeAsBankDaily());
    EXPECT_EQ(daily.TypeAsLimited(), nullptr);
    EXPECT_TRUE(daily.VisualTypeIsCards());
    EXPECT_FALSE(daily.VisualTypeIsVideo());
    EXPECT_NE(daily.VisualTypeAsVideo(), nullptr);

    // This updates the row that daily refers to, so the checks on daily have to come first. It has
    // no visualType, and the "cards" tag of the first load must be gone afterwards.
    const Offers& video = Offer(Obj({{"type", Obj({{"choice", "ad"}, {"bonusId", 0}, {"adCooldown", 300}})},
                                     {"price", Obj({{"choice", "ad"}, {"value", 3}})}}));
    ASSERT_NE(video.TypeAsAd(), nullptr);
    EXPECT_EQ(video.TypeAsAd()->AdCooldown, 300);
    // The ad kind has keys and a record of its own, so the accessor of the shared record gives
    // null here.
    EXPECT_EQ(video.TypeAsCooldown(), nullptr);
    ASSERT_NE(video.AdPrice(), nullptr);
    EXPECT_EQ(video.AdPrice()->Value, 3);
    EXPECT_EQ(video.InternalPrice(), nullptr);
    // No visual tag: no record at all.
    EXPECT_EQ(video.VisualTypeAsCards(), nullptr);
}

TEST_F(OffersTest, AnOfferIsABankItem) {
    const Offers& offer = Offer(Obj({{"groupId", 3}, {"price", Obj({{"choice", "inGame"}, {"money", 150}, {"moneyType", 1}})}}));
    // The checks go through the interface, as a caller that knows only bank items would make them.
    const IBankItem& item = offer;
    EXPECT_EQ(item.ItemId(), 1);
    EXPECT_EQ(item.ItemTitle(), "Deal");
    ASSERT_NE(item.InternalPrice(), nullptr);
    EXPECT_EQ(item.InternalPrice()->Data->Money, 150);
    EXPECT_EQ(item.AdPrice(), nullptr);
    EXPECT_TRUE(item.IsOffer());
    // The way back from the interface must lead to the very same object, not to a copy.
    EXPECT_EQ(item.AsOffer(), &offer);
    EXPECT_FALSE(item.IsMobileBankItem());
    EXPECT_EQ(item.AsMobileBankItem(), nullptr);
    EXPECT_EQ(item.GetLootboxScreenType(), Modules::UI::ScreenType::Lootbox);
    EXPECT_EQ(offer.ToString(), "[1, Deal]");
    // Not a store price: nothing is chosen.
    item.InitializeByPlatform("android");
    EXPECT_EQ(item.ExternalPrice(), nullptr);
}

TEST_F(OffersTest, AStorePriceTakesThePlatformsRateOrAPlaceholder) {
    Store.AddFileBinary("platforms", Encode(Rows({Obj({{"id", 1}, {"code", "android"}}), Obj({{"id", 2}, {"code", "ios"}})})));
    // The ios rate is listed first, so getting "pack" for android cannot come from just taking the
    // first entry.
    const Offers& offer = Offer(Obj({{"price", Obj({{"choice", "external"},
                                                    {"rates", List({Obj({{"rateId", "ios_pack"}, {"platform", "ios"}}),
                                                                    Obj({{"rateId", "pack"}, {"platform", "android"}})})}})}}));
    offer.InitializeByPlatform("android");
    ASSERT_NE(offer.ExternalPrice(), nullptr);
    EXPECT_EQ(offer.ExternalPrice()->RateId, "pack");
    // No platform row or rate is called linux. The result is a placeholder marked IsEmpty and not
    // null, and it replaces the android rate chosen just before.
    offer.InitializeByPlatform("linux");
    ASSERT_NE(offer.ExternalPrice(), nullptr);
    EXPECT_TRUE(offer.ExternalPrice()->IsEmpty);
    EXPECT_EQ(offer.ExternalPrice()->RateId, "");
}

TEST_F(OffersTest, SettingsReadMinutesSecondsDatesAndTheGroupMap) {
    Store.AddFileBinary("offersSettings", Encode(Obj({{"id", 1}, {"resetMinutes", 90}, {"resetAdCooldown", 600},
                                                      {"slots", List({Obj({{"num", 1}, {"offers", List({Obj({{"offerId", 4}})})}})})},
                                                      {"offersGroupCooldown", Obj({{"1", 60}})}})));
    const OffersSettings& settings = *Store.OffersSettings();
    // The two settings count in different units: resetMinutes 90 is one hour and thirty minutes,
    // while resetAdCooldown 600 is in seconds and makes ten minutes.
    EXPECT_EQ(settings.ResetMinutes.Ticks, Platform::TimeSpan(0, 1, 30, 0).Ticks);
    EXPECT_EQ(settings.ResetAdCooldown.Ticks, Platform::TimeSpan(0, 0, 10, 0).Ticks);
    // The date is missing from the content, and the epoch stands for no date.
    EXPECT_EQ(settings.DailyOffersResetAfterTime, Platform::DateTime::UnixEpoch());
    EXPECT_EQ(settings.Slots[0]->Offers[0]->_OfferId.Id, 4);
    // The address is kept to show that a reload refills the same map, so code holding a pointer to
    // it stays valid.
    const auto* map = &settings.OffersGroupCooldown;
    EXPECT_EQ(*map->Find(1), 60);
    Store.AddFileBinary("offersSettings", Encode(Obj({{"id", 1}, {"offersGroupCooldown", Obj({{"2", 5}})}})));
    EXPECT_EQ(&Store.OffersSettings()->OffersGroupCooldown, map);
    // The new content replaces the entries and does not merge with them: group 1 is gone once only
    // group 2 is named.
    EXPECT_EQ(map->Find(1), nullptr);
    EXPECT_EQ(*map->Find(2), 5);
}

}  // namespace
}  // namespace ServerData
