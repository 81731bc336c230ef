// The local game server's meta-game commands: quests, mail, offers, the client's user events
// and the app rating (see game_server.h).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <vector>

#include "data/storage/storage.h"
#include "data/tables/mailing.h"
#include "data/tables/offers.h"
#include "data/tables/quest.h"
#include "data/tables/quest_types.h"
#include "net/testing/game_server.h"

namespace Modules::ServerConnection::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Builds one entry of a reply's "ev" list: the push's name under "ec" and its payload under
// "data". WithPush and PaymentEvents lay out the same two keys by hand, so a change of the shape
// must reach all three.
Amf Event(const std::string& ec, const Amf& data) {
    Amf element;
    element["ec"] = Amf(ec);
    element["data"] = data;
    return element;
}

// The welcome letter's reward log: 100 gold.
Json WelcomeReward() { return Json{{"1", {{"choice", "money"}, {"money", 100}, {"moneyType", 2}}}}; }

}  // namespace

void GameServer::RegisterMeta() {
    auto& script = _peers->Script;
    script.On("checkQuests", [this](const Amf& request) { return CheckQuests(request); });
    script.On("finishQuest", [this](const Amf& request) { return FinishQuest(request); });
    script.On("videoViewed", [this](const Amf& request) { return VideoViewed(request); });
    // The three letter commands share one handler, which tells them apart by the request's "rc".
    for (const char* rc : {"readLetter", "getRewardLetter", "deleteLetter"})
        script.On(rc, [this](const Amf& request) { return Letter(request); });
    script.On("getCurrentOffers", [this](const Amf& request) { return GetCurrentOffers(request); });
    script.On("clientUserEvent", [this](const Amf& request) { return ClientUserEvent(request); });
    script.On("appRateSet", [this](const Amf& request) { return AppRateSet(request); });
}

// Writes only to the profile it is given and replaces its whole "mail" object. The key "welcome"
// is what a client must send back as "key" in the letter commands. Without a mailing in the
// content the profile gets no "mail", and Letter then answers with an error.
void GameServer::AddWelcomeLetter(Json& profile) const {
    if (_mailingId == 0) return;
    // For a week from its start.
    const std::int64_t start = NowSeconds() + _peers->Faults.Int("game.letter_in");
    // Both dates are absolute seconds. With the clock at 1000 and game.letter_in at 60, the letter
    // runs from 1060 to 1060 + 604800 = 605860.
    profile["mail"] = Json{{"welcome", {{"mailId", _mailingId}, {"date_start", start}, {"date_end", start + 7 * 86400},
                                        {"read", 0}, {"earned", 0}, {"bonusLog", WelcomeReward()}}}};
}

// Fills the quest, mailing and offer ids from the first language's folder alone, so _languages
// must be filled before this runs: front() on an empty vector is undefined.
void GameServer::LoadMetaContent() {
    try {
        ORV::Data::Storage store;
        for (const char* table : {"questTypes", "quests", "mailing", "offers"}) {
            const fs::path file = fs::path(_options.ContentDir) / _languages.front() / (std::string(table) + ".amf");
            std::ifstream in(file, std::ios::binary);
            // A table whose file can't be opened is skipped rather than fatal; the null checks
            // below cover a table the store does not hold.
            if (!in) continue;
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            store.AddFileBinary(table, std::span<const std::uint8_t>(bytes));
        }
        // Table order is kept because CheckQuests and the quest replacement both take the first
        // ids that fit. A quest without a type is filed under type 0.
        if (const auto* quests = store.Quests())
            for (const auto& quest : *quests) _quests.emplace_back(quest.Id, quest.Type() != nullptr ? quest.Type()->Id : 0);
        if (const auto* mailing = store.Mailings(); mailing != nullptr && mailing->begin() != mailing->end())
            _mailingId = mailing->begin()->Id;
        if (const auto* offers = store.Offers())
            for (const auto& offer : *offers) _offerIds.push_back(offer.Id);
    } catch (const std::exception& error) {
        // An exception may come after some of the lists were filled. Clearing all three leaves a
        // plain state without meta-game content: no quests or offers to deal and no welcome
        // letter.
        _quests.clear();
        _offerIds.clear();
        _mailingId = 0;
        Log(std::string("game server: no meta-game tables in the content: ") + error.what());
    }
}

Json GameServer::DealQuest(std::int32_t id) const {
    (void)id;
    // Status is 1 as dealt, 2 once VideoViewed brings "value" up to "goal", and 3 after
    // FinishQuest. With a goal of 1, a single viewed video is enough to reach 2.
    return Json{{"goal", 1}, {"status", 1}, {"value", 0}};
}

