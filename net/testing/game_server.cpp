/*
 * Plays the game's backend on loopback: it serves a content folder, answers the login over HTTP
 * and the commands over TCP, and keeps the players in a JSON state file. The constructor loads all
 * data first, then starts the peers and registers a handler for each command. Login finds or
 * creates a player by open id and hands out a uid and a key; EsrvAuth checks that pair and replies
 * with the profile. _mutex guards the players and _manifestMutex the manifest files. The game.*
 * knobs are read from the peers' FaultPlan when they are needed, so they can change between
 * requests.
 */
#include "net/testing/game_server.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <span>
#include <system_error>
#include <vector>

#include "core/utils/md5.h"
#include "data/storage/storage.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"

namespace Modules::ServerConnection::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Past every tutorial list: a new player starts on the home screen (game.tutorial_phase to start
// elsewhere).
constexpr int FinishedTutorialPhase = 100;

// The profile a new player starts with: the starting purse, the tutorial over.
Json StartingProfile(std::int64_t uid) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, so
    // money is {"1": 50, "2": 500, "3": 20} and not a list of lists.
    return Json{{"uid", uid},
                {"name", "Player" + std::to_string(uid)},
                {"isMusicOn", 1},
                {"isSoundOn", 1},
                {"tutorialPhaseIndex", FinishedTutorialPhase},
                {"fightsCount", 0},
                {"winCount", 0},
                {"deckIndex", 1},
                {"rating", 0},
                {"ratingMax", 0},
                {"money", {{"1", 50}, {"2", 500}, {"3", 20}}},
                {"castleLevel", 1},
                {"castleExp", 0}};
}

// The most cards NewProfile deals; smaller tables give fewer.
constexpr int StartingCards = 4;
constexpr int StartingCopies = 10;

// "START,END" as two whole numbers of seconds, or nothing.
std::optional<std::pair<std::int64_t, std::int64_t>> Window(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    try {
        std::size_t used = 0;
        const std::string first = text.substr(0, comma), second = text.substr(comma + 1);
        // stoll accepts trailing text, so the count of characters it used is compared with the
        // length: "60,3600" gives (60, 3600), while "60,36x" gives nothing. An empty half makes
        // stoll throw, which ends as nothing too. The order of the two numbers isn't checked.
        const std::int64_t start = std::stoll(first, &used);
        if (used != first.size()) return std::nullopt;
        const std::int64_t end = std::stoll(second, &used);
        if (used != second.size()) return std::nullopt;
        return std::make_pair(start, end);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Echoes sq only if the request has one, so the empty Amf passed by RefuseMalformed gets a reply
// of just tms and err.
Amf GameServer::ErrReply(const Amf& request, const std::string& err, std::int32_t tms) {
    Amf reply;
    if (request.ContainsKey("sq")) reply["sq"] = Amf(request.GetString("sq"));
    reply["tms"] = Amf(tms);
    reply["err"] = Amf(err);
    return reply;
}

// Converts recursively. JSON objects and lists both become AMF arrays, the first filled by key and
// the second through Add.
Amf GameServer::ToAmf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::object: {
            Amf value;
            // Set before any child is added, so that an empty object is typed as an array too.
            value.SetAmfType(Amf::AmfType::Array);
            for (const auto& [key, child] : json.items()) value[key] = ToAmf(child);
            return value;
        }
        case Json::value_t::array: {
            Amf value;
            value.SetAmfType(Amf::AmfType::Array);
            for (const auto& child : json) value.Add(ToAmf(child));
            return value;
        }
        case Json::value_t::string:
            return Amf(json.get<std::string>());
        case Json::value_t::boolean:
            // Flags go out as the integers 1 and 0, the form StartingProfile uses for isMusicOn.
            return Amf(json.get<bool>() ? 1 : 0);
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // An AMF3 integer has only 29 bits. A larger number, such as a time of 1700000000
            // seconds, goes as a double, which is exact up to 2^53.
            const std::int64_t number = json.get<std::int64_t>();
            if (number >= Amf::AMF_F3_MIN_INT && number <= Amf::AMF_F3_MAX_INT) return Amf(static_cast<std::int32_t>(number));
            return Amf(static_cast<double>(number));
        }
        case Json::value_t::number_float:
            return Amf(json.get<double>());
        // JSON null ends here as a default Amf; a push without data takes this path.
        default:
            return Amf();
    }
}

