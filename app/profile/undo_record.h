#pragma once
// What one optimistic profile change wrote: each field with the value before and the value the
// change set. Undo puts a field back only while it still holds the value set, so a server push
// that came in meanwhile stays. Fields are written through the record, so that nothing is
// changed without being recorded. Main thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/profile/card_info.h"
#include "data/profile/mail_info.h"
#include "data/profile/quest_info.h"
#include "data/profile/user_info.h"

namespace ORV::Project {

class UndoRecord {
public:
    using IntField = std::int32_t Data::CardInfo::*;

    void Set(Data::UserInfo::ObservableInt& field, std::int32_t value);
    void Set(const std::shared_ptr<Data::CardInfo>& card, IntField field, std::int32_t value);
    // The card at position of Decks[deck]; out of range does nothing.
    void SetDeckCard(Data::UserInfo& user, std::size_t deck, std::size_t position, std::shared_ptr<Data::CardInfo> card);

    // Collections the server refills whole, and a letter's flags, cannot tell a push that wrote the
    // same value from none: for them the controller counts the pushes (epoch), and an entry goes
    // back only while no push came since it was written.
    using Epoch = std::shared_ptr<const std::uint64_t>;
    void Set(std::shared_ptr<Data::MailInfo> letter, Platform::Reactive::ReactiveProperty<bool> Data::MailInfo::*flag,
             bool value, Epoch epoch);
    // Removes the quest; nothing for an id the profile lacks.
    void EraseQuest(Data::UserInfo& user, std::int32_t questId, Epoch epoch);
    // Removes every letter of the id from UserInfo.MailBox; back at the first one's place.
    void EraseLetter(Data::UserInfo& user, const std::string& letterId, Epoch epoch);

    // Returns how many fields went back.
    std::size_t Undo();
    bool Empty() const { return _count == 0; }
    std::size_t Size() const { return _count; }

private:
    enum class Kind : std::uint8_t { Observable, Card, DeckCard, LetterFlag, Quest, Letters };
    struct Entry {
        Kind What = Kind::Observable;
        Data::UserInfo::ObservableInt* Observable = nullptr;
        std::shared_ptr<Data::CardInfo> Card;
        IntField Field = nullptr;
        Data::UserInfo* User = nullptr;
        std::size_t Deck = 0;
        std::size_t Position = 0;
        std::shared_ptr<Data::CardInfo> CardBefore;
        std::int32_t Before = 0;
        std::int32_t Value = 0;
        std::shared_ptr<Data::MailInfo> Letter;
        Platform::Reactive::ReactiveProperty<bool> Data::MailInfo::*Flag = nullptr;
        Data::QuestInfo Quest;
        std::vector<std::shared_ptr<Data::MailInfo>> Letters;
        Epoch EpochOf;
        std::uint64_t EpochAt = 0;
    };
    static bool Stale(const Entry& entry) { return entry.EpochOf && *entry.EpochOf != entry.EpochAt; }
    Entry& Next();
    Entry& At(std::size_t index) { return index < _inline.size() ? _inline[index] : _overflow[index - _inline.size()]; }

    // An upgrade writes gold, count and level of one card: no allocation for the common case.
    std::array<Entry, 6> _inline;
    std::vector<Entry> _overflow;
    std::size_t _count = 0;
};

}  // namespace ORV::Project
