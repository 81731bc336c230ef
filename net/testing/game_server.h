#pragma once
// The local game server: a stateful script over the loopback peers that lets the client log in
// and play the main road without a real back end. It answers the client-API login
// ("Auth:auth"), serves the content folder under a manifest whose MD5s it computes at start, and
// on the event server answers "auth" (with the player's profile pushed as "userInfo"; a new
// player's tutorial is over), "fastPing", the commands clients cache and replay
// ("setTutorialPhase", kept in the profile, and "fightFinish"), the profile's own commands
// ("cardUpgrade" against the content's upgrade ladders, "setUserDeck", "battlePassCheckSeason"),
// and any other command with an "err" reply naming it (logged as well). A profile command that
// the run's profile allows is applied and answered with its reply and a "userInfo" push of the
// keys it changed; one it does not allow gets an "err" reply. A new player holds the content's
// first four cards, in one deck. Profiles are
// kept per open id for the run, or in a state file across runs. POST /_peer/push sends a JSON
// {"ec", "data"} push to every event-server connection.
//
// Game knobs sit in the same FaultPlan as the network ones:
//   game.min_version=N            the login's minimum client version
//   game.maintenance=START,END    a maintenance window, in seconds from the login
//   game.tutorial_phase=N         the tutorial phase the pushed profile reports
//   game.bad_md5=TABLE            the manifest names a wrong MD5 for that table (e.g. "cards")
//   game.auth_error               the event server's "auth" answers with an error
//   game.reject=RC                that command gets an "err" reply and changes nothing
//   game.silent=RC                that command gets no reply at all (the client times out)
//   game.clock_offset=S           the server's clock ("tms", the login's time, new letters and
//                                 offers) runs S seconds ahead, so that resets and letter and
//                                 offer times come due
//   game.letter_in=S              a new player's welcome letter starts S seconds after the login
//   game.store_build              the run's client is a store flavour: "debugMakePayment" is refused
//
// The meta-game (game_server_meta.cpp) keeps its state in the profile: "checkQuests" deals two
// quests of each quest type of the content anew (pushed with the reset times), "finishQuest"
// finishes one, "videoViewed" with "params"."questId" advances a video quest or, from
// "questReroll", replaces the quest (pushed as "questIsUpdated": a delete of the old one and an
// add of the new); "readLetter",
// "getRewardLetter" (replying "data"."bonusLog", then pushing the mail with the letter earned)
// and "deleteLetter" act on the mail; "getCurrentOffers" replies the offers, dealing the next
// offer of the content for an hour when none runs; "clientUserEvent" is logged and "appRateSet"
// keeps the rating.
//
// The shop (game_server_payments.cpp): "purchaseBankItem", "purchaseOffer" and
// "dailyOfferPurchase" of an item with an in-game price check and spend the player's money, answer
// with "data" (the item's money rewards as "bonusLog", or "bonusLogs" for a daily slot, with
// "offers" or "dailyOffers" as the item asks) and push the new money and purchased items;
// "errcode" 1 when the money is short, 2 for an unknown item or one without an in-game price.
// "debugMakePayment" answers and then pushes "bankPayment" (a bank item) or "offerPayment" (an
// offer) with the rewards. POST /_peer/store with {"sku", "payload"} (the store's notice of a
// paid purchase; "payload" the developer payload with "userId") confirms it with the same push.
// "videoViewed" without a quest and "videoPlacementNotAvail" are answered and logged. game.reject and
// game.silent refuse or drop any of them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"
#include "net/testing/loopback_peers.h"