GameServer::GameServer(GameServerOptions options) : _options(std::move(options)) {
    // With an error code is_directory returns false on a failure instead of throwing, so a missing
    // folder gets the message below.
    std::error_code error;
    if (!fs::is_directory(_options.ContentDir, error))
        throw std::runtime_error("game server: " + _options.ContentDir + ": not a folder");
    for (const auto& entry : fs::directory_iterator(_options.ContentDir)) {
        if (!entry.is_directory()) continue;
        bool tables = false;
        // A subfolder counts as a language only if it directly holds at least one .amf file; its
        // name then serves as the language code.
        for (const auto& file : fs::directory_iterator(entry.path())) {
            if (file.path().extension() != ".amf") continue;
            tables = true;
            const auto written = fs::last_write_time(file.path());
            // The epoch of file_clock depends on the implementation, so the time is converted to
            // the system clock before it is counted in seconds. The newest table of all languages
            // sets _buildTs, which Login sends as build_ts.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::file_clock::to_sys(written).time_since_epoch());
            _buildTs = std::max<std::int64_t>(_buildTs, seconds.count());
        }
        if (tables) _languages.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified. Sorting keeps the first language stable, and that one is
    // Login's default and the source of LoadLadders' card tables.
    std::sort(_languages.begin(), _languages.end());
    if (_languages.empty())
        throw std::runtime_error("game server: " + _options.ContentDir + ": no language folder of <table>.amf files");
    // Links let the tables be served from where they are, while the manifests are written beside
    // the links and not into ContentDir. The target must be absolute, because a relative one would
    // be resolved from the link's own folder.
    for (const auto& language : _languages)
        fs::create_directory_symlink(fs::absolute(fs::path(_options.ContentDir) / language), fs::path(_served.Path()) / language);
    // Loaded before the peers exist, so no request can meet half-filled data. LoadLadders takes
    // the first language, so it also relies on the check for an empty list above.
    LoadState();
    LoadLadders();
    LoadShop();
    LoadMetaContent();

    _peers = std::make_unique<LoopbackPeers>(_served.Path());
    // Needs _peers, since the manifests depend on a knob. The listener then rewrites them after
    // any knob change, on the thread that made it, so a new game.bad_md5 is in the files by the
    // time Set returns.
    WriteManifests();
    _peers->Faults.OnChange([this] { WriteManifests(); });
    auto& script = _peers->Script;
    script.OnApi("Auth:auth", [this](const std::string& body) { return Login(body); });
    script.On("auth", [this](const Amf& request) { return EsrvAuth(request); });
    script.On("fastPing", [this](const Amf& request) -> std::optional<Amf> { return Success(request); });
    // The client's fast ping goes by its short wire name.
    script.On("fp", [this](const Amf& request) -> std::optional<Amf> { return Success(request); });
    // The commands a client caches and replays after its next login.
    script.On("setTutorialPhase", [this](const Amf& request) { return SetTutorialPhase(request); });
    script.On("cardUpgrade", [this](const Amf& request) { return CardUpgrade(request); });
    script.On("setUserDeck", [this](const Amf& request) { return SetUserDeck(request); });
    script.On("battlePassCheckSeason", [this](const Amf& request) { return BattlePassCheckSeason(request); });
    script.On("fightFinish", [this](const Amf& request) -> std::optional<Amf> {
        Log("game server: fightFinish " + request.GetString("sq"));
        return Success(request);
    });
    RegisterShop();
    // After the shop: a quest's "videoViewed" is the meta-game's, the others the shop's reports.
    RegisterMeta();
    script.OnOther([this](const Amf& request) { return Refuse(request); });
    script.OnMalformed([this](const std::string& why) { return RefuseMalformed(why); });
    script.OnPeerPush([this](const std::string& body) { return PushFromPeer(body); });
}

GameServer::~GameServer() {
    // The peers' threads stop before the state they call into goes.
    _peers.reset();
}

std::int64_t GameServer::NowSeconds() const {
    // _peers is still null while the constructor loads its data; the offset counts as 0 then. It
    // shifts an injected clock and the system clock alike: Now() at 1000 with an offset of -60
    // gives 940.
    const std::int64_t offset = _peers ? _peers->Faults.Int("game.clock_offset") : 0;
    if (_options.Now) return _options.Now() + offset;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
           offset;
}

void GameServer::Log(const std::string& line) const {
    if (_options.Log) _options.Log(line);
}

void GameServer::WriteManifests() {
    // Knobs may change on several threads at once, and each run writes the same ".new" names, so
    // the runs must take turns.
    std::lock_guard lock(_manifestMutex);
    // The file name, without its extension, of the table whose digest is to be wrong in every
    // language. It is read under the lock so that the last of several overlapping runs writes the
    // newest value.
    const std::string bad = _peers->Faults.Text("game.bad_md5");
    for (const auto& language : _languages) {
        std::vector<fs::path> tables;
        for (const auto& file : fs::directory_iterator(fs::path(_options.ContentDir) / language))
            if (file.path().extension() == ".amf") tables.push_back(file.path());
        std::sort(tables.begin(), tables.end());
        Amf templates;
        templates.SetAmfType(Amf::AmfType::Array);
        for (const auto& table : tables) {
            std::string md5 = ORV::Project::Utils::GetMd5(table);
            // A wrong digest of the right form, so that only the download's check catches it.
            if (table.stem() == bad) md5 = std::string(32, md5[0] == '0' ? '1' : '0');
            Amf entry;
            entry["md5"] = Amf(md5);
            // The key is the table's path below the served folder, such as "en/cards.amf" for a
            // language folder "en", matching the links made by the constructor.
            templates[language + "/" + table.filename().string()] = entry;
        }
        Amf manifest;
        manifest["templates"] = templates;
        std::ostringstream bytes;
        manifest.SerializeAmf(bytes);
        const fs::path target = fs::path(_served.Path()) / ("config_" + language + ".amf");
        // Written aside and then renamed over the old manifest, so a download in progress doesn't
        // meet a half-written file. The inner block closes the stream, and so flushes it, before
        // the rename.
        const fs::path temporary = target.string() + ".new";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << bytes.str();
        }
        fs::rename(temporary, target);
    }
}

