/*
 * Runs a real GameServer on loopback and checks what it answers over its HTTP port and its framed
 * AMF event-server port. A test writes content tables into its own temporary folder, starts a
 * server on them, logs a player in over HTTP and, where commands are tested, opens an EsrvClient
 * and authorizes it. That order matters, because tables must exist before the server starts and
 * "auth" only accepts a player who has logged in. Named knobs, set through Faults(), change the
 * server's behaviour for a single step. Results are read from replies, from pushed "ev" entries
 * and from the stored profile. Most case tables run in order against one player, so a row can
 * depend on the rows before it.
 */
#include "net/testing/game_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/md5.h"
#include "data/content/test_amf.h"
#include "net/testing/peer_frames.h"

namespace Modules::ServerConnection::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The server's clock is pinned to this value, so time fields can be compared exactly, for example
// Now + 60 for the start of a maintenance.
constexpr std::int64_t Now = 1700000000;

// A blocking event-server client: plain frames out, plain frames in.
class EsrvClient {
public:
    // Opens the socket and connects at once. A failure is only recorded, so tests assert
    // Connected() before they send anything.
    explicit EsrvClient(int port) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        // Ten seconds for each recv, not for a whole message. Without it a reply that never comes
        // would hang the test run instead of failing a check.
        timeval timeout{10, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // The object owns the descriptor, which is why helpers take the client by reference: a copy
    // would close the same socket twice.
    ~EsrvClient() { close(_fd); }
    bool Connected() const { return _connected; }

    // Returns void because a fatal gtest assertion needs that. A failed send ends this helper
    // only, and the calling test goes on with the failure recorded.
    void SendBytes(const PeerBytes& payload) {
        const PeerBytes frame = PlainFrame(payload);
        ASSERT_EQ(send(_fd, frame.data(), frame.size(), 0), static_cast<ssize_t>(frame.size()));
    }
    void Send(const Amf& message) { SendBytes(EncodeMessage(message)); }
    // Undefined when nothing came within the ceiling.
    Amf Receive() {
        // A frame is a four-byte big-endian length followed by that many payload bytes: 00 00 01
        // 02 announces 258 bytes. The bytes are widened before the shift so that a high first byte
        // cannot overflow an int.
        std::uint8_t header[4];
        if (!Read(header, 4)) return Amf();
        const std::size_t length = (std::size_t{header[0]} << 24) | (std::size_t{header[1]} << 16) |
                                   (std::size_t{header[2]} << 8) | header[3];
        PeerBytes payload(length);
        if (!Read(payload.data(), length)) return Amf();
        return Amf::Decode(payload);
    }

private:
    // TCP may deliver a frame in pieces, so this loops until size bytes have arrived. A closed
    // connection (0) and a timeout or error (-1) both give false. A size of 0 succeeds without
    // touching the socket.
    bool Read(std::uint8_t* into, std::size_t size) {
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = recv(_fd, into + got, size - got, 0);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }
    int _fd = -1;
    bool _connected = false;
};

// Builds the fields every command carries: Command("fastPing", "4") has rc "fastPing" and sq
// "fastPing;4". The server echoes sq, which is how tests tie a reply to its command. Values given
// here all become AMF strings; Request takes numbers, lists and objects.
Amf Command(const std::string& rc, const std::string& sq, std::initializer_list<std::pair<const char*, std::string>> keys = {}) {
    Amf request;
    request["sq"] = Amf(rc + ";" + sq);
    request["rc"] = Amf(rc);
    for (const auto& [key, value] : keys) request[key] = Amf(value);
    return request;
}

// A command whose keys carry any AMF value.
Amf Request(const std::string& rc, int sq, std::vector<std::pair<const char*, Amf>> keys) {
    Amf request = Command(rc, std::to_string(sq));
    for (auto& [key, value] : keys) request[key] = value;
    return request;
}

// One command under one knob ("name=value", or none): the server's reply.
Amf Exchange(GameServer& server, EsrvClient& esrv, const char* knob, const Amf& request) {
    // Clearing first keeps the knob of an earlier case from leaking into this one. The new knob is
    // set before the send so that it is in force when the command is handled, and it stays set
    // after the return until the next Clear.
    server.Faults().Clear();
    if (knob) server.Faults().Apply(knob);
    esrv.Send(request);
    return esrv.Receive();
}

// Authorizes the connection as the first player of the tests; true when the server took it.
bool Authorize(EsrvClient& esrv) {
    // Needs an earlier Login on the same server, since the first player to log in gets uid 1001
    // and the key here belongs to that uid.
    esrv.Send(Command("auth", "0", {{"cid", "1001"}, {"key", "K1001"}}));
    return esrv.Receive().GetString("err").empty();
}

// Gives each test its own content folder, state file and log. Servers are locals of the test body,
// so they are destroyed before the members that the log callback reaches through this.
struct GameServerTest : ::testing::Test {
    GameServerTest() {
        // Leftovers under the same name could hold an old state file and shift the expected uids,
        // so the folder is emptied first.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "content/en");
        // Plain text is enough for tests that compare only bytes and checksums. Tests that need
        // real rows replace these files through Write before they call Start.
        std::ofstream(Folder / "content/en/cards.amf") << "cards bytes";
        std::ofstream(Folder / "content/en/gameSettings.amf") << "settings bytes";
    }
    ~GameServerTest() override { fs::remove_all(Folder); }

