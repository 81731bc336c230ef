// The shipped pack's economy rows resolve what they name: currencies and their cap skill, the
// rewards of bank items, chests and rarities of card drops, and the daily rewards' currencies.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/storage/storage.h"
#include "data/storage/storage_data_manager.h"
#include "data/tables/bonuses.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mobile_bank.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money_id.h"
#include "data/tables/money_type.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

// Loads the shipped pack once in Russian and once in English and follows the references its
// economy rows hold. For each language a store is created, then currencies, bank items, bonuses,
// chests and daily rewards are walked in turn. Where a row can take several forms, the form is
// found by a cast that gives null for the others, and only the matching reference is checked. One
// log capture spans both rounds and must end without errors or warnings.
TEST(ShippedEconomy, RowsResolveEverythingTheyName) {
    // Created before the manager and the stores, so messages logged while loading count too.
    Platform::LogCapture log;
    auto manager = std::make_shared<ORV::Data::LocalStorageDataManager>(std::filesystem::path(CB_ASSETS_DIR) / "Storage");
    for (const char* language : {"ru", "en"}) {
        std::shared_ptr<ORV::Data::Storage> store = manager->CreateStorage(language, false);
        const auto& currencies = *store->MoneyTypes();
        // The enum values serve both as row ids and as the Code column, so a currency renumbered
        // in only one place fails here.
        for (MoneyId id : {MoneyId::Gems, MoneyId::Gold, MoneyId::Token}) {
            // ASSERT leaves the whole test, so a missing row is not dereferenced on the next line,
            // but the second language is then not checked either.
            ASSERT_NE(currencies.Find(static_cast<int>(id)), nullptr) << language;
            EXPECT_EQ(currencies.Find(static_cast<int>(id))->Code, static_cast<int>(id)) << language;
        }
        // Row 3 has to be the regenerating kind, and the skill that sets its cap has to exist.
        const auto* tokens = currencies.Find(3)->BehaviourAsRegenerating();
        ASSERT_NE(tokens, nullptr) << language;
        EXPECT_TRUE(tokens->CanRegenerate());
        ASSERT_NE(tokens->CapSkill(), nullptr) << language;

        for (const MobileBankItems& item : *store->MobileBankItems()) {
            ASSERT_NE(item.Bonus(), nullptr) << language << " item " << item.Id;
            // An item is priced in a game currency or through an outside shop; one of the two must
            // be there.
            EXPECT_TRUE(item.InternalPrice() != nullptr || item.PriceAsExternal() != nullptr) << item.Id;
            if (const auto* price = item.InternalPrice()) {
                EXPECT_NE(price->Data->MoneyType(), nullptr) << item.Id;
            }
            // The row is prepared for a platform before ExternalPrice() is read below. The call
            // works on a const row.
            item.InitializeByPlatform("android");
            if (item.PriceAsExternal() != nullptr) {
                EXPECT_FALSE(item.ExternalPrice()->IsEmpty) << item.Id;
            }
        }
        for (const Bonuses& bonus : *store->Bonuses()) {
            for (const auto& element : bonus.Elements) {
                const Bonus& data = *element->Data;
                // Without a record the casts below would all be null and their checks skipped, so
                // a bonus with no data would pass unnoticed.
                ASSERT_TRUE(data.Data.HasRecord()) << language << " bonus " << bonus.Id;
                if (const auto* money = data.DataAsMoney()) {
                    EXPECT_NE(money->MoneyType(), nullptr) << bonus.Id;
                }
                if (const auto* chest = data.DataAsLootbox()) {
                    EXPECT_NE(chest->LootboxId(), nullptr) << bonus.Id;
                }
                if (const auto* nested = data.DataAsBonus()) {
                    EXPECT_NE(nested->Bonus(), nullptr) << bonus.Id;
                }
                if (const auto* card = data.DataAsCard()) {
                    // A card reward may name a fixed card or just a rarity, so one resolved
                    // reference is enough.
                    EXPECT_TRUE(card->CardId() != nullptr || card->Rarity() != nullptr) << bonus.Id;
                }
            }
        }
        for (const Lootboxes& chest : *store->Lootboxes()) {
            // An empty list would let the loop below pass without checking a card.
            EXPECT_FALSE(chest.DropCards.empty()) << chest.Id;
            for (const auto& drop : chest.DropCards) {
                for (const auto& card : drop->SortedCards()) EXPECT_NE(card->Rarity(), nullptr) << chest.Id;
            }
        }
        ASSERT_NE(store->DailyRewards()->Find(1), nullptr);
        // The count is fixed at seven, so adding or removing a day in the pack means changing this
        // line.
        EXPECT_EQ(store->DailyRewards()->Find(1)->Rewards.size(), 7u);
        for (const auto& day : store->DailyRewards()->Find(1)->Rewards) {
            EXPECT_FALSE(day->RewardsIsNotForUse()) << language;
            if (const auto* money = day->RewardsAsMoney()) {
                EXPECT_NE(money->MoneyType(), nullptr);
            }
            if (const auto* chest = day->RewardsAsLootbox()) {
                EXPECT_NE(chest->LootboxId(), nullptr);
            }
            if (const auto* card = day->RewardsAsCard()) {
                // Unlike the bonus rows above, a daily card must name the card itself; a draw by
                // rarity is a separate form, checked next.
                EXPECT_NE(card->CardId(), nullptr);
            }
            if (const auto* random = day->RewardsAsRandomCard()) {
                EXPECT_NE(random->CardRarity(), nullptr);
            }
        }
        ASSERT_NE(store->MobileBank(), nullptr);
        EXPECT_FALSE(store->MobileBank()->BankDisabledForAll);
    }
    // Checked after both languages, so this covers loading as well as the lookups made above.
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace ServerData