std::string GameServer::Login(const std::string& body) {
    // With exceptions off, bad JSON gives a discarded value. It isn't an object, so the open id
    // stays empty and the login gets the error answer.
    const Json request = Json::parse(body, nullptr, false);
    std::string openId;
    std::string language = _languages.front();
    if (request.is_object()) {
        // The open id is the string at auth.mob.device_id. Each level is checked first because
        // operator[] on a const Json must not be given a missing key.
        const auto mob = request.find("auth");
        if (mob != request.end() && mob->is_object() && mob->contains("mob") && (*mob)["mob"].is_object()) {
            const auto& ids = (*mob)["mob"];
            if (ids.contains("device_id") && ids["device_id"].is_string()) openId = ids["device_id"].get<std::string>();
        }
        // An absent or unknown language keeps the default, so config_url always names a manifest
        // that WriteManifests makes.
        if (const auto lang = request.find("lang"); lang != request.end() && lang->is_string() &&
                                                   std::find(_languages.begin(), _languages.end(), lang->get<std::string>()) !=
                                                       _languages.end())
            language = lang->get<std::string>();
    }
    if (openId.empty()) {
        Log("game server: login without an open id");
        return Json{{"error", "no open id"}}.dump();
    }
    std::int64_t uid = 0;
    {
        // One lock covers the search, the new uid and the insertion, so two first logins with the
        // same open id can't create two players. SaveState also relies on it being held.
        std::lock_guard lock(_mutex);
        auto found = _players.find(openId);
        if (found == _players.end()) {
            const std::int64_t fresh = _nextUid++;
            Json profile = NewProfile(fresh);
            AddWelcomeLetter(profile);
            found = _players.emplace(openId, Player{fresh, std::move(profile)}).first;
            SaveState();
        }
        uid = found->second.Uid;
    }
    const auto& faults = _peers->Faults;
    const std::int64_t now = NowSeconds();
    const std::string https = _peers->Https.BaseUrl();
    // The key must follow the rule EsrvAuth checks, "K" and the uid: player 7 gets "K7". The last
    // client version is at least 1 and never below the minimum: with game.min_version unset they
    // are 1 and 0, with 5 both are 5.
    Json answer{
        {"lang", language},
        {"uid", std::to_string(uid)},
        {"content",
         {{"build_ts", std::to_string(_buildTs)},
          {"server_url", https},
          {"content_url", https + "/content/"},
          {"config_url", "config_" + language + ".amf"}}},
        {"platform",
         {{"appStoreURL", "https://store.invalid/cardbattler"},
          {"minClientVersion", std::to_string(faults.Int("game.min_version"))},
          {"lastClientVersion", std::to_string(std::max<long long>(faults.Int("game.min_version"), 1))}}},
        {"esrv",
         {{"host", "127.0.0.1"},
          {"port", _peers->Esrv.Port()},
          {"http", _peers->Http.BaseUrl()},
          {"key", "K" + std::to_string(uid)},
          {"eid", 1},
          {"tag", "local"},
          {"connectionSettings",
           {{"socketTimeout", 10000},
            {"transportConnectionsLimit", 1},
            {"reconnectAttempts", 3},
            {"reconnectCooldown", 1.0},
            {"requestTimeout", 15.0}}}}},
        {"settings", {{"authParams", Json::array()}}},
        {"currentTime", now},
    };
    // The knob holds offsets from now: "60,3600" at time 1000 gives a window from 1060 to 4600.
    // The flag is true whenever the knob parses, even if the window hasn't begun.
    if (const auto window = Window(faults.Text("game.maintenance"))) {
        answer["isMaintenance"] = true;
        answer["maintenanceStartTime"] = now + window->first;
        answer["maintenanceEndTime"] = now + window->second;
    } else {
        answer["isMaintenance"] = false;
        answer["maintenanceStartTime"] = 0;
        answer["maintenanceEndTime"] = 0;
    }
    return answer.dump();
}

