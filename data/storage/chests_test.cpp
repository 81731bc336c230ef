// Chests and daily rewards through a real store: the sorted card drops, replacements by league,
// the chest pictures and the per-league amounts of the daily bonus.

#include "data/tables/lootboxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/testing/fake_player_state.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "ui/binding/reference_view.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Modules::UI::ImageRole;

Amf Drop(const char* rarity, int count) { return Obj({{"rarity", rarity}, {"count", count}, {"chance", 1.0}}); }

class ChestsTest : public testing::Test {
protected:
    ORV::Data::Storage Content;
    Platform::LogCapture Log;
    Testing::FakePlayerState Player;

    void SetUp() override {
        Content.AddFileBinary("cardRarity", Encode(Rows({Obj({{"id", 1}, {"rarity", "common"}, {"sortOrder", 1}}),
                                                          Obj({{"id", 2}, {"rarity", "Rare"}, {"sortOrder", 2}}),
                                                          Obj({{"id", 3}, {"rarity", "rare2"}, {"sortOrder", 2}}),
                                                          Obj({{"id", 4}, {"rarity", "Legend"}, {"sortOrder", 0}})})));
        Content.AddFileBinary("leagues", Encode(Rows({Obj({{"id", 11}, {"ord", 1}, {"rating", 100}}),
                                                      Obj({{"id", 12}, {"ord", 2}, {"rating", 200}}),
                                                      Obj({{"id", 13}, {"ord", 3}, {"rating", 300}}),
                                                      Obj({{"id", 14}, {"ord", 4}, {"rating", 400}})})));
    }
    const Lootboxes& AddChest(Amf row) {
        Content.AddFileBinary("lootboxes", Encode(Rows({row})));
        return *Content.Lootboxes()->Find(row.Get("id", 0));
    }
    const Leagues* League(int id) { return Content.Leagues()->Find(id); }
};

TEST_F(ChestsTest, CardDropsSortStablyByRarityWithUnknownRaritiesLast) {
    const Lootboxes& chest = AddChest(Obj(
        {{"id", 1}, {"rarity", "Rare"},
         {"dropCards", List({Obj({{"leagueId", 13},
                                  {"cards", List({Drop("Rare", 1), Drop("nope", 2), Drop("common", 3), Drop("rare2", 4),
                                                  Drop("Legend", 5), Drop("Rare", 6)})},
                                  {"money", List({Obj({{"money", 40}, {"moneyType", 2}})})}})})}}));
    EXPECT_EQ(chest.Rarity, Rarity::Rare);
    ASSERT_EQ(chest.DropCards.size(), 1u);
    const auto& drop = *chest.DropCards[0];
    EXPECT_EQ(drop.LeagueId(), League(13));
    EXPECT_EQ(drop.Money[0]->Data->Money, 40);
    std::vector<int> counts;
    for (const auto& card : drop.SortedCards()) counts.push_back(card->Count);
    EXPECT_EQ(counts, (std::vector<int>{5, 3, 1, 4, 6, 2}));
    EXPECT_EQ(&drop.SortedCards(), &drop.SortedCards());
    EXPECT_EQ(AddChest(Obj({{"id", 2}, {"rarity", "common"}})).Rarity, Rarity::None);
}

TEST_F(ChestsTest, ReplacementsFollowTheLeagueOfTheMaximumRating) {
    const Lootboxes& chest = AddChest(Obj({{"id", 1}, {"numberReplacements", Obj({{"13", 2}, {"x", 9}, {"99", 4}})}}));
    const Lootboxes& none = AddChest(Obj({{"id", 2}}));
    struct Case {
        const Lootboxes* Chest;
        int MaxLeague, CurrentLeague, Count;
    } cases[] = {{&chest, 13, 11, 2}, {&chest, 14, 13, 0}, {&none, 13, 13, 0}, {&chest, 0, 13, 0}};
    for (const Case& c : cases) {
        Player.Max = c.MaxLeague == 0 ? nullptr : League(c.MaxLeague);
        Player.Current = League(c.CurrentLeague);
        EXPECT_EQ(c.Chest->GetReplacementsCount(Player), c.Count) << c.Chest->Id << " " << c.MaxLeague;
    }
    const auto pairs = chest.NumberReplacements();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].first, League(13));
    EXPECT_EQ(pairs[1].first, nullptr);  // a key that is no number
    EXPECT_EQ(pairs[2].second, 4);
}