// Deals from scratch on each call: the new set replaces the profile's quests, so earlier progress
// and replacements are gone afterwards.
std::optional<Amf> GameServer::CheckQuests(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const std::int64_t now = NowSeconds();
        Json quests = Json::object();
        Json resets = Json::object();
        // Two of each kind, so that a replacement has quests to take from.
        std::map<std::int32_t, int> dealt;
        for (const auto& [id, type] : _quests) {
            // Set before the limit below is tested; the type gets its reset time whether or not
            // this quest is dealt.
            resets[std::to_string(type)] = now;
            // A type's count starts at 0 and is read before it grows. For quests 10, 11 and 12 of
            // one type the test sees 0, 1 and 2, so 10 and 11 are dealt and 12 is left over.
            if (dealt[type]++ >= 2) continue;
            quests[std::to_string(id)] = DealQuest(id);
        }
        profile["quests"] = quests;
        Log("game server: checkQuests dealt " + std::to_string(quests.size()) + " quests");
        return WithPush(r, Json{{"questTypeResetTime", resets}, {"quests", quests}});
    });
}

std::optional<Amf> GameServer::FinishQuest(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const std::string key = std::to_string(r.GetInt("questId"));
        // The keys are tested first because operator[] on a mutable JSON object would insert a
        // null quest for an unknown id.
        if (!profile.contains("quests") || !profile["quests"].contains(key))
            return ErrReply(r, "finishQuest: no quest " + key, static_cast<std::int32_t>(NowSeconds()));
        profile["quests"][key]["status"] = 3;
        Log("game server: finishQuest " + key);
        return WithPush(r, Json{{"quests", profile["quests"]}});
    });
}

// Every path through the quest branch answers with success; only a view that changed a quest adds
// "ev" to the reply.
std::optional<Amf> GameServer::VideoViewed(const Amf& request) {
    // This branch must stay outside OnProfile. VideoReport calls OnProfile itself, and taking the
    // non-recursive _mutex twice on one thread would deadlock.
    if (!request["params"].ContainsKey("questId")) return VideoReport(request);
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const std::string source = r.GetString("source");
        const std::int32_t questId = r["params"].GetInt("questId");
        const std::string key = std::to_string(questId);
        Log("game server: videoViewed " + source + " status " + std::to_string(r.GetInt("status")) + " quest " + key);
        Amf reply = Success(r);
        // Only status 3 counts as a view. Another status, or a quest the player does not hold, is
        // acknowledged and changes nothing.
        if (r.GetInt("status") != 3 || !profile.contains("quests") || !profile["quests"].contains(key)) return reply;
        Json& quests = profile["quests"];
        Amf events;
        if (source == "questReroll") {
            std::int32_t fresh = 0;
            // Takes the first quest in table order that the player does not hold. The old quest is
            // still in the profile here, so it can't be picked as its own replacement. With 10, 11
            // and 20 held out of 10, 11, 12 and 20, the result is 12.
            for (const auto& [id, type] : _quests)
                if (!quests.contains(std::to_string(id))) {
                    fresh = id;
                    break;
                }
            // 0 means that the player already holds all of the content's quests; the old quest is
            // then kept.
            if (fresh == 0) return reply;
            quests.erase(key);
            quests[std::to_string(fresh)] = DealQuest(fresh);
            // An event with "questId" alone removes a quest, and one that also has "quest" sets
            // it. The removal goes first.
            events.Add(Event("questIsUpdated", ToAmf(Json{{"questId", questId}})));
            events.Add(Event("questIsUpdated", ToAmf(Json{{"questId", fresh}, {"quest", quests[std::to_string(fresh)]}})));
        } else {
            Json& quest = quests[key];
            quest["value"] = quest.value("value", 0) + 1;
            // For a freshly dealt quest, value 0 becomes 1, which meets the goal of 1, so the
            // status turns 2 in the same call and the event below already shows it.
            if (quest["value"].get<int>() >= quest.value("goal", 1)) quest["status"] = 2;
            events.Add(Event("questIsUpdated", ToAmf(Json{{"questId", questId}, {"quest", quest}})));
        }
        reply["ev"] = events;
        return reply;
    });
}