Json GameServer::PushedProfile(const Player& player) const {
    // Works on a copy, so the phase set by the knob reaches the client but is never stored or
    // saved. Callers hold _mutex, as player refers into _players.
    Json profile = player.Profile;
    const std::string phase = _peers->Faults.Text("game.tutorial_phase");
    // The text decides whether the knob is set, so a phase of 0 counts as well; text that isn't a
    // number also gives 0.
    if (!phase.empty()) profile["tutorialPhaseIndex"] = _peers->Faults.Int("game.tutorial_phase");
    return profile;
}

std::optional<Json> GameServer::Profile(const std::string& openId) const {
    std::lock_guard lock(_mutex);
    const auto found = _players.find(openId);
    if (found == _players.end()) return std::nullopt;
    return PushedProfile(found->second);
}

std::optional<Amf> GameServer::EsrvAuth(const Amf& request) {
    const auto tms = static_cast<std::int32_t>(NowSeconds());
    const std::string cid = request.GetString("cid");
    if (request.GetBool("disableLoginFines")) Log("game server: auth of " + cid + " with disableLoginFines");
    std::optional<Json> profile;
    {
        std::lock_guard lock(_mutex);
        // Recorded before any check, so a refused auth counts too.
        _lastAuthCid = cid;
        // Players are keyed by open id but the client sends its uid as cid, hence the search. The
        // match is copied out, so the reply is built without the lock.
        for (const auto& [openId, player] : _players)
            if (std::to_string(player.Uid) == cid && request.GetString("key") == "K" + cid) profile = PushedProfile(player);
    }
    // Tested before the unknown player, so with the knob on every auth gets this refusal.
    if (_peers->Faults.On("game.auth_error")) {
        Log("game server: auth of " + cid + " refused by game.auth_error");
        return ErrReply(request, "auth: refused", tms);
    }
    if (!profile) {
        Log("game server: auth of an unknown player " + cid);
        return ErrReply(request, "auth: unknown player", tms);
    }
    Amf reply;
    reply["sq"] = Amf(request.GetString("sq"));
    reply["tms"] = Amf(tms);
    // The profile travels as an event inside the reply: ev is a list with one element, whose ec is
    // "userInfo" and whose data is the profile.
    Amf element;
    element["ec"] = Amf("userInfo");
    element["data"] = ToAmf(*profile);
    Amf events;
    events.Add(element);
    reply["ev"] = events;
    return reply;
}

Amf GameServer::Success(const Amf& request) const {
    Amf reply;
    reply["sq"] = Amf(request.GetString("sq"));
    reply["tms"] = Amf(static_cast<std::int32_t>(NowSeconds()));
    return reply;
}

void GameServer::LoadLadders() {
    // A content folder without readable card tables (a test's stand-in) gives no cards at all.
    try {
        ORV::Data::Storage store;
        for (const char* table : {"cardRarity", "cards"}) {
            const fs::path file = fs::path(_options.ContentDir) / _languages.front() / (std::string(table) + ".amf");
            std::ifstream in(file, std::ios::binary);
            // If either table can't be opened, _ladders stays empty and NewProfile deals no cards.
            if (!in) return;
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            store.AddFileBinary(table, std::span<const std::uint8_t>(bytes));
        }
        const auto* cards = store.Cards();
        if (cards == nullptr) return;
        for (const auto& card : *cards) {
            // Costs are copied out as pairs of card cost and money, because the store ends with
            // this method. A card without a rarity keeps an empty list but still counts as a card
            // that can be dealt.
            std::vector<std::pair<std::int32_t, std::int32_t>> steps;
            if (const auto* rarity = card.Rarity())
                for (const auto& step : rarity->Upgrades)
                    if (step) steps.emplace_back(step->CardCost, step->Money);
            _ladders[card.Id] = std::move(steps);
        }
    } catch (const std::exception& error) {
        // A failure halfway would leave only some of the cards, so all are dropped.
        _ladders.clear();
        Log(std::string("game server: no card tables in the content: ") + error.what());
    }
}

