/*
 * Describes one offer as a content row and presents it through IBankItem. Price, Type and
 * VisualType are tagged unions: the tag tells the kind, and the record holds that kind's values.
 * Fields ties the members to their content keys. The store rate is the one member filled outside
 * that list: InitializeByPlatform has to run before ExternalPrice can return a rate, and it works
 * on a const row, which is why that member is mutable.
 */
#pragma once
// An offer: a time-limited deal of the home screen and the bank (discounted packs, chests, daily
// bank deals, offers paid with rewarded videos). The player's offer state points to it; the
// purchase flow treats it as any other bank item.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/ad_price.h"
#include "data/tables/bank_item.h"
#include "data/tables/bonuses.h"
#include "data/tables/external_stores.h"
#include "data/tables/money.h"
#include "data/tables/restriction_type.h"

namespace ServerData {

class Offers final : public ORV::Data::ContentRow<Offers>, public IBankItem {
public:
    using StructValue = OffersStructValue;
    // Record of the limited kind, the first alternative of TypeUnion.
    class StructLimited final : public ORV::Data::ContentRow<StructLimited> {
    public:
        static constexpr std::string_view Name = "StructLimited";
        std::int32_t Value = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &StructLimited::Value));
        }
    };
    // Stands for the cooldown and bankDaily kinds, which have no values of their own. It appears
    // twice in TypeUnion so that every tag has a record class at its position.
    class StructEmpty final : public ORV::Data::ContentRow<StructEmpty> {
    public:
        static constexpr std::string_view Name = "StructEmpty";
        static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
    };
    // Record of the ad kind of Type. Its bonus reference is separate from the offer's own
    // _BonusId, and Bonus() returns the offer's.
    class StructVideo final : public ORV::Data::ContentRow<StructVideo> {
    public:
        static constexpr std::string_view Name = "StructVideo";
        ORV::Data::IdRef<Bonuses> _BonusId;
        // Seconds between two views.
        std::int32_t AdCooldown = 0;
        // The reward of one video view.
        const Bonuses* BonusId() const { return _BonusId.Get(*this, "BonusId"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_BonusId", "BonusId", "bonusId", &StructVideo::_BonusId),
                              Int("AdCooldown", "adCooldown", &StructVideo::AdCooldown));
        }
    };
    // A class apart from StructEmpty, though just as empty. All four visual kinds use it, and
    // VisualTypeRecord relies on that.
    class StructVisualEmpty final : public ORV::Data::ContentRow<StructVisualEmpty> {
    public:
        static constexpr std::string_view Name = "StructVisualEmpty";
        static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
    };

// The numbers follow the order of the alternatives in PriceUnion and of the choice names in
// Fields. A new kind belongs at the same position in all three.
#define CB_OFFER_PRICE(X) X(InGame, 0) X(External, 1) X(Ad, 2)
    CB_CONTENT_ENUM(PriceE, CB_OFFER_PRICE);
#undef CB_OFFER_PRICE
// Four tags share three record classes: 1 and 3 both stand at a StructEmpty in TypeUnion.
#define CB_OFFER_TYPE(X) X(Limited, 0) X(Cooldown, 1) X(Ad, 2) X(BankDaily, 3)
    CB_CONTENT_ENUM(StructTypeE, CB_OFFER_TYPE);
#undef CB_OFFER_TYPE
// The tag is all the information this union carries, since the record of every kind is empty.
#define CB_OFFER_VISUAL_TYPE(X) X(Cards, 0) X(Lootbox, 1) X(Mixed, 2) X(Video, 3)
    CB_CONTENT_ENUM(StructVisualTypeE, CB_OFFER_VISUAL_TYPE);