std::optional<Amf> GameServer::Letter(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const std::string rc = r.GetString("rc");
        const std::string key = r.GetString("key");
        const auto tms = static_cast<std::int32_t>(NowSeconds());
        if (!profile.contains("mail") || !profile["mail"].contains(key)) return ErrReply(r, rc + ": no letter " + key, tms);
        Json& mail = profile["mail"];
        Json& letter = mail[key];
        Json bonusLog;
        if (rc == "readLetter") {
            letter["read"] = 1;
        } else if (rc == "getRewardLetter") {
            // The "earned" mark makes the reward a one-time matter: a second request gets an error
            // and no "bonusLog".
            if (letter.value("earned", 0) > 0) return ErrReply(r, rc + ": letter " + key + " is earned", tms);
            letter["earned"] = 1;
            bonusLog = letter.value("bonusLog", Json::object());
        } else {
            // Reached for "deleteLetter", the only other command registered for this handler. The
            // erase leaves the reference "letter" dangling, so nothing after this point may use
            // it.
            mail.erase(key);
        }
        Log("game server: " + rc + " " + key);
        // Built after the change, so the push carries the whole remaining mail and not just the
        // one letter.
        Amf reply = WithPush(r, Json{{"mail", mail}});
        if (rc == "getRewardLetter") reply["data"] = ToAmf(Json{{"bonusLog", bonusLog}});
        return reply;
    });
}

std::optional<Amf> GameServer::GetCurrentOffers(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const std::int64_t now = NowSeconds();
        Json& offers = profile["offers"];
        // operator[] above creates a null when the profile has no "offers" yet; items() and
        // contains() below need an object.
        if (!offers.is_object()) offers = Json::object();
        bool running = false;
        // Despite its name, "duration" holds the offer's end as an absolute time, which is why it
        // is compared with the clock.
        for (const auto& [id, offer] : offers.items()) running = running || offer.value("duration", std::int64_t{0}) > now;
        if (!running && !_offerIds.empty()) {
            // The next offer of the content after the last one dealt, for an hour.
            std::size_t next = 0;
            // There is no break, so the held offer furthest down the table decides. With offers 7,
            // 8 and 9 in the content and 7 and 8 held, next ends at 2 and 9 is dealt. The modulo
            // wraps the index past the last row. Expired offers stay in the profile because this
            // search reads them.
            for (std::size_t i = 0; i < _offerIds.size(); ++i)
                if (offers.contains(std::to_string(_offerIds[i]))) next = (i + 1) % _offerIds.size();
            offers[std::to_string(_offerIds[next])] = Json{{"cooldown", now - 1}, {"duration", now + 3600}};
            Log("game server: getCurrentOffers dealt offer " + std::to_string(_offerIds[next]));
        }
        Amf reply = Success(r);
        reply["data"] = ToAmf(Json{{"offers", offers}});
        return reply;
    });
}

// Leaves the profile alone, yet goes through OnProfile so that the fault knobs and the need for a
// logged-in player apply here too.
std::optional<Amf> GameServer::ClientUserEvent(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json&) -> std::optional<Amf> {
        Log("game server: clientUserEvent " + r.GetString("action") + " " + r.GetString("value") + " " + r.GetString("param"));
        return Success(r);
    });
}

std::optional<Amf> GameServer::AppRateSet(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        profile["appRate"] = r.GetInt("value");
        profile["appRateShown"] = profile.value("appRateShown", 0) + 1;
        profile["appRateTime"] = NowSeconds();
        Log("game server: appRateSet " + std::to_string(r.GetInt("value")));
        return WithPush(r, Json{{"appRateTime", profile["appRateTime"]}, {"appRateShown", profile["appRateShown"]},
                                {"appRate", profile["appRate"]}});
    });
}

// The acknowledgement and the push travel in one message. The push must hold the complete new
// value of each changed top-level key, as the callers pass it.
Amf GameServer::WithPush(const Amf& request, const Json& changed) const {
    Amf reply = Success(request);
    Amf element;
    element["ec"] = Amf("userInfo");
    element["data"] = ToAmf(changed);
    Amf events;
    events.Add(element);
    reply["ev"] = events;
    return reply;
}

// The common path of the profile commands: fault knobs first, then the player's lookup, the
// command, and the save, all but the knobs under _mutex. A command must therefore not call
// OnProfile or anything else that locks _mutex.
std::optional<Amf> GameServer::OnProfile(const Amf& request, const ProfileCommand& command) {
    const std::string rc = request.GetString("rc");
    const auto& faults = _peers->Faults;
    // Tested before game.reject, so a command named by both gets no reply.
    if (faults.Text("game.silent") == rc) {
        Log("game server: " + rc + " left unanswered by game.silent");
        return std::nullopt;
    }
    if (faults.Text("game.reject") == rc) {
        Log("game server: " + rc + " refused by game.reject");
        return ErrReply(request, rc + ": rejected", static_cast<std::int32_t>(NowSeconds()));
    }
    std::lock_guard lock(_mutex);
    // The connection's player: the one whose login came last on it is the only one here.
    for (auto& [openId, player] : _players) {
        if (std::to_string(player.Uid) != _lastAuthCid) continue;
        auto reply = command(request, player.Profile);
        // Runs after each command, also one that answered with an error, and before the lock is
        // released, so the state is written before another command can change it.
        SaveState();
        return reply;
    }
    return ErrReply(request, rc + ": no player logged in", static_cast<std::int32_t>(NowSeconds()));
}

