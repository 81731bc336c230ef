#include "app/profile/undo_record.h"

#include <utility>

namespace ORV::Project {

UndoRecord::Entry& UndoRecord::Next() {
    const std::size_t index = _count++;
    if (index < _inline.size()) return _inline[index];
    return _overflow.emplace_back();
}

void UndoRecord::Set(Data::UserInfo::ObservableInt& field, std::int32_t value) {
    Entry& entry = Next();
    entry.What = Kind::Observable;
    entry.Observable = &field;
    entry.Before = field.Value();
    entry.Value = value;
    field.SetValue(value);
}

void UndoRecord::Set(const std::shared_ptr<Data::CardInfo>& card, IntField field, std::int32_t value) {
    Entry& entry = Next();
    entry.What = Kind::Card;
    entry.Card = card;
    entry.Field = field;
    entry.Before = (*card).*field;
    entry.Value = value;
    (*card).*field = value;
}

void UndoRecord::SetDeckCard(Data::UserInfo& user, std::size_t deck, std::size_t position,
                             std::shared_ptr<Data::CardInfo> card) {
    if (deck >= user.Decks.size() || position >= user.Decks[deck].Cards.size()) return;
    Entry& entry = Next();
    entry.What = Kind::DeckCard;
    entry.User = &user;
    entry.Deck = deck;
    entry.Position = position;
    entry.CardBefore = user.Decks[deck].Cards[position];
    entry.Card = card;
    user.Decks[deck].Cards[position] = std::move(card);
}

std::size_t UndoRecord::Undo() {
    std::size_t restored = 0;
    // Last written first, so that a field written twice ends at its first value.
    for (std::size_t i = _count; i-- > 0;) {
        Entry& entry = At(i);
        switch (entry.What) {
            case Kind::Observable:
                if (entry.Observable->Value() != entry.Value) continue;
                entry.Observable->SetValue(entry.Before);
                break;
            case Kind::Card:
                if ((*entry.Card).*entry.Field != entry.Value) continue;
                (*entry.Card).*entry.Field = entry.Before;
                break;
            case Kind::DeckCard: {
                auto& decks = entry.User->Decks;
                if (entry.Deck >= decks.size() || entry.Position >= decks[entry.Deck].Cards.size()) continue;
                auto& slot = decks[entry.Deck].Cards[entry.Position];
                if (slot != entry.Card) continue;
                slot = entry.CardBefore;
                break;
            }
        }
        ++restored;
    }
    _count = 0;
    _overflow.clear();
    return restored;
}

}  // namespace ORV::Project