    // Reads State at the time of the call, so a test can change or clear it between two servers.
    std::unique_ptr<GameServer> Start() {
        GameServerOptions options;
        options.ContentDir = (Folder / "content").string();
        options.StateFile = State;
        options.Now = [] { return Now; };
        options.Log = [this](const std::string& line) {
            // The lock lets the server log from a thread of its own while the test reads through
            // Lines.
            std::lock_guard lock(LogMutex);
            Logged.push_back(line);
        };
        return std::make_unique<GameServer>(options);
    }
    // Logs in over HTTP with the open id in both identity fields. A transport failure or a status
    // other than 200 gives a null Json, so tests check is_object() before they rely on the login.
    static Json Login(GameServer& server, const std::string& openId) {
        httplib::Client client("127.0.0.1", server.Peers().Http.Port());
        const Json body{{"auth", {{"mob", {{"device_id", openId}, {"unique_user_key", openId}}}}}, {"lang", "en"}};
        const auto answer = client.Post("/api/client.php?format=json&action=Auth:auth", body.dump(), "application/json");
        if (!answer || answer->status != 200) return Json();
        return Json::parse(answer->body);
    }
    // Fetches the content manifest, whose "templates" map a path such as "en/cards.amf" to its
    // md5. The HTTP body is the bare AMF message, without the length prefix used on the
    // event-server socket.
    static Amf Manifest(GameServer& server) {
        httplib::Client client("127.0.0.1", server.Peers().Http.Port());
        const auto answer = client.Get("/content/config_en.amf");
        if (!answer || answer->status != 200) return Amf();
        return Amf::Decode(PeerBytes(answer->body.begin(), answer->body.end()));
    }
    // A content table file, encoded as the content server serves it.
    void Write(const char* table, const Amf& rows) {
        const auto bytes = ORV::Data::Testing::Encode(rows);
        // Truncation replaces the fixture's placeholder of the same name. The temporary stream
        // closes at the end of the statement, so the bytes are on disk before the test starts its
        // server.
        std::ofstream(Folder / "content/en" / table, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Returns a copy taken under the lock, so the caller can search it while the server keeps
    // logging.
    std::vector<std::string> Lines() {
        std::lock_guard lock(LogMutex);
        return Logged;
    }

    // The test name and process id keep tests that run in parallel out of each other's folders.
    // Members are initialized in declaration order and before the constructor body, so Folder has
    // to stay above State, which is built from it.
    const fs::path Folder = fs::temp_directory_path() / ("game_server_" + std::string(::testing::UnitTest::GetInstance()
                                                                                         ->current_test_info()
                                                                                         ->name()) +
                                                "_" + std::to_string(::getpid()));
    std::string State = (Folder / "state.json").string();
    std::mutex LogMutex;
    std::vector<std::string> Logged;
};

TEST_F(GameServerTest, LoginNamesTheLocalPeersAndKnowsAReturningPlayer) {
    auto server = Start();
    const Json first = Login(*server, "OPEN-A");
    ASSERT_TRUE(first.is_object());
    const std::string https = server->AuthHost();
    EXPECT_EQ(first["uid"], "1001");
    EXPECT_EQ(first["lang"], "en");
    EXPECT_EQ(first["content"]["content_url"], https + "/content/");
    EXPECT_EQ(first["content"]["config_url"], "config_en.amf");
    EXPECT_EQ(first["esrv"]["host"], "127.0.0.1");
    EXPECT_EQ(first["esrv"]["port"], server->Peers().Esrv.Port());
    EXPECT_EQ(first["isMaintenance"], false);
    EXPECT_EQ(first["currentTime"], Now);
    // Uids count up from 1001 in order of first login. OPEN-B gets 1002, and OPEN-A then gets its
    // old 1001 back rather than 1003.
    EXPECT_EQ(Login(*server, "OPEN-B")["uid"], "1002");
    EXPECT_EQ(Login(*server, "OPEN-A")["uid"], "1001");
    // The refusal arrives with status 200 and an "error" field; with any other status Login would
    // return null and there would be no text to compare.
    EXPECT_EQ(Login(*server, "")["error"], "no open id");

    const Amf manifest = Manifest(*server);
    const std::string cards = manifest["templates"]["en/cards.amf"].GetString("md5");
    // The manifest's checksum has to match the file on disk, and the download below has to return
    // those same bytes.
    EXPECT_EQ(cards, ORV::Project::Utils::GetMd5(Folder / "content/en/cards.amf"));
    httplib::Client client("127.0.0.1", server->Peers().Http.Port());
    const auto table = client.Get("/content/en/cards.amf");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->body, "cards bytes");
}

TEST_F(GameServerTest, EventServerAnswersEachCommandOrNamesItInAnError) {
    auto server = Start();
    ASSERT_TRUE(Login(*server, "OPEN-A").is_object());
    EsrvClient esrv(server->Peers().Esrv.Port());
    ASSERT_TRUE(esrv.Connected());

    struct Case {
        const char* Name;
        Amf Request;
        std::string Err;  // empty: a plain reply
        std::string Pushed;
    };
    // All rows use one connection, so the refused "auth" rows also show that a refusal does not
    // close it.
    const Case cases[] = {
        {"auth of the logged-in player", Command("auth", "1", {{"cid", "1001"}, {"key", "K1001"}}), "", "userInfo"},
        {"auth with a wrong key", Command("auth", "2", {{"cid", "1001"}, {"key", "K9"}}), "auth: unknown player", ""},
        {"auth of a stranger", Command("auth", "3", {{"cid", "77"}, {"key", "K77"}}), "auth: unknown player", ""},
        {"fastPing", Command("fastPing", "4"), "", ""},
        {"an unknown command", Command("frobnicate", "5"), "unknown command: frobnicate", ""},
    };
    for (const auto& c : cases) {
        esrv.Send(c.Request);
        const Amf reply = esrv.Receive();
        EXPECT_EQ(reply.GetString("sq"), c.Request.GetString("sq")) << c.Name;
        EXPECT_EQ(reply.GetString("err"), c.Err) << c.Name;
        // Checked for rows without a push as well: there the missing entry reads as an empty
        // string, which equals the empty Pushed.
        EXPECT_EQ(reply["ev"][0].GetString("ec"), c.Pushed) << c.Name;
        if (!c.Pushed.empty()) {
            EXPECT_EQ(reply["ev"][0]["data"].GetInt("uid"), 1001) << c.Name;
            // A new player starts with 500 of money type 2. Other tests count from this same sum.
            EXPECT_EQ(reply["ev"][0]["data"]["money"].GetInt("2"), 500) << c.Name;
        }
    }
    // Bytes that are no AMF3 message: an error, and the connection still serves.
    esrv.SendBytes(PeerBytes{0xFF, 0x00});
    EXPECT_EQ(esrv.Receive().GetString("err"), "malformed frame");
    esrv.Send(Command("fastPing", "6"));
    EXPECT_EQ(esrv.Receive().GetString("sq"), "fastPing;6");
    const auto lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "game server: unknown command \"frobnicate\""), lines.end());