namespace Modules::ServerConnection::Testing {

struct GameServerOptions {
    // A compiled content pack: one folder of <table>.amf files per language (assets/Storage).
    std::string ContentDir;
    // Where the profiles are kept across runs; empty: for this run only.
    std::string StateFile;
    // Where each line the server logs goes (unknown commands, malformed frames); may be empty.
    std::function<void(const std::string&)> Log;
    // Seconds since 1970 for the login's clock and maintenance window; empty: the wall clock.
    std::function<std::int64_t()> Now;
};

class GameServer {
public:
    // Throws std::runtime_error when the content folder holds no language, or the state file
    // can't be read as the server writes it.
    explicit GameServer(GameServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    LoopbackPeers& Peers() { return *_peers; }
    FaultPlan& Faults() { return _peers->Faults; }
    // What the client is given: --auth-host and --extra-ca.
    std::string AuthHost() const { return _peers->Https.BaseUrl(); }
    const std::string& CaPath() const { return _peers->Certificates.CaPath; }
    const std::vector<std::string>& Languages() const { return _languages; }

    // The profile of an open id as the next "auth" would push it, or nothing for a stranger.
    std::optional<nlohmann::ordered_json> Profile(const std::string& openId) const;

    // JSON to an AMF value: objects become keyed arrays, lists dense arrays, booleans 1 or 0.
    static Amf ToAmf(const nlohmann::ordered_json& json);

private:
    struct Player {
        std::int64_t Uid = 0;
        nlohmann::ordered_json Profile;
    };

    // An "err" reply to the request, with the server's time.
    static Amf ErrReply(const Amf& request, const std::string& err, std::int32_t tms);
    std::string Login(const std::string& body);
    std::optional<Amf> EsrvAuth(const Amf& request);
    std::optional<Amf> Refuse(const Amf& request);
    std::optional<Amf> SetTutorialPhase(const Amf& request);
    std::optional<Amf> CardUpgrade(const Amf& request);
    std::optional<Amf> SetUserDeck(const Amf& request);
    std::optional<Amf> BattlePassCheckSeason(const Amf& request);
    std::optional<Amf> CheckQuests(const Amf& request);
    std::optional<Amf> FinishQuest(const Amf& request);
    std::optional<Amf> VideoViewed(const Amf& request);
    std::optional<Amf> Letter(const Amf& request);
    std::optional<Amf> GetCurrentOffers(const Amf& request);
    std::optional<Amf> ClientUserEvent(const Amf& request);
    std::optional<Amf> AppRateSet(const Amf& request);
    // The meta-game's commands (game_server_meta.cpp).
    void RegisterMeta();
    void LoadMetaContent();
    void AddWelcomeLetter(nlohmann::ordered_json& profile) const;
    nlohmann::ordered_json DealQuest(std::int32_t id) const;
    // The shop's commands and payments (game_server_payments.cpp).
    struct ShopItem {
        bool Offer = false;
        // The in-game price: money code and amount; 0: a store price or none.
        std::int32_t MoneyCode = 0;
        std::int32_t Price = 0;
        std::string Sku;
        // Money code -> amount the item's bonus grants.
        std::vector<std::pair<std::int32_t, std::int32_t>> Rewards;
    };
    void RegisterShop();
    void LoadShop();
    std::optional<Amf> ShopPurchase(const Amf& request, const std::string& idKey, bool offer, bool daily);
    std::optional<Amf> DebugPayment(const Amf& request);
    std::optional<Amf> VideoReport(const Amf& request);
    std::string StoreFromPeer(const std::string& body);
    // Grants the item's rewards to the profile; the keyed reward log and the profile keys changed.
    Amf GrantRewards(const ShopItem& item, std::int32_t itemId, nlohmann::ordered_json& profile,
                     nlohmann::ordered_json& changed) const;
    // The "ev" list of a payment: its push ("bankPayment" or "offerPayment") and the profile's.
    Amf PaymentEvents(const ShopItem& item, std::int32_t itemId, const Amf& rewards, const nlohmann::ordered_json& changed) const;
    // Runs a command of the connection's player unless game.reject or game.silent names it.
    using ProfileCommand = std::function<std::optional<Amf>(const Amf& request, nlohmann::ordered_json& profile)>;
    std::optional<Amf> OnProfile(const Amf& request, const ProfileCommand& command);
    Amf WithPush(const Amf& request, const nlohmann::ordered_json& changed) const;
    void LoadLadders();
    Amf Success(const Amf& request) const;
    std::optional<Amf> RefuseMalformed(const std::string& why);
    std::string PushFromPeer(const std::string& body);
    void WriteManifests();
    void LoadState();
    void SaveState() const;
    nlohmann::ordered_json PushedProfile(const Player& player) const;
    nlohmann::ordered_json NewProfile(std::int64_t uid) const;
    std::int64_t NowSeconds() const;
    void Log(const std::string& line) const;

    GameServerOptions _options;
    std::vector<std::string> _languages;
    std::int64_t _buildTs = 0;
    // The folder the HTTPS peer serves: the manifests, and links to the language folders.
    ScratchFolder _served;
    std::unique_ptr<LoopbackPeers> _peers;
    std::mutex _manifestMutex;
    mutable std::mutex _mutex;
    std::map<std::string, Player> _players;
    std::int64_t _nextUid = 1001;
    std::string _lastAuthCid;
    // Card id -> its rarity's upgrade steps (copies, gold), from the first language's content.
    std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> _ladders;
    // The content's quests (id -> quest type id), first mailing and offers, in table order.
    std::vector<std::pair<std::int32_t, std::int32_t>> _quests;
    std::int32_t _mailingId = 0;
    std::vector<std::int32_t> _offerIds;
    // Item id -> the shop's bank items and offers, from the first language's content.
    std::map<std::int32_t, ShopItem> _bankItems;
    std::map<std::int32_t, ShopItem> _offers;
};

}  // namespace Modules::ServerConnection::Testing