TEST_F(ChestsTest, FillViewSetsShadowBodyAndTheLidOfTheState) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    auto& root = Platform::Engine::GameObject::Create("Chest");
    auto& view = root.AddComponent<Modules::UI::ReferenceView>();
    auto image = [&](ImageRole role) -> Platform::UI::Image& {
        auto& added = Platform::Engine::GameObject::Create("image", &view.GetTransform()).AddComponent<Platform::UI::Image>();
        view.Images.push_back({.Role = role, .Image = &added});
        return added;
    };
    auto& shadow = image(ImageRole::ChestShadow);
    auto& body = image(ImageRole::ChestBase);
    auto& cover = image(ImageRole::ChestCover);
    const std::vector<std::string> paths = {"Chest/shadow", "Chest/base", "Chest/open", "Chest/closed"};
    for (const std::string& path : paths) {
        auto sprite = std::make_shared<Platform::UI::Sprite>();
        sprite->Name = path;
        Platform::Engine::Resources::Default().Add(path, sprite);
    }
    const Lootboxes& chest = AddChest(Obj({{"id", 1}, {"iconPathShadow", "Chest/shadow"}, {"iconPathBase", "Chest/base"},
                                           {"iconPathCoverOpened", "Chest/open"}, {"iconPathCoverClosed", "Chest/closed"}}));
    chest.FillView(view, false);
    EXPECT_EQ(shadow.Sprite()->Name, "Chest/shadow");
    EXPECT_EQ(body.Sprite()->Name, "Chest/base");
    EXPECT_EQ(cover.Sprite()->Name, "Chest/closed");
    chest.FillView(view, true);
    EXPECT_EQ(cover.Sprite()->Name, "Chest/open");
    for (const std::string& path : paths) Platform::Engine::Resources::Default().Unload(path);
}

TEST_F(ChestsTest, DailyRewardsReadDaysInOrderWithPerLeagueAmounts) {
    Amf counts = List({Obj({{"min", 1}, {"max", 3}, {"value", 10}}), Obj({{"min", 3}, {"max", 9}, {"value", 20}}),
                       Obj({{"min", 4}, {"max", 4}, {"value", 30}})});
    Content.AddFileBinary(
        "dailyRewards",
        Encode(Rows({Obj({{"id", 1},
                          {"rewards", List({Obj({{"choice", "money"}, {"moneyType", 2}, {"counts", counts}}),
                                            Obj({{"choice", "lootbox"}, {"lootboxId", 1}}),
                                            Obj({{"choice", "randomCard"}, {"cardRarity", "Rare"}, {"counts", List({})}}),
                                            Obj({{"choice", "mystery"}}), Obj({{"value", 3}})})}}),
                     Obj({{"id", 2}})})));
    const DailyRewards& row = *Content.DailyRewards()->Find(1);
    ASSERT_EQ(row.Rewards.size(), 5u);
    EXPECT_TRUE(row.Rewards[0]->RewardsIsMoney());
    EXPECT_TRUE(row.Rewards[1]->RewardsIsLootbox());
    EXPECT_TRUE(row.Rewards[2]->RewardsIsRandomCard());
    EXPECT_TRUE(row.Rewards[3]->RewardsIsNotForUse());  // unknown and missing tags test as not for use
    EXPECT_EQ(row.Rewards[3]->RewardsAsNotForUse(), nullptr);
    EXPECT_TRUE(row.Rewards[4]->RewardsIsNotForUse());
    EXPECT_TRUE(Content.DailyRewards()->Find(2)->Rewards.empty());

    using Item = DailyRewards::RewardsChoiceItem;
    const auto& money = row.Rewards[0]->RewardsAsMoney()->Counts;
    struct Case {
        int League;
        std::optional<int> Amount;
    } cases[] = {{11, 10}, {12, 10}, {13, 10}, {14, 30}, {0, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(Item::CountFor(money, c.League == 0 ? nullptr : League(c.League)), c.Amount) << c.League;
    }
    // "max" 9 names no league, so the second range holds nothing: league 4 takes the third.
    EXPECT_EQ(money[1]->Max(), nullptr);
    EXPECT_EQ(Item::CountFor(row.Rewards[2]->RewardsAsRandomCard()->Counts, League(12)), std::nullopt);
    ASSERT_NE(row.Rewards[2]->RewardsAsRandomCard()->CardRarity(), nullptr);
}

}  // namespace
}  // namespace ServerData