Json GameServer::NewProfile(std::int64_t uid) const {
    Json profile = StartingProfile(uid);
    // Without card tables the profile has no cards or decks keys at all.
    if (_ladders.empty()) return profile;
    Json cards = Json::object();
    Json deck = Json::array();
    for (const auto& [id, steps] : _ladders) {
        if (deck.size() >= static_cast<std::size_t>(StartingCards)) break;
        // JSON object keys are text, so cards uses the id as a string while the deck lists it as a
        // number. The deck's size doubles as the count of cards dealt.
        cards[std::to_string(id)] = Json{{"count", StartingCopies}, {"level", 0}};
        deck.push_back(id);
    }
    profile["cards"] = cards;
    // The key "1" matches the deckIndex of 1 in StartingProfile, so the dealt deck is the selected
    // one.
    profile["decks"] = Json{{"1", deck}};
    return profile;
}

std::optional<Amf> GameServer::Refuse(const Amf& request) {
    const std::string rc = request.GetString("rc");
    // A frame without a command name is answered as malformed, and that reply carries no sq.
    if (!request.IsObject() || rc.empty()) return RefuseMalformed("no command in the frame");
    Log("game server: unknown command \"" + rc + "\"");
    return ErrReply(request, "unknown command: " + rc, static_cast<std::int32_t>(NowSeconds()));
}

// The reason goes only to the log; the client gets a fixed text.
std::optional<Amf> GameServer::RefuseMalformed(const std::string& why) {
    Log("game server: malformed frame: " + why);
    return ErrReply(Amf(), "malformed frame", static_cast<std::int32_t>(NowSeconds()));
}

// Returns an empty string once the push is sent, or else the text that explains the expected form.
std::string GameServer::PushFromPeer(const std::string& body) {
    const Json push = Json::parse(body, nullptr, false);
    if (!push.is_object() || !push.contains("ec") || !push["ec"].is_string() || push["ec"].get<std::string>().empty())
        return "a push is a JSON object {\"ec\": NAME, \"data\": VALUE}";
    const Json data = push.contains("data") ? push["data"] : Json();
    // Set before Script.Push builds the message, so the script has the current time by then.
    _peers->Script.SetTms(static_cast<std::int32_t>(NowSeconds()));
    _peers->Esrv.Push(_peers->Script.Push(push["ec"].get<std::string>(), ToAmf(data)));
    return {};
}

void GameServer::LoadState() {
    if (_options.StateFile.empty()) return;
    std::ifstream in(_options.StateFile);
    if (!in) return;  // The first run makes it.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Json state = Json::parse(text, nullptr, false);
    // A damaged file stops the start. Going on with no players would let the next SaveState
    // replace it and lose them.
    if (state.is_discarded() || !state.is_object() || !state.contains("players") || !state["players"].is_object())
        throw std::runtime_error("game server: " + _options.StateFile + ": not a state file of this server");
    for (const auto& [openId, entry] : state["players"].items()) {
        if (!entry.is_object() || !entry.contains("uid") || !entry["uid"].is_number_integer() || !entry.contains("profile"))
            throw std::runtime_error("game server: " + _options.StateFile + ": player " + openId + " is incomplete");
        const std::int64_t uid = entry["uid"].get<std::int64_t>();
        _players[openId] = Player{uid, entry["profile"]};
        // Keeps new uids above all loaded ones: after players 3 and 7 the next is at least 8.
        _nextUid = std::max(_nextUid, uid + 1);
    }
}

// Called with the mutex held.
void GameServer::SaveState() const {
    if (_options.StateFile.empty()) return;
    Json players = Json::object();
    for (const auto& [openId, player] : _players) players[openId] = Json{{"uid", player.Uid}, {"profile", player.Profile}};
    // The new state is written beside the old file and renamed over it, so a write that fails here
    // leaves the last good state in place.
    const std::string temporary = _options.StateFile + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Json{{"players", players}}.dump(2) << "\n";
        if (!out) {
            Log("game server: can't write " + _options.StateFile);
            return;
        }
    }
    std::error_code error;
    // The error code form doesn't throw, so a failed rename is logged and the login that caused
    // the save still gets its answer.
    fs::rename(temporary, _options.StateFile, error);
    if (error) Log("game server: can't write " + _options.StateFile + ": " + error.message());
}

}  // namespace Modules::ServerConnection::Testing