std::optional<Amf> GameServer::SetTutorialPhase(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const std::int32_t phase = r.GetInt("tutorialPhaseIndex");
        profile["tutorialPhaseIndex"] = phase;
        Log("game server: setTutorialPhase " + std::to_string(phase));
        return WithPush(r, Json{{"tutorialPhaseIndex", phase}});
    });
}

std::optional<Amf> GameServer::CardUpgrade(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const auto tms = static_cast<std::int32_t>(NowSeconds());
        const std::int32_t cardId = r.GetInt("cardId");
        const std::string key = std::to_string(cardId);
        if (!profile.contains("cards") || !profile["cards"].contains(key)) return ErrReply(r, "cardUpgrade: no card " + key, tms);
        Json& card = profile["cards"][key];
        const auto ladder = _ladders.find(cardId);
        const std::int32_t level = card.value("level", 0);
        // The level is an index into the ladder. With three steps, levels 0, 1 and 2 can be
        // upgraded and 3 is the last. A card without a ladder gets the same answer.
        if (ladder == _ladders.end() || level < 0 || static_cast<std::size_t>(level) >= ladder->second.size())
            return ErrReply(r, "cardUpgrade: card " + key + " is at its last level", tms);
        // The step at the current level is the price of leaving it. For steps (2, 5) and (4, 20),
        // a card at level 1 costs 4 copies and 20 gold.
        const auto [copies, gold] = ladder->second[static_cast<std::size_t>(level)];
        Json& purse = profile["money"];
        const std::int32_t held = purse.value("2", 0);
        // Gold and copies are both tested before either is taken, so a refused upgrade costs
        // nothing.
        if (held < gold || card.value("count", 0) < copies)
            return ErrReply(r, "cardUpgrade: not enough gold or copies for card " + key, tms);
        purse["2"] = held - gold;
        card["count"] = card.value("count", 0) - copies;
        card["level"] = level + 1;
        Log("game server: cardUpgrade " + key + " to level index " + std::to_string(level + 1));
        return WithPush(r, Json{{"money", purse}, {"cards", profile["cards"]}});
    });
}

std::optional<Amf> GameServer::SetUserDeck(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json& profile) -> std::optional<Amf> {
        const auto tms = static_cast<std::int32_t>(NowSeconds());
        const std::int32_t deckIndex = r.GetInt("deckIndex");
        if (deckIndex < 1) return ErrReply(r, "setUserDeck: no deck " + std::to_string(deckIndex), tms);
        Json deck = Json::array();
        // The deck is gathered in a local array; a card that is not owned ends the command with
        // the stored deck still as it was.
        for (const Amf::Item& item : r["deck"]) {
            const std::int32_t id = item.Value.IntValue();
            if (!profile.contains("cards") || !profile["cards"].contains(std::to_string(id)))
                return ErrReply(r, "setUserDeck: card " + std::to_string(id) + " is not owned", tms);
            deck.push_back(id);
        }
        profile["deckIndex"] = deckIndex;
        // Creates "decks" or this slot when missing, and otherwise overwrites the slot. The saved
        // deck also becomes the current one through "deckIndex".
        profile["decks"][std::to_string(deckIndex)] = deck;
        Log("game server: setUserDeck " + std::to_string(deckIndex));
        return WithPush(r, Json{{"deckIndex", deckIndex}, {"decks", profile["decks"]}});
    });
}

std::optional<Amf> GameServer::BattlePassCheckSeason(const Amf& request) {
    return OnProfile(request, [this](const Amf& r, Json&) -> std::optional<Amf> {
        Amf reply = Success(r);
        // A new season: nothing of it collected yet.
        reply["data"] = ToAmf(Json{{"battlePassRewardCollected", {{"free", Json::object()}, {"premium", Json::object()}}}});
        Log("game server: battlePassCheckSeason");
        return reply;
    });
}

}  // namespace Modules::ServerConnection::Testing
