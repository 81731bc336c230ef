#pragma once
// A small content store for the profile's tests, benchmark and fuzz target: cards 1..cardCount
// (odd ids common with start level 1, even ids legend with start level 3), skills with base
// values, a deck size of 4, a castle ladder, quest type 1 daily (Mondays) and 2 seasonal
// (Sundays), quests 1..40 (1..20 daily; 3 watches a video, 4 is premium) resetting 30 minutes
// past the day, the hard tutorial done at phase 3, pings every 120 s, letters 1..5 and bank
// items 1..4; gems (1), gold (2) and tokens (3, one every 60 s up to the skill TOKENS_CAP),
// offers 1..6 (1 and 2 in slot 1, 3 a video offer of 2 views in slot 2, 4 in slot 4, 5 in the
// bad slot 7, 6 free) and three leagues at ratings 100, 200 and 300.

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
                                        Obj({{"id", 3}, {"code", "BATLLE_PASS_PREMIUM"}}),
                                        Obj({{"id", 4}, {"code", "TOKENS_CAP"}})}));
    store.AddFileBinary("moneyTypes",
                        Rows({Obj({{"id", 1}, {"code", 1}, {"title", "Gems"}, {"behaviour", Obj({{"choice", "static"}})}}),
                              Obj({{"id", 2}, {"code", 2}, {"title", "Gold"}, {"behaviour", Obj({{"choice", "static"}})}}),
                              Obj({{"id", 3}, {"code", 3}, {"title", "Tokens"},
                                   {"behaviour", Obj({{"choice", "regenerating"}, {"capSkill", "TOKENS_CAP"},
                                                      {"secondsToRegen", 60}, {"valueRegen", 2}})}})}));
    const auto offer = [](int id, int group, Amf price) {
        return Obj({{"id", id}, {"groupId", group}, {"price", std::move(price)}});
    };
    const auto gems = [](int amount) { return Obj({{"choice", "inGame"}, {"money", amount}, {"moneyType", 1}}); };
    Amf video = offer(3, 2, Obj({{"choice", "ad"}, {"value", 2}}));
    video["type"] = Obj({{"choice", "ad"}, {"adCooldown", 10}});
    video["visualType"] = Obj({{"choice", "video"}});
    store.AddFileBinary("offers", Rows({offer(1, 1, gems(10)), offer(2, 1, gems(20)), video, offer(4, 4, gems(5)),
                                        offer(5, 7, gems(5)), offer(6, 3, gems(0))}));
    store.AddFileBinary("offersSettings", Obj({{"id", 1}, {"resetMinutes", 0}, {"dailyOffersResetAfterTime", 0.0}}));
    store.AddFileBinary("leagues", Rows({Obj({{"id", 11}, {"rating", 100}}), Obj({{"id", 12}, {"rating", 200}}),
                                         Obj({{"id", 13}, {"rating", 300}})}));
    store.AddFileBinary("baseSkills", Obj({{"id", 1}, {"skills", Obj({{"LEAGUE_RATING", 100}, {"UNKNOWN", 5}})}}));
    store.AddFileBinary("gameSettings", Obj({{"id", 1}, {"deckSize", 4}}));
    store.AddFileBinary("castleSettings",
                        Obj({{"id", 1}, {"levels", List({Obj({{"level", 1}, {"exp", 10}}), Obj({{"level", 2}, {"exp", 30}}),
                                                         Obj({{"level", 3}, {"exp", 60}})})}}));
    store.AddFileBinary("statSettings", Obj({{"id", 1}, {"qlikVideoErrorsStatCooldown", 60}}));
    store.AddFileBinary("questTypes", Rows({Obj({{"id", 1}, {"isDaily", Flag(true)}, {"resetDays", 1}}),
                                            Obj({{"id", 2}, {"resetDays", 64}})}));
    Amf quests;
    quests.SetAmfType(Amf::AmfType::Array);
    for (int id = 1; id <= 40; ++id) {
        Amf quest = Obj({{"id", id}, {"type", id <= 20 ? 1 : 2}, {"slotId", 1 + id % 3}});
        if (id == 3) quest["target"] = Obj({{"statisticId", "AD_VIDEO"}, {"value", 1}});
        if (id == 4) quest["isPremium"] = Flag(true);
        quests["r" + std::to_string(id)] = quest;
    }
    store.AddFileBinary("quests", quests);
    store.AddFileBinary("questSettings", Obj({{"id", 1}, {"resetMinutes", 30}, {"resetAfterTime", 0.0}}));
    store.AddFileBinary("battlePassSettings", Obj({{"id", 1}, {"minTutorialPhaseIndex", 3}}));
    store.AddFileBinary("matchSettings", Obj({{"id", 1}, {"photonPingsUpdateCooldown", 120}}));
    store.AddFileBinary("mailing", IdRows(5, "Letter"));
    store.AddFileBinary("mobileBankItems", IdRows(4, "Chest"));
}

}  // namespace ORV::Data::Testing
