/*
 * Describes three content tables as C++ rows: each class pairs its members with a Fields() list of
 * names, content keys and member pointers, and the ContentRow base works from that list. A Bot
 * holds its decks, round rewards and possibilities as shared read-only child records, which have
 * no table of their own. A deck's cards lead on to the card table by reference. A new setting
 * needs both a member and a Fields() entry; without the entry it keeps its initial value.
 */
#pragma once
// The opponents the client plays itself: bots with their decks, chances and round rewards, the
// difficulty levels, and the weights of the bot's cell scoring.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/cards.h"

namespace ServerData {

class Bot final : public ORV::Data::ContentRow<Bot> {
public:
    // A child record: it has no Table constant and no Id field, so it is reached through the Bot
    // that holds it and not by a lookup of its own.
    class SummonInfo final : public ORV::Data::ContentRow<SummonInfo> {
    public:
        static constexpr std::string_view Name = "SummonInfo";
        std::int32_t StartSummons = 0;
        std::int32_t WinSummons = 0;
        std::int32_t DefeatSummons = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("StartSummons", "startSummons", &SummonInfo::StartSummons),
                              Int("WinSummons", "winSummons", &SummonInfo::WinSummons),
                              Int("DefeatSummons", "defeatSummons", &SummonInfo::DefeatSummons));
        }
    };
    class BotDeck final : public ORV::Data::ContentRow<BotDeck> {
    public:
        class BotCard final : public ORV::Data::ContentRow<BotCard> {
        public:
            static constexpr std::string_view Name = "BotCard";
            // The ServerData:: prefix is needed. The enclosing BotDeck has a data member that is
            // also called Cards, and inside these nested classes the bare name would clash with it
            // instead of meaning the card table's row.
            ORV::Data::IdRef<ServerData::Cards> _Card;
            std::int32_t LevelIndex = 0;
            // Resolves the reference with this row as context; "Card" is the same name that Ref
            // receives second in Fields(). Read the card through this accessor, as _Card is just
            // the reference.
            const ServerData::Cards* Card() const { return _Card.Get(*this, "Card"); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Ref("_Card", "Card", "card", &BotCard::_Card),
                                  Int("LevelIndex", "levelIndex", &BotCard::LevelIndex));
            }
        };
        static constexpr std::string_view Name = "BotDeck";
        // Designers' name of the deck.
        std::string TechName;
        std::vector<std::shared_ptr<const BotCard>> Cards;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Text("TechName", "techName", &BotDeck::TechName), Records("Cards", "cards", &BotDeck::Cards));
        }
    };
    class BotPosData final : public ORV::Data::ContentRow<BotPosData> {
    public:
// The list gives identifiers and numbers but no separate texts, so the name table used in Fields()
// follows the identifiers. Renaming best would also change the word that content has to use.
#define CB_CONSISTENCY(X) X(None, 0) X(best, 1) X(good, 2) X(normal, 3) X(bad, 4)
        CB_CONTENT_ENUM(ConsistencyEnumE, CB_CONSISTENCY);
#undef CB_CONSISTENCY
        static constexpr std::string_view Name = "BotPosData";
        ConsistencyEnumE Consistency = ConsistencyEnumE::None;
        float Weight = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Enum("Consistency", "consistency", &BotPosData::Consistency, ConsistencyEnumENames),
                              Real("Weight", "weight", &BotPosData::Weight));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Bots;
    // The row is called "Bot" while its table is TableId::Bots. The two are set separately, so
    // renaming one does not change the other.
    static constexpr std::string_view Name = "Bot";
    // Seat names, drawn at random by matchmaking.
    std::vector<std::string> Nicks;
    // Per round index.
    std::vector<std::shared_ptr<const SummonInfo>> RoundRewards;
    float EmojiPossibility = 0;
    float EmojiWaitingTime = 0;
    std::vector<std::shared_ptr<const BotDeck>> Decks;
    // A plain list: the type itself does not stop two entries from having the same Consistency,
    // each with its own Weight.
    std::vector<std::shared_ptr<const BotPosData>> Possibilities;
    float PRoundLoss = 0;
    float PRoundWin = 0;
    float SelectMostBuffedCellPossibility = 0;
    std::int32_t CastleLevel = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Id and Title are not declared in this class; they are members of the ContentRow base,
        // and they are filled because they are listed here.
        return MakeFields(Int("Id", "id", &Bot::Id),
                          Text("Title", "title", &Bot::Title),
                          Values("Nicks", "nicks", &Bot::Nicks),
                          Records("RoundRewards", "roundRewards", &Bot::RoundRewards),
                          Real("EmojiPossibility", "emojiPossibility", &Bot::EmojiPossibility),
                          Real("EmojiWaitingTime", "emojiWaitingTime", &Bot::EmojiWaitingTime),
                          Records("Decks", "decks", &Bot::Decks),
                          Records("Possibilities", "possibilities", &Bot::Possibilities),
                          Real("PRoundLoss", "pRoundLoss", &Bot::PRoundLoss),
                          Real("PRoundWin", "pRoundWin", &Bot::PRoundWin),
                          Real("SelectMostBuffedCellPossibility", "selectMostBuffedCellPossibility",
                               &Bot::SelectMostBuffedCellPossibility),
                          Int("CastleLevel", "castleLevel", &Bot::CastleLevel));
    }
};

// A row with a single setting of its own, Difficulty, which is a number apart from the row's Id:
// code must not use one for the other.
class BotLevels final : public ORV::Data::ContentRow<BotLevels> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::BotLevels;
    static constexpr std::string_view Name = "BotLevels";
    std::int32_t Difficulty = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &BotLevels::Id), Text("Title", "title", &BotLevels::Title),
                          Int("Difficulty", "difficulty", &BotLevels::Difficulty));
    }
};

// Weights the bot adds to a candidate cell's score.
class BotSettings final : public ORV::Data::ContentRow<BotSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::BotSettings;
    static constexpr std::string_view Name = "BotSettings";
    std::int32_t PCardValue = 0;
    std::int32_t PBuffValue = 0;
    std::int32_t PBuff2Value = 0;
    std::int32_t PRoundCommonValue = 0;
    std::int32_t PRoundMaxValue = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Title is left out of this list, unlike in Bot and BotLevels, so a title given in content
        // does not reach a BotSettings row.
        return MakeFields(Int("Id", "id", &BotSettings::Id), Int("PCardValue", "pCardValue", &BotSettings::PCardValue),
                          Int("PBuffValue", "pBuffValue", &BotSettings::PBuffValue),
                          Int("PBuff2Value", "pBuff2Value", &BotSettings::PBuff2Value),
                          Int("PRoundCommonValue", "pRoundCommonValue", &BotSettings::PRoundCommonValue),
                          Int("PRoundMaxValue", "pRoundMaxValue", &BotSettings::PRoundMaxValue));
    }
};

}  // namespace ServerData

// Pairs with the instance lines in bots.cpp. A table row added to this header needs a line in both
// places.
CB_CONTENT_ROW_EXTERN(ServerData::Bot);
CB_CONTENT_ROW_EXTERN(ServerData::BotLevels);
CB_CONTENT_ROW_EXTERN(ServerData::BotSettings);
