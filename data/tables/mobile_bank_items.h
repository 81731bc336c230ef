#pragma once
// A shop item of the bank ("mobileBankItems"): gem and gold packs and chests, priced in a game
// currency or by a store product. Also the hand-written rules of the chest shop: which items are
// chests for the player and in which order, whether the chest announcement may show, and the
// per-behaviour hint flags kept in the player's key-value store.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/bank_item.h"
#include "data/tables/bonuses.h"
#include "data/tables/external_stores.h"
#include "data/tables/money.h"
#include "data/tables/player_state.h"
#include "data/tables/restriction_type.h"

namespace ServerData {

class Lootboxes;

class MobileBankItems final : public ORV::Data::ContentRow<MobileBankItems>, public IBankItem {
public:
#define CB_BANK_ITEM_PRICE(X) X(InGame, 0) X(External, 1)
    CB_CONTENT_ENUM(PriceE, CB_BANK_ITEM_PRICE);
#undef CB_BANK_ITEM_PRICE
#define CB_BANK_ITEM_BEHAVIOUR(X) X(replace, 0) X(fortune, 1) X(choice, 2) X(None, 2147483647)
    CB_CONTENT_ENUM(BehaviourE, CB_BANK_ITEM_BEHAVIOUR);
#undef CB_BANK_ITEM_BEHAVIOUR
    enum class FlagInterfaceFlags : std::int32_t { None = 0, BestPrice = 1, Profitable = 2 };

    static constexpr std::string_view LOOTBOX_ANNOUNCE_VIEWED_LEVEL = "LootboxAnnounceViewedLevel";
    static constexpr std::string_view HINT_VIEWED = "HintViewed-{0}";

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::MobileBankItems;
    static constexpr std::string_view Name = "MobileBankItems";
    // Display order, smaller first.
    std::int32_t Order = 0;
    std::string Image;
    std::string ImageForConfirmPopup;
    ORV::Data::ContentUnion<PriceE, ServerData::Money, ExternalStores> Price;
    ORV::Data::IdRef<Bonuses> _BonusBuy;
    ORV::Data::IdRef<Bonuses> _BonusFirstBuy;
    // Who may see the item.
    std::shared_ptr<const Restrictions> Conditions;
    // The bits of FlagInterfaceFlags.
    std::int32_t FlagInterface = 0;
    // The special chest mechanics the item sells; None for a plain item.
    BehaviourE Behaviour = BehaviourE::None;

    const Bonuses* BonusBuy() const { return _BonusBuy.Get(*this, "BonusBuy"); }
    const Bonuses* BonusFirstBuy() const { return _BonusFirstBuy.Get(*this, "BonusFirstBuy"); }

    PriceE PriceType() const { return Price.TagType(); }
    const std::string& PriceChoice() const { return Price.Choice(); }
    bool PriceIsInGame() const { return Price.Is(PriceE::InGame); }
    bool PriceIsExternal() const { return Price.Is(PriceE::External); }
    const ServerData::Money* PriceAsInGame() const { return Price.As<PriceE::InGame>(); }
    const ExternalStores* PriceAsExternal() const { return Price.As<PriceE::External>(); }
    bool FlagInterfaceBestPrice() const { return (FlagInterface & 1) != 0; }
    bool FlagInterfaceProfitable() const { return (FlagInterface & 2) != 0; }

    // IBankItem.
    std::int32_t ItemId() const override { return Id; }
    std::string ItemTitle() const override { return Title; }
    const ServerData::Money* InternalPrice() const override { return PriceAsInGame(); }
    std::shared_ptr<const ExternalStores::ExternalStore> ExternalPrice() const override { return _externalPrice; }
    // A shop item is never paid with videos.
    const OffersStructValue* AdPrice() const override { return nullptr; }
    const Bonuses* Bonus() const override { return BonusBuy(); }
    bool IsMobileBankItem() const override { return true; }
    const MobileBankItems* AsMobileBankItem() const override { return this; }
    bool IsOffer() const override { return false; }
    const Offers* AsOffer() const override { return nullptr; }
    // A store price takes the platform's rate, or a placeholder when it has none.
    void InitializeByPlatform(std::string_view platform) const override;
    // The purchase popup of the item's chest mechanics; the plain chest popup otherwise.
    Modules::UI::ScreenType GetLootboxScreenType() const override;

    // The chest of the first reward element of BonusBuy, when that element is a chest.
    const Lootboxes* GetLootbox() const;
    // The min of the first league condition of Conditions; 0 without one.
    std::int32_t GetOpeningLevel() const;
    // Whether the chest announcement may show: the stored viewed level is below the opening level.
    bool CanShow(const IPlayerState& userInfo) const;
    // Stores the current league's number as the viewed level unless a higher one is stored.
    void SetShowed(IPlayerState& userInfo) const;
    bool WasHintViewed(const IPlayerState& userInfo) const;
    void SetHintViewed(IPlayerState& userInfo) const;
    // "HintViewed-" and the member name of Behaviour.
    std::string HintKey() const;

    // The items that are chests (a chest element in BonusBuy), visible to the player and, unless
    // `all`, with special mechanics, in MobileItemsComparison order. An item whose conditions the
    // client cannot evaluate is left out (and reported once).
    static std::vector<const MobileBankItems*> GetChestItemsAllowed(ORV::Data::ContentSource& storage,
                                                                    const IPlayerState& userInfo, bool all);
    // A total order: Order; a plain item before one with mechanics; a game-currency price
    // before any other; the smaller amount; then Id.
    static std::int32_t MobileItemsComparison(const MobileBankItems& a, const MobileBankItems& b);

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &MobileBankItems::Id),
                          Int("Order", "order", &MobileBankItems::Order),
                          Text("Title", "title", &MobileBankItems::Title),
                          Text("Image", "image", &MobileBankItems::Image),
                          Text("ImageForConfirmPopup", "imageForConfirmPopup", &MobileBankItems::ImageForConfirmPopup),
                          Union("Price", "price", &MobileBankItems::Price, {"inGame", "external"}),
                          Ref("_BonusBuy", "BonusBuy", "bonusBuy", &MobileBankItems::_BonusBuy),
                          Ref("_BonusFirstBuy", "BonusFirstBuy", "bonusFirstBuy", &MobileBankItems::_BonusFirstBuy),
                          Nested("Conditions", "conditions", &MobileBankItems::Conditions),
                          Int("FlagInterface", "flagInterface", &MobileBankItems::FlagInterface),
                          Enum("Behaviour", "behaviour", &MobileBankItems::Behaviour, BehaviourENames, BehaviourE::None));
    }

private:
    bool HasChestElement() const;

    // Run-time state beside the content: the rate of the running platform, and whether a
    // condition the client cannot evaluate was reported.
    mutable std::shared_ptr<const ExternalStores::ExternalStore> _externalPrice;
    mutable bool _reportedUnevaluated = false;
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::MobileBankItems);