    // A push through the peer's endpoint reaches the open connection.
    httplib::Client client("127.0.0.1", server->Peers().Http.Port());
    const auto pushed = client.Post("/_peer/push", R"({"ec": "arbitraryRequest", "data": {"req": "clientCommand"}})",
                                    "application/json");
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->status, 200);
    // The push is an ordinary frame that no command asked for. It must be read here, or the next
    // Receive would take it for a reply.
    const Amf push = esrv.Receive();
    EXPECT_EQ(push["ev"][0].GetString("ec"), "arbitraryRequest");
    EXPECT_EQ(push["ev"][0]["data"].GetString("req"), "clientCommand");
    // A push without "ec" has no event name, and the endpoint answers 400.
    const auto refused = client.Post("/_peer/push", R"({"data": 1})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
}

TEST_F(GameServerTest, GameKnobsBendTheLoginTheProfileAndTheManifest) {
    auto server = Start();
    ASSERT_TRUE(Login(*server, "OPEN-A").is_object());
    // Taken before any knob is set, as the reference for both the damaged checksum and the
    // restored one.
    const std::string goodCards = Manifest(*server)["templates"]["en/cards.amf"].GetString("md5");
    struct Case {
        const char* Knob;
        std::function<void()> Check;
    };
    // The checks capture by reference and run later in the loop, so the server and goodCards must
    // outlive this table.
    const Case cases[] = {
        {"game.min_version=7", [&] { EXPECT_EQ(Login(*server, "OPEN-A")["platform"]["minClientVersion"], "7"); }},
        {"game.maintenance=60,120",
         [&] {
             const Json login = Login(*server, "OPEN-A");
             EXPECT_EQ(login["isMaintenance"], true);
             // The knob's two numbers are seconds from the server's clock: "60,120" gives a start
             // of 1700000060 and an end of 1700000120.
             EXPECT_EQ(login["maintenanceStartTime"], Now + 60);
             EXPECT_EQ(login["maintenanceEndTime"], Now + 120);
         }},
        {"game.maintenance=soon", [&] { EXPECT_EQ(Login(*server, "OPEN-A")["isMaintenance"], false); }},
        {"game.tutorial_phase=3", [&] { EXPECT_EQ(server->Profile("OPEN-A").value()["tutorialPhaseIndex"], 3); }},
        {"game.bad_md5=cards",
         [&] {
             const Amf templates = Manifest(*server)["templates"];
             EXPECT_NE(templates["en/cards.amf"].GetString("md5"), goodCards);
             // The damaged checksum keeps the normal length of 32, so it differs in content and
             // not in form. The other table keeps its true md5, since the knob names only "cards".
             EXPECT_EQ(templates["en/cards.amf"].GetString("md5").size(), 32u);
             EXPECT_EQ(templates["en/gameSettings.amf"].GetString("md5"),
                       ORV::Project::Utils::GetMd5(Folder / "content/en/gameSettings.amf"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Knob);
        server->Faults().Clear();
        server->Faults().Apply(c.Knob);
        c.Check();
    }
    // With the knobs gone the true md5 is back and the tutorial index reads 100 again, so the 3
    // seen above was never stored in the profile.
    server->Faults().Clear();
    EXPECT_EQ(Manifest(*server)["templates"]["en/cards.amf"].GetString("md5"), goodCards);
    EXPECT_EQ(server->Profile("OPEN-A").value()["tutorialPhaseIndex"], 100) << "a new player's tutorial is over";
}

TEST_F(GameServerTest, TheStateFileKeepsPlayersAcrossARestart) {
    {
        // The inner block destroys the first server, so the second can know these players only
        // from the state file.
        auto server = Start();
        EXPECT_EQ(Login(*server, "OPEN-A")["uid"], "1001");
        EXPECT_EQ(Login(*server, "OPEN-B")["uid"], "1002");
    }
    auto again = Start();
    EXPECT_EQ(Login(*again, "OPEN-B")["uid"], "1002");
    // The uid counter survives too: a new player gets 1003, not a number already given out.
    EXPECT_EQ(Login(*again, "OPEN-C")["uid"], "1003");

    std::ofstream(State, std::ios::trunc) << "[not a state]";
    // An unreadable state file stops the start with an exception, so known players are not
    // silently replaced by an empty state.
    EXPECT_THROW(Start(), std::runtime_error);
    // Without a state file nothing survives the run.
    State.clear();
    auto fresh = Start();
    // OPEN-B was 1002 in the saved state. Here it is the first login of an empty server, so it
    // gets 1001.
    EXPECT_EQ(Login(*fresh, "OPEN-B")["uid"], "1001");
}

TEST_F(GameServerTest, ProfileCommandsAreCheckedAgainstTheProfileAppliedAndPushedOrRefused) {
    using ORV::Data::Testing::List;
    using ORV::Data::Testing::Obj;
    using ORV::Data::Testing::Rows;
    // One upgrade step: level index 0 -> 1 for 2 copies and 100 gold.
    Write("cardRarity.amf",
          Rows({Obj({{"id", 1}, {"rarity", "common"}, {"upgrades", List({Obj({{"cardCost", 2}, {"money", 100}})})}})}));
    Write("cards.amf", Rows({Obj({{"id", 1}, {"rarity", "common"}}), Obj({{"id", 2}, {"rarity", "common"}}),
                             Obj({{"id", 5}, {"rarity", "common"}})}));
    auto server = Start();
    ASSERT_TRUE(Login(*server, "OPEN-A").is_object());
    const Json start = server->Profile("OPEN-A").value();
    // A new player owns ten copies of each card in the table at level 0, and the first deck holds
    // all three. Later expectations count from these values.
    EXPECT_EQ(start["cards"].dump(), R"({"1":{"count":10,"level":0},"2":{"count":10,"level":0},"5":{"count":10,"level":0}})");
    EXPECT_EQ(start["decks"].dump(), R"({"1":[1,2,5]})");
    EsrvClient esrv(server->Peers().Esrv.Port());
    ASSERT_TRUE(esrv.Connected());
    ASSERT_TRUE(Authorize(esrv));

    struct Case {
        const char* Name;
        const char* Knob;  // "name=value" or none
        Amf Request;
        std::string Err;
        std::string Pushed;  // the pushed keys' JSON, or none
    };
    // The rows share one profile, so their order is fixed. The first upgrade takes card 1 from 10
    // copies to 8 and gold from 500 to 400, and raises it to level 1. As the table has a single
    // step, the second row then finds the card at its last level. Card 2 could still pay for its
    // upgrade (10 copies, 400 gold), so its refusal can only come from the knob.
    const Case cases[] = {
        {"an upgrade the purse allows", nullptr, Request("cardUpgrade", 1, {{"cardId", Amf(1)}}), "",
         R"({"money":{"1":50,"2":400,"3":20},"cards":{"1":{"count":8,"level":1},"2":{"count":10,"level":0},"5":{"count":10,"level":0}}})"},
        {"an upgrade at the last level", nullptr, Request("cardUpgrade", 2, {{"cardId", Amf(1)}}),
         "cardUpgrade: card 1 is at its last level", ""},
        {"an upgrade of a card not owned", nullptr, Request("cardUpgrade", 3, {{"cardId", Amf(9)}}), "cardUpgrade: no card 9", ""},
        {"an upgrade refused by game.reject", "game.reject=cardUpgrade", Request("cardUpgrade", 4, {{"cardId", Amf(2)}}),
         "cardUpgrade: rejected", ""},
        {"a deck of owned cards", nullptr, Request("setUserDeck", 5, {{"deckIndex", Amf(1)}, {"deck", Amf::Parse(std::vector<int>{5, 2})}}),
         "", R"({"deckIndex":1,"decks":{"1":[5,2]}})"},
        {"a deck with a card not owned", nullptr,
         Request("setUserDeck", 6, {{"deckIndex", Amf(1)}, {"deck", Amf::Parse(std::vector<int>{5, 9})}}),
         "setUserDeck: card 9 is not owned", ""},
        {"a tutorial step", nullptr, Request("setTutorialPhase", 7, {{"tutorialPhaseIndex", Amf(3)}}), "",
         R"({"tutorialPhaseIndex":3})"},
        {"the season check", nullptr, Request("battlePassCheckSeason", 8, {}), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Amf reply = Exchange(*server, esrv, c.Knob, c.Request);
        EXPECT_EQ(reply.GetString("sq"), c.Request.GetString("sq"));
        EXPECT_EQ(reply.GetString("err"), c.Err);
        if (c.Pushed.empty()) {
            EXPECT_EQ(reply["ev"][0].GetString("ec"), "");
        } else {
            EXPECT_EQ(reply["ev"][0].GetString("ec"), "userInfo");
            const Json profile = server->Profile("OPEN-A").value();
            Json pushed = Json::parse(c.Pushed);
            // The expected values are compared with the stored profile; from the push itself only
            // the number of keys is checked, 2 for the upgrade (money and cards).
            for (const auto& [key, value] : pushed.items()) EXPECT_EQ(profile[key], value) << key;
            EXPECT_EQ(reply["ev"][0]["data"].AssocSize(), pushed.size());
        }
    }
    const Json end = server->Profile("OPEN-A").value();
    EXPECT_EQ(end["cards"]["2"]["level"], 0) << "the rejected upgrade changed nothing";

    // game.silent: no reply at all; the next command's reply is the next frame.
    server->Faults().Clear();
    server->Faults().Apply("game.silent=setUserDeck");
    // Exchange would wait for a reply that never comes, so two commands are sent and one frame is
    // read. That frame answers the ping, and the deck staying [5,2] shows that the silenced
    // command was not applied either.
    esrv.Send(Request("setUserDeck", 9, {{"deckIndex", Amf(1)}, {"deck", Amf::Parse(std::vector<int>{1})}}));
    esrv.Send(Command("fastPing", "10"));
    EXPECT_EQ(esrv.Receive().GetString("sq"), "fastPing;10");
    EXPECT_EQ(server->Profile("OPEN-A").value()["decks"].dump(), R"({"1":[5,2]})");
}


TEST_F(GameServerTest, TheShopSellsForTheGamesMoneyAndConfirmsStoreAndDebugPayments) {
    using ORV::Data::Testing::Encode;
    using ORV::Data::Testing::List;
    using ORV::Data::Testing::Obj;
    using ORV::Data::Testing::Rows;
    const auto write = [&](const char* table, const Amf& rows) {
        const auto bytes = Encode(rows);
        std::ofstream(Folder / "content/en" / table, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // A price is an object whose "choice" says which other fields it has: an amount and a money
    // type here, a list of store rates by platform in the next helper.
    const auto inGame = [](int amount, int moneyType) { return Obj({{"choice", "inGame"}, {"money", amount}, {"moneyType", moneyType}}); };
    const auto store = [](const char* sku) {
        return Obj({{"choice", "external"}, {"rates", List({Obj({{"rateId", sku}, {"platform", "android"}})})}});
    };
    write("platforms.amf", Rows({Obj({{"id", 1}, {"code", "android"}})}));
    write("moneyTypes.amf", Rows({Obj({{"id", 1}, {"code", 1}}), Obj({{"id", 2}, {"code", 2}})}));
    // Bonus 1: 100 gold.
    write("bonuses.amf",
          Rows({Obj({{"id", 1}, {"elements", List({Obj({{"data", Obj({{"choice", "money"}, {"money", 100}, {"moneyType", 2}})}})})}})}));
    // Three items for three outcomes: 1 costs 10 gems of the 50 a new player has, 2 is priced only
    // by a store sku, and 4 costs 1000 gems, more than the player holds.
    write("mobileBankItems.amf", Rows({Obj({{"id", 1}, {"price", inGame(10, 1)}, {"bonusBuy", 1}}),
                                       Obj({{"id", 2}, {"price", store("gems.small")}, {"bonusBuy", 1}}),
                                       Obj({{"id", 4}, {"price", inGame(1000, 1)}, {"bonusBuy", 1}})}));
    // Costs 20 gold and pays bonus 1, which is 100 gold, so each purchase leaves the player 80
    // gold richer.
    write("offers.amf", Rows({Obj({{"id", 11}, {"price", inGame(20, 2)}, {"bonusId", 1}})}));
    auto server = Start();
    ASSERT_TRUE(Login(*server, "OPEN-A").is_object());
    EsrvClient esrv(server->Peers().Esrv.Port());
    ASSERT_TRUE(esrv.Connected());
    ASSERT_TRUE(Authorize(esrv));
    struct Case {
        const char* Name;
        const char* Knob;
        Amf Request;
        std::int32_t Errcode;
        // The keys of "data", the pushes in "ev" and the player's money after it.
        std::vector<std::string> Data;
        std::vector<std::string> Events;
        std::string Money;
    };
    // Money carries over from row to row. From 50 gems and 500 gold, the bank item gives 40 and
    // 600, the offer 600 - 20 + 100 = 680, the daily slot 760, and the debug payment adds the
    // bonus without a charge: 860. Error codes 1, 2 and 3 stand for too little money, a
    // store-priced item and a store build. A game.reject refusal keeps errcode 0, so there the
    // absence of data, pushes and a money change is what shows it.
    const Case cases[] = {
        {"a bank item for gems", nullptr, Request("purchaseBankItem", 1, {{"bankItemId", Amf(1)}}), 0, {"bonusLog"}, {"userInfo"},
         R"({"1":40,"2":600,"3":20})"},
        {"short of gems", nullptr, Request("purchaseBankItem", 2, {{"bankItemId", Amf(4)}}), 1, {}, {}, R"({"1":40,"2":600,"3":20})"},
        {"a store-priced item is not sold for the game's money", nullptr, Request("purchaseBankItem", 3, {{"bankItemId", Amf(2)}}),
         2, {}, {}, R"({"1":40,"2":600,"3":20})"},
        {"an offer for gold", nullptr, Request("purchaseOffer", 4, {{"offerId", Amf(11)}}), 0, {"bonusLog", "offers"}, {"userInfo"},
         R"({"1":40,"2":680,"3":20})"},
        {"a daily slot", nullptr, Request("dailyOfferPurchase", 5, {{"offerId", Amf(11)}, {"slotNum", Amf(1)}}), 0,
         {"bonusLogs", "dailyOffers"}, {"userInfo"}, R"({"1":40,"2":760,"3":20})"},
        {"the debug payment, confirmed by its push", nullptr,
         Request("debugMakePayment", 6, {{"rateId", Amf(2)}, {"platform", Amf("android")}}), 0, {}, {"bankPayment", "userInfo"},
         R"({"1":40,"2":860,"3":20})"},
        {"no debug payment in a store flavour's run", "game.store_build",
         Request("debugMakePayment", 7, {{"rateId", Amf(2)}, {"platform", Amf("android")}}), 3, {}, {}, R"({"1":40,"2":860,"3":20})"},
        {"a video report", nullptr, Request("videoViewed", 8, {{"source", Amf("quest")}, {"status", Amf(3)}}), 0, {}, {},
         R"({"1":40,"2":860,"3":20})"},
        {"a purchase refused by game.reject", "game.reject=purchaseOffer", Request("purchaseOffer", 9, {{"offerId", Amf(11)}}), 0,
         {}, {}, R"({"1":40,"2":860,"3":20})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Amf reply = Exchange(*server, esrv, c.Knob, c.Request);
        EXPECT_EQ(reply.GetString("sq"), c.Request.GetString("sq"));
        EXPECT_EQ(reply.GetInt("errcode"), c.Errcode);
        std::vector<std::string> data, events;
        for (const auto& [key, value] : reply["data"].Content()) data.push_back(key);
        for (const Amf::Item& event : reply["ev"]) events.push_back(event.Value.GetString("ec"));
        // Comparing vectors makes the order count as well: "bankPayment" has to come before
        // "userInfo".
        EXPECT_EQ(data, c.Data);
        EXPECT_EQ(events, c.Events);
        EXPECT_EQ(server->Profile("OPEN-A").value()["money"].dump(), c.Money);
    }
    // Item 1 was bought with gems and item 2 through the debug payment. Offers and refused
    // purchases are not counted here.
    EXPECT_EQ(server->Profile("OPEN-A").value()["purchasedBankItems"].dump(), R"({"1":1,"2":1})");

    // The store's notice of a paid purchase: the payment's push follows on the connection.
    server->Faults().Clear();
    httplib::Client peer("127.0.0.1", server->Peers().Http.Port());
    // The payload is JSON text inside a JSON string. Its userId selects the player, and the sku
    // leads to bank item 2, whose store price carries it.
    const Json notice{{"sku", "gems.small"}, {"payload", R"({"type":"0","userId":"1001"})"}};
    const auto answer = peer.Post("/_peer/store", notice.dump(), "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    const Amf push = esrv.Receive();
    EXPECT_EQ(push["ev"][0].GetString("ec"), "bankPayment");
    EXPECT_EQ(push["ev"][0]["data"].GetInt("rateId"), 2);
    // The payload is the one accepted above, so the 400 is caused by the unknown sku alone.
    const auto unknown = peer.Post("/_peer/store", Json{{"sku", "nothing"}, {"payload", notice["payload"]}}.dump(), "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
}
TEST_F(GameServerTest, MetaCommandsKeepQuestsMailAndOffersInTheProfile) {
    using ORV::Data::Testing::Obj;
    using ORV::Data::Testing::Rows;
    Write("questTypes.amf", Rows({Obj({{"id", 1}, {"isDaily", 1}, {"resetDays", 127}})}));
    Write("quests.amf", Rows({Obj({{"id", 11}, {"type", 1}}), Obj({{"id", 12}, {"type", 1}}), Obj({{"id", 13}, {"type", 1}})}));
    Write("mailing.amf", Rows({Obj({{"id", 4}, {"title", "Welcome"}})}));
    Write("offers.amf", Rows({Obj({{"id", 21}, {"groupId", 1}}), Obj({{"id", 22}, {"groupId", 2}})}));
    auto server = Start();
    // Set before the login because the first login creates the profile with its welcome letter,
    // dated 300 seconds after Now.
    server->Faults().Apply("game.letter_in=300");
    ASSERT_TRUE(Login(*server, "OPEN-A").is_object());
    EXPECT_EQ(server->Profile("OPEN-A").value()["mail"]["welcome"]["date_start"], Now + 300);
    EsrvClient esrv(server->Peers().Esrv.Port());
    ASSERT_TRUE(esrv.Connected());
    ASSERT_TRUE(Authorize(esrv));

    int sq = 1;
    // Numbers the commands itself and, unlike Exchange, leaves the knobs alone: what Apply sets
    // here holds across sends until Clear.
    const auto send = [&](const std::string& rc, std::vector<std::pair<const char*, Amf>> keys) {
        esrv.Send(Request(rc, sq++, std::move(keys)));
        return esrv.Receive();
    };
    // Joins the pushed event names with spaces, so one comparison covers their number and order.
    // An empty string means nothing was pushed.
    const auto events = [](const Amf& reply) {
        std::string text;
        for (const Amf::Item& item : reply["ev"]) text += (text.empty() ? "" : " ") + item.Value.GetString("ec");
        return text;
    };
    const auto quests = [&] { return server->Profile("OPEN-A").value()["quests"].dump(); };

    // The clock offset moves the replies' "tms".
    server->Faults().Apply("game.clock_offset=90000");
    Amf reply = send("checkQuests", {});
    EXPECT_EQ(reply.GetInt("tms"), Now + 90000);
    EXPECT_EQ(events(reply), "userInfo");
    EXPECT_EQ(reply["ev"][0]["data"]["questTypeResetTime"].GetInt("1"), Now + 90000);
    // Two of the three quests are dealt. Quest 13 stays free, which makes it the only possible
    // replacement further down.
    EXPECT_EQ(quests(), R"({"11":{"goal":1,"status":1,"value":0},"12":{"goal":1,"status":1,"value":0}})");

    reply = send("finishQuest", {{"questId", Amf(11)}});
    EXPECT_EQ(server->Profile("OPEN-A").value()["quests"]["11"]["status"], 3);
    EXPECT_EQ(send("finishQuest", {{"questId", Amf(99)}}).GetString("err"), "finishQuest: no quest 99");

    Amf params = Obj({{"questId", 12}});
    reply = send("videoViewed", {{"source", Amf("quest")}, {"status", Amf(3)}, {"params", params}});
    EXPECT_EQ(events(reply), "questIsUpdated");
    // A completed video (status 3) moves quest 12 from status 1 to 2. In the next command status 2
    // marks a cancelled video, so no event follows.
    EXPECT_EQ(reply["ev"][0]["data"]["quest"].GetInt("status"), 2);
    reply = send("videoViewed", {{"source", Amf("questReroll")}, {"status", Amf(2)}, {"params", params}});
    EXPECT_EQ(events(reply), "") << "a cancelled video changes nothing";
    // A replacement: the old quest deleted, a quest not held added, in two pushes.
    reply = send("videoViewed", {{"source", Amf("questReroll")}, {"status", Amf(3)}, {"params", params}});
    EXPECT_EQ(events(reply), "questIsUpdated questIsUpdated");
    EXPECT_EQ(reply["ev"][0]["data"].GetInt("questId"), 12);
    // A deletion is told by a push that names the questId but has no "quest" key; the second push
    // carries the new quest in full.
    EXPECT_FALSE(reply["ev"][0]["data"].ContainsKey("quest"));
    EXPECT_EQ(reply["ev"][1]["data"].GetInt("questId"), 13);
    EXPECT_EQ(reply["ev"][1]["data"]["quest"].GetInt("status"), 1);
    EXPECT_EQ(quests(), R"({"11":{"goal":1,"status":3,"value":0},"13":{"goal":1,"status":1,"value":0}})");
    server->Faults().Apply("game.silent=videoViewed");
    // Sent without send(), which would wait for a reply that the knob holds back.
    esrv.Send(Command("videoViewed", std::to_string(sq++)));
    // The next reply is the ping's: the silent command had none.
    EXPECT_EQ(send("fastPing", {}).GetString("sq").rfind("fastPing;", 0), 0u);
    // This also drops the clock offset, so the mail and offer steps below run at Now again.
    server->Faults().Clear();

    // Mail: read, reward once, delete.
    reply = send("readLetter", {{"key", Amf("welcome")}});
    EXPECT_EQ(events(reply), "userInfo");
    EXPECT_EQ(reply["ev"][0]["data"]["mail"]["welcome"].GetInt("read"), 1);
    reply = send("getRewardLetter", {{"key", Amf("welcome")}});
    EXPECT_EQ(reply["data"]["bonusLog"]["1"].GetInt("money"), 100);
    EXPECT_EQ(reply["ev"][0]["data"]["mail"]["welcome"].GetInt("earned"), 1);
    // The "earned" mark set by the first claim blocks a second payout of the same 100.
    EXPECT_EQ(send("getRewardLetter", {{"key", Amf("welcome")}}).GetString("err"), "getRewardLetter: letter welcome is earned");
    server->Faults().Apply("game.reject=deleteLetter");
    // The rejected delete has to leave the letter in place, otherwise the real delete after it
    // would prove nothing.
    EXPECT_EQ(send("deleteLetter", {{"key", Amf("welcome")}}).GetString("err"), "deleteLetter: rejected");
    server->Faults().Clear();
    send("deleteLetter", {{"key", Amf("welcome")}});
    EXPECT_FALSE(server->Profile("OPEN-A").value()["mail"].contains("welcome"));

    // Offers: the next one is dealt for an hour once none runs.
    reply = send("getCurrentOffers", {});
    EXPECT_EQ(reply["data"]["offers"]["21"].GetInt("duration"), Now + 3600);
    // Still at the same clock time, so offer 21 is running and no second offer is dealt.
    EXPECT_EQ(send("getCurrentOffers", {})["data"]["offers"].AssocSize(), 1u);
    // One second past the end of offer 21 at Now + 3600, so the next call has to deal offer 22.
    // Its expected cooldown equals that end time and not the moved clock.
    server->Faults().Apply("game.clock_offset=3601");
    reply = send("getCurrentOffers", {});
    EXPECT_EQ(reply["data"]["offers"]["22"].GetInt("cooldown"), Now + 3600);

    reply = send("appRateSet", {{"value", Amf(4)}});
    EXPECT_EQ(reply["ev"][0]["data"].GetInt("appRate"), 4);
    EXPECT_EQ(reply["ev"][0]["data"].GetInt("appRateShown"), 1);
    // This command is checked only for being accepted, which here means a reply with no "err"
    // text.
    EXPECT_EQ(send("clientUserEvent", {{"action", Amf("offer")}, {"value", Amf("21")}, {"param", Amf("autoopen")}}).GetString("err"), "");
}

}  // namespace
}  // namespace Modules::ServerConnection::Testing