#undef CB_OFFER_VISUAL_TYPE

    using PriceUnion = ORV::Data::ContentUnion<PriceE, ServerData::Money, ExternalStores, StructValue>;
    using TypeUnion = ORV::Data::ContentUnion<StructTypeE, StructLimited, StructEmpty, StructVideo, StructEmpty>;
    using VisualTypeUnion = ORV::Data::ContentUnion<StructVisualTypeE, StructVisualEmpty, StructVisualEmpty,
                                                    StructVisualEmpty, StructVisualEmpty>;

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Offers;
    static constexpr std::string_view Name = "Offers";
    std::string Description;
    // The offer slot, 1 to 4.
    std::int32_t GroupId = 0;
    std::string Icon;
    // The header picture of the offer popups; empty keeps the popup's own.
    std::string Widget;
    std::int32_t Discount = 0;
    // Null until a nested record is read into it; the record is shared and read-only.
    std::shared_ptr<const Restrictions> Conditions;
    std::int32_t Weight = 0;
    // Holds one record at a time. InternalPrice and AdPrice read it directly, while ExternalPrice
    // returns the rate chosen from it earlier.
    PriceUnion Price;
    // Only the reference is stored; BonusId() resolves it when called.
    ORV::Data::IdRef<Bonuses> _BonusId;
    ORV::Data::IdRef<Bonuses> _BonusIdNoBuy;
    TypeUnion Type;
    std::int32_t Duration = 0;
    // Seconds of rest after a video offer was watched as often as its price asks.
    std::int32_t Cooldown = 0;
    bool GiveAlways = false;
    bool NoGive = false;
    VisualTypeUnion VisualType;

    const Bonuses* BonusId() const { return _BonusId.Get(*this, "BonusId"); }
    const Bonuses* BonusIdNoBuy() const { return _BonusIdNoBuy.Get(*this, "BonusIdNoBuy"); }

    PriceE PriceType() const { return Price.TagType(); }
    const std::string& PriceChoice() const { return Price.Choice(); }
    // The doubled names come from joining the enum's name with "Type": StructTypeType is the tag
    // of Type, StructVisualTypeType the tag of VisualType.
    StructTypeE StructTypeType() const { return Type.TagType(); }
    const std::string& StructTypeChoice() const { return Type.Choice(); }
    StructVisualTypeE StructVisualTypeType() const { return VisualType.TagType(); }
    const std::string& StructVisualTypeChoice() const { return VisualType.Choice(); }

    // IBankItem.
    std::int32_t ItemId() const override { return Id; }
    std::string ItemTitle() const override { return Title; }
    // At most one of InternalPrice and AdPrice yields a record, because the union holds a single
    // record and their classes differ.
    const ServerData::Money* InternalPrice() const override { return PriceAsInGame(); }
    // Null until InitializeByPlatform has stored a rate. The caller gets shared ownership, so a
    // rate in use outlives its replacement.
    std::shared_ptr<const ExternalStores::ExternalStore> ExternalPrice() const override { return _externalPrice; }
    const StructValue* AdPrice() const override { return PriceAsAd(); }
    const Bonuses* Bonus() const override { return BonusId(); }
    // These four let a holder of an IBankItem find out its kind without a cast.
    bool IsMobileBankItem() const override { return false; }
    const MobileBankItems* AsMobileBankItem() const override { return nullptr; }
    bool IsOffer() const override { return true; }
    // A borrowed pointer to this row, valid only as long as the row lives.
    const Offers* AsOffer() const override { return this; }
    // A store price takes the platform's rate, or a placeholder when it has none.
    void InitializeByPlatform(std::string_view platform) const override;
    // Gives the same screen for every offer, whatever its VisualType.
    Modules::UI::ScreenType GetLootboxScreenType() const override;

    // Is compares the tag; As answers for the record's class, so the kinds that share a keyless
    // record answer for each other (only Is tells them apart).
    bool PriceIsInGame() const { return Price.Is(PriceE::InGame); }
    bool PriceIsExternal() const { return Price.Is(PriceE::External); }
    bool PriceIsAd() const { return Price.Is(PriceE::Ad); }
    // The tag is a template argument, so the return type follows from the order of the
    // alternatives in PriceUnion.
    const ServerData::Money* PriceAsInGame() const { return Price.As<PriceE::InGame>(); }
    const ExternalStores* PriceAsExternal() const { return Price.As<PriceE::External>(); }
    const StructValue* PriceAsAd() const { return Price.As<PriceE::Ad>(); }
    bool TypeIsLimited() const { return Type.Is(StructTypeE::Limited); }
    bool TypeIsCooldown() const { return Type.Is(StructTypeE::Cooldown); }
    bool TypeIsAd() const { return Type.Is(StructTypeE::Ad); }
    bool TypeIsBankDaily() const { return Type.Is(StructTypeE::BankDaily); }
    const StructLimited* TypeAsLimited() const { return Type.As<StructTypeE::Limited>(); }
    // StructEmpty stands at two positions of the union, so the record is tested by its run-time
    // class. The result is null for a limited or ad record and when there is no record.
    const StructEmpty* TypeAsCooldown() const { return dynamic_cast<const StructEmpty*>(Type.Record()); }
    const StructVideo* TypeAsAd() const { return Type.As<StructTypeE::Ad>(); }
    // Non-null for a cooldown offer as well; test TypeIsBankDaily before relying on it.
    const StructEmpty* TypeAsBankDaily() const { return TypeAsCooldown(); }
    bool VisualTypeIsCards() const { return VisualType.Is(StructVisualTypeE::Cards); }
    bool VisualTypeIsLootbox() const { return VisualType.Is(StructVisualTypeE::Lootbox); }
    bool VisualTypeIsMixed() const { return VisualType.Is(StructVisualTypeE::Mixed); }
    bool VisualTypeIsVideo() const { return VisualType.Is(StructVisualTypeE::Video); }
    // These four return the same pointer whatever the tag, so a non-null result says nothing about
    // the visual kind.
    const StructVisualEmpty* VisualTypeAsCards() const { return VisualTypeRecord(); }
    const StructVisualEmpty* VisualTypeAsLootbox() const { return VisualTypeRecord(); }
    const StructVisualEmpty* VisualTypeAsMixed() const { return VisualTypeRecord(); }
    const StructVisualEmpty* VisualTypeAsVideo() const { return VisualTypeRecord(); }

    // "[Id, Title]".
    std::string ToString() const;

    // A plain entry gives the member's name, its content key and the member pointer. References
    // also name their getter, and unions list their choice names in tag order. _externalPrice is
    // left out because it is not content.
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Id and Title are inherited, so they are listed here though the class does not declare
        // them.
        return MakeFields(Int("Id", "id", &Offers::Id),
                          Text("Title", "title", &Offers::Title),
                          Text("Description", "description", &Offers::Description),
                          Int("GroupId", "groupId", &Offers::GroupId),
                          Text("Icon", "icon", &Offers::Icon),
                          Text("Widget", "widget", &Offers::Widget),
                          Int("Discount", "discount", &Offers::Discount),
                          Nested("Conditions", "conditions", &Offers::Conditions),
                          Int("Weight", "weight", &Offers::Weight),
                          Union("Price", "price", &Offers::Price, {"inGame", "external", "ad"}),
                          Ref("_BonusId", "BonusId", "bonusId", &Offers::_BonusId),
                          Ref("_BonusIdNoBuy", "BonusIdNoBuy", "bonusIdNoBuy", &Offers::_BonusIdNoBuy),
                          Union("Type", "type", &Offers::Type, {"limited", "cooldown", "ad", "bankDaily"}),
                          Int("Duration", "duration", &Offers::Duration),
                          Int("Cooldown", "cooldown", &Offers::Cooldown),
                          Flag("GiveAlways", "giveAlways", &Offers::GiveAlways),
                          Flag("NoGive", "noGive", &Offers::NoGive),
                          Union("VisualType", "visualType", &Offers::VisualType, {"cards", "lootbox", "mixed", "video"}));
    }

private:
    // The cast is unchecked and holds only while StructVisualEmpty is the sole class in
    // VisualTypeUnion. If a kind gets a record of its own, this needs a run-time check like the
    // one in TypeAsCooldown.
    const StructVisualEmpty* VisualTypeRecord() const {
        return static_cast<const StructVisualEmpty*>(VisualType.Record());
    }

    // The rate of the running platform: run-time state beside the content, kept across updates.
    mutable std::shared_ptr<const ExternalStores::ExternalStore> _externalPrice;
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Offers);
