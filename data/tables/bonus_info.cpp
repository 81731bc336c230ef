/*
 * Builds one granted reward from a log entry: the content element is parsed first, then the
 * offered cards and the fortune mark, and last the count and id are copied out of a card or money
 * variant. Other variants leave those numbers at 0. Compensation is not read here but added
 * afterwards by the caller.
 */
#include "data/tables/bonus_info.h"

#include "core/amf/amf.h"
#include "data/content/content_source.h"

namespace ORV::Data {

BonusInfo::BonusInfo(ContentSource* storage, const Amf& entry) {
    auto proto = ServerData::Bonus::Create(storage, entry);
    TryParseCards(entry, storage);
    IsFortune = entry.Get("isFortune", false);
    if (const ServerData::Bonus::BonusCard* card = proto->DataAsCard()) {
        // The record is our own fresh one: nothing else sees it before the real count is set.
        const_cast<ServerData::Bonus::BonusCard*>(card)->SetRealCount(entry.Get("realCount", card->Count));
        _count = card->Count;
        _compensationCardCount = card->Count;
        _bonusId = card->_CardId.Id;
    } else if (const ServerData::Bonus::BonusMoney* money = proto->DataAsMoney()) {
        _compensationCardCount = entry.Get("compensationCardCount", std::int32_t{0});
        _count = money->Money;
        _bonusId = money->_MoneyType.Code;
    }
    BonusProto = std::move(proto);
}

void BonusInfo::TryParseCards(const Amf& entry, ContentSource* storage) {
    // Returning before the clear means an entry without "cards" leaves the list untouched, whereas
    // a "cards" value that is not an array empties it.
    if (!entry.IsArray() || !entry.ContainsKey("cards")) return;
    Cards.clear();
    const Amf cards = entry["cards"];
    if (!cards.IsArray()) return;
    const ContentTable<ServerData::Cards>* table = storage == nullptr ? nullptr : storage->Table<ServerData::Cards>();
    if (table == nullptr) return;
    for (const auto& [key, value] : cards.Content()) {
        // Ids without a row are skipped: 4, 9, 12 with no row for 9 gives two cards.
        if (const ServerData::Cards* card = table->Find(value.IntValue())) Cards.push_back(card);
    }
}

void BonusInfo::AddCompensation(std::shared_ptr<const BonusInfo> compensation) {
    // Created on the first add, so a present list is never empty.
    if (!_compensation) _compensation.emplace();
    _compensation->push_back(std::move(compensation));
}

std::string BonusInfo::ToString() const {
    std::string text = "BonusInfo";
    if (!Cards.empty()) {
        text += " (next: ";
        for (std::size_t i = 0; i < Cards.size(); ++i) {
            if (i > 0) text += ", ";
            text += Cards[i]->ToString();
        }
        text += ")";
    }
    if (IsFortune) text += " (fortune)";
    return text;
}

}  // namespace ORV::Data
