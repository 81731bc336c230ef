#pragma once
// A small content store for the profile's tests, benchmark and fuzz target: cards 1..cardCount
// (odd ids common with start level 1, even ids legend with start level 3), skills with base
// values, a deck size of 4, a castle ladder, quests 1..40, letters 1..5 and bank items 1..4.

#include <string>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"

namespace ORV::Data::Testing {

inline Amf IdRows(int count, const char* title) {
    Amf file;
    file.SetAmfType(Amf::AmfType::Array);
    for (int id = 1; id <= count; ++id) file["r" + std::to_string(id)] = Obj({{"id", id}, {"title", title}});
    return file;
}

inline void FillProfileTestStore(Storage& store, int cardCount = 8) {
    store.AddFileBinary("cardRarity", Rows({Obj({{"id", 1}, {"rarity", "common"}, {"startLevel", 1}}),
                                            Obj({{"id", 2}, {"rarity", "Legend"}, {"startLevel", 3}})}));
    Amf cards;
    cards.SetAmfType(Amf::AmfType::Array);
    for (int id = 1; id <= cardCount; ++id)
        cards["r" + std::to_string(id)] = Obj({{"id", id}, {"rarity", id % 2 != 0 ? "common" : "Legend"}});
    store.AddFileBinary("cards", cards);
    store.AddFileBinary("skills", Rows({Obj({{"id", 1}, {"code", "LEAGUE_RATING"}}),
                                        Obj({{"id", 2}, {"code", "LEAGUE_RATING_MAX"}}),
                                        Obj({{"id", 3}, {"code", "BATLLE_PASS_PREMIUM"}})}));
    store.AddFileBinary("baseSkills", Obj({{"id", 1}, {"skills", Obj({{"LEAGUE_RATING", 100}, {"UNKNOWN", 5}})}}));
    store.AddFileBinary("gameSettings", Obj({{"id", 1}, {"deckSize", 4}}));
    store.AddFileBinary("castleSettings",
                        Obj({{"id", 1}, {"levels", List({Obj({{"level", 1}, {"exp", 10}}), Obj({{"level", 2}, {"exp", 30}}),
                                                         Obj({{"level", 3}, {"exp", 60}})})}}));
    store.AddFileBinary("statSettings", Obj({{"id", 1}, {"qlikVideoErrorsStatCooldown", 60}}));
    store.AddFileBinary("quests", IdRows(40, "Quest"));
    store.AddFileBinary("mailing", IdRows(5, "Letter"));
    store.AddFileBinary("mobileBankItems", IdRows(4, "Chest"));
}

}  // namespace ORV::Data::Testing
