/*
 * Applies changes to the profile at once and remembers for each what was there before and what was
 * written. Each writer fills one entry and then makes its change; Undo walks the entries backwards
 * and restores those whose target still holds the written value, so that newer data from elsewhere
 * is not overwritten. For example, gold set from 500 to 400 goes back to 500, but if a push has
 * made it 450 in the meantime it stays 450.
 */
#include "app/profile/undo_record.h"

#include <algorithm>
#include <utility>

namespace ORV::Project {

// Entries go to the fixed array first and to the overflow once that is full. The entry counts from
// this call on, even if left blank, so the writers make their checks before calling it.
UndoRecord::Entry& UndoRecord::Next() {
    const std::size_t index = _count++;
    if (index < _inline.size()) return _inline[index];
    return _overflow.emplace_back();
}

void UndoRecord::Set(Data::UserInfo::ObservableInt& field, std::int32_t value) {
    Entry& entry = Next();
    entry.What = Kind::Observable;
    // Only the address is kept: the field has to outlive the record or its Undo.
    entry.Observable = &field;
    entry.Before = field.Value();
    entry.Value = value;
    field.SetValue(value);
}

void UndoRecord::Set(const std::shared_ptr<Data::CardInfo>& card, IntField field, std::int32_t value) {
    Entry& entry = Next();
    entry.What = Kind::Card;
    // Shared ownership keeps the card valid for Undo even if the profile drops it meanwhile.
    entry.Card = card;
    entry.Field = field;
    entry.Before = (*card).*field;
    entry.Value = value;
    (*card).*field = value;
}

void UndoRecord::SetDeckCard(Data::UserInfo& user, std::size_t deck, std::size_t position,
                             std::shared_ptr<Data::CardInfo> card) {
    // A position outside the decks changes nothing and adds no entry, so the record may stay
    // empty.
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

void UndoRecord::Set(std::shared_ptr<Data::MailInfo> letter, Platform::Reactive::ReactiveProperty<bool> Data::MailInfo::*flag,
                     bool value, Epoch epoch) {
    if (!letter) return;
    Entry& entry = Next();
    entry.What = Kind::LetterFlag;
    entry.Flag = flag;
    entry.Before = ((*letter).*flag).Value() ? 1 : 0;
    entry.Value = value ? 1 : 0;
    // The counter's present value is stored beside the counter itself, so that Undo can ask
    // whether the entry has gone stale. It is read before the move on the next line empties epoch;
    // without a counter it is 0.
    entry.EpochAt = epoch ? *epoch : 0;
    entry.EpochOf = std::move(epoch);
    ((*letter).*flag).SetValue(value);
    // Moved last, because the lines above still reach the flag through letter.
    entry.Letter = std::move(letter);
}

void UndoRecord::EraseQuest(Data::UserInfo& user, std::int32_t questId, Epoch epoch) {
    const Data::QuestInfo* held = user.Quests.Find(questId);
    if (held == nullptr) return;
    Entry& entry = Next();
    entry.What = Kind::Quest;
    entry.User = &user;
    // Copied before the erase, since held points into the collection. Erase returns the place the
    // quest had, which Undo uses to put it back there.
    entry.Quest = *held;
    entry.Position = *user.Quests.Erase(questId);
    entry.EpochAt = epoch ? *epoch : 0;
    entry.EpochOf = std::move(epoch);
}

void UndoRecord::EraseLetter(Data::UserInfo& user, const std::string& letterId, Epoch epoch) {
    auto& box = user.MailBox;
    const auto first = std::find_if(box.begin(), box.end(), [&](const auto& mail) { return mail && mail->LetterId == letterId; });
    if (first == box.end()) return;
    Entry& entry = Next();
    entry.What = Kind::Letters;
    entry.User = &user;
    entry.Position = static_cast<std::size_t>(first - box.begin());
    // Every letter with this id is kept, but only the first one's position. From a box of a, x, b,
    // x, erasing x stores position 1 and two letters; undone, the box reads a, x, x, b.
    for (const auto& mail : box)
        if (mail && mail->LetterId == letterId) entry.Letters.push_back(mail);
    std::erase_if(box, [&](const auto& mail) { return mail && mail->LetterId == letterId; });
    entry.EpochAt = epoch ? *epoch : 0;
    entry.EpochOf = std::move(epoch);
}

std::size_t UndoRecord::Undo() {
    std::size_t restored = 0;
    // Last written first, so that a field written twice ends at its first value.
    for (std::size_t i = _count; i-- > 0;) {
        Entry& entry = At(i);
        switch (entry.What) {
            case Kind::Observable:
                // Inside the switch, continue goes on to the next entry and skips the count, so
                // the result covers only what was really put back. With 500 set to 400 and then to
                // 200, the walk gives 400, then 500, and counts 2.
                if (entry.Observable->Value() != entry.Value) continue;
                entry.Observable->SetValue(entry.Before);
                break;
            case Kind::Card:
                if ((*entry.Card).*entry.Field != entry.Value) continue;
                (*entry.Card).*entry.Field = entry.Before;
                break;
            case Kind::DeckCard: {
                auto& decks = entry.User->Decks;
                // Checked again, as the decks may have become shorter since the change.
                if (entry.Deck >= decks.size() || entry.Position >= decks[entry.Deck].Cards.size()) continue;
                auto& slot = decks[entry.Deck].Cards[entry.Position];
                // Compares the card object, not its id: a slot that now holds another object is
                // left alone.
                if (slot != entry.Card) continue;
                slot = entry.CardBefore;
                break;
            }
            case Kind::LetterFlag: {
                auto& flag = (*entry.Letter).*entry.Flag;
                if (Stale(entry) || flag.Value() != (entry.Value != 0)) continue;
                flag.SetValue(entry.Before != 0);
                break;
            }
            case Kind::Quest:
                // A quest that is already back, for instance through a push, is not inserted a
                // second time.
                if (Stale(entry) || entry.User->Quests.Contains(entry.Quest.QuestId)) continue;
                entry.User->Quests.Insert(entry.Position, entry.Quest.QuestId, entry.Quest);
                break;
            case Kind::Letters: {
                auto& box = entry.User->MailBox;
                // The list is never empty here, as EraseLetter adds an entry only after finding a
                // match.
                const auto& id = entry.Letters.front()->LetterId;
                if (Stale(entry) || std::any_of(box.begin(), box.end(), [&](const auto& mail) { return mail && mail->LetterId == id; }))
                    continue;
                // The box may have shrunk: position 3 in a box of one letter becomes 1, its end.
                const auto at = box.begin() + static_cast<std::ptrdiff_t>(std::min(entry.Position, box.size()));
                box.insert(at, entry.Letters.begin(), entry.Letters.end());
                break;
            }
        }
        ++restored;
    }
    // Blanking the used entries releases the cards and letters they hold. With the count at 0, a
    // second Undo restores nothing and returns 0.
    for (std::size_t i = 0; i < _count && i < _inline.size(); ++i) _inline[i] = Entry{};
    _count = 0;
    _overflow.clear();
    return restored;
}

}  // namespace ORV::Project
