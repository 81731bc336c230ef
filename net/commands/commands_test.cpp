/*
 * Pins down what commands send, log and store. The body tests build commands, encode and decode
 * them, and compare a compact rendering with golden text; others compare the request log,
 * character by character where its layout matters. The outcome tests drive the callbacks directly,
 * without a session. The cache tests take commands through Serialize and Deserialize and feed in
 * damaged entries. Sequence numbers are set by hand, since a new command has UniqId 0 until
 * something numbers it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/commands/account_commands.h"
#include "net/commands/auth_command.h"
#include "net/commands/bank_commands.h"
#include "net/commands/developer_commands.h"
#include "net/commands/fight_commands.h"
#include "net/commands/internal/base64.h"
#include "net/commands/mail_matching_commands.h"
#include "net/commands/progress_commands.h"
#include "net/api/logger.h"
#include "platform/log/log_capture.h"

namespace Modules::ServerConnection::Commands {
namespace {

// A compact text of a value: maps in key order, lists in order, doubles with a "d".
std::string Render(const Amf& value) {
    switch (value.GetAmfType()) {
        case Amf::AmfType::Undefined: return "undef";
        case Amf::AmfType::True: return "true";
        case Amf::AmfType::False: return "false";
        case Amf::AmfType::Integer: return std::to_string(value.IntValue());
        case Amf::AmfType::Double: {
            char text[32];
            // %g drops trailing zeros, so 61.5 gives 61.5d and 10.0 gives 10d. The suffix makes a
            // golden body fail when a double turns into an integer.
            std::snprintf(text, sizeof text, "%gd", value.DoubleValue());
            return text;
        }
        case Amf::AmfType::String: return "\"" + value.StringValue() + "\"";
        default: break;
    }
    std::string out;
    // The same rule as in the log and the cache: an array without elements has no list form and
    // renders as {}.
    if (value.AssocSize() == 0 && value.IndexedSize() > 0) {
        for (const auto& element : value.ToList()) out += (out.empty() ? "" : ",") + Render(element);
        return "[" + out + "]";
    }
    for (const auto& [key, element] : value.Content()) out += (out.empty() ? "" : ",") + key + ":" + Render(element);
    return "{" + out + "}";
}

// The body as the server decodes it from the written bytes.
std::string Wire(const CommandBase& command) {
    // Goes through Write and Decode instead of rendering Body() directly, so the AMF encoding is
    // under test too.
    std::vector<std::uint8_t> bytes;
    command.Write(bytes);
    Amf decoded;
    // A failed decode is reported here, apart from the mismatch of text it would also cause.
    EXPECT_GT(decoded.Decode(bytes.data(), bytes.size()), 0);
    return Render(decoded);
}

// A report with two rounds, a squad and two damage rows, shared by the golden body and the cache
// round trip. Its durations, such as 61.5 and 9.5, are exact in binary, so widening float to
// double adds no stray digits to the expected text.
FightFinishReport TwoRoundBotDuel() {
    FightFinishReport report;
    report.IsWinner = true;
    report.HostUid = 11;
    report.BotId = 900;
    report.OpponentRating = 1200;
    report.OpponentRatingMax = 1300;
    report.RoundsCount = 2;
    report.WinRoundCount = 2;
    report.BattleTotalDuration = 61.5f;
    report.Rounds = {{1, 20.5f, 10.0f}, {1, 19.0f, 9.5f}};
    Amf squad;
    squad["card"] = Amf(5);
    report.LastSquad = {squad};
    // The two rows take opposite branches. Unit 7 hit the castle, so its column 3 is written and
    // no kill; unit 8 has killedUnitId 44 and dead, and no column.
    report.Damage = {{7, 0, true, true, 0, 3}, {8, 44, false, false, 1, 0}};
    report.MinFps = 30;
    report.AverageFps = 58;
    return report;
}

TEST(CommandBodies, EveryClassWritesItsGoldenBody) {
    ServerApi::Session session;
    session.Uid = 42;
    session.Lang = "ru";
    session.Esrv.Eid = 7;
    session.Esrv.Key = "K";
    session.Esrv.Tag = "v1";
    // The co-op report names an opponent with a uid and a bot id on purpose: its golden body
    // expects zeros in those keys. Both reports also show the deck index going out one higher, 0
    // as 1 and 1 as 2.
    FightStartReport coop{true, 0, FightOpponent{5, true, 900, 1, 2}, {}};
    FightStartReport duel{false, 1, FightOpponent{5, false, 0, 1000, 1100}, {{3, 1, 2}}};
    // Make is a function, so each command is created inside the checking loop and not while the
    // table is being built.
    struct Case {
        std::function<std::shared_ptr<CommandBase>()> Make;
        std::string Body;
    };
    // Adds the two closing keys common to every body. Without own keys the comma goes too: own("",
    // "fp") gives {sq:"fp;7",rc:"fp"}.
    const auto own = [](std::string keys, std::string rc) {
        return "{" + keys + (keys.empty() ? "" : ",") + "sq:\"" + rc + ";7\",rc:\"" + rc + "\"}";
    };
    const Case cases[] = {
        {[] { return std::make_shared<AccountDeleteCommand>(); }, own("", "accountDelete")},
        {[] { return std::make_shared<AccountUndeleteCommand>(); }, own("", "accountUndelete")},
        {[] { return std::make_shared<AddCardsCommand>(std::vector<std::pair<int, int>>{{12, 3}, {40, 1}}); },
         own("cards:{12:3,40:1}", "setUserData")},
        {[] { return std::make_shared<AppRateSetCommand>(5); }, own("value:5", "appRateSet")},
        {[] { return std::make_shared<AppRateShowCommand>(); }, own("", "appRateShow")},
        {[&] { return std::make_shared<AuthCommand>(session, true, "udid"); },
         own("eid:7,cid:\"42\",key:\"K\",v:\"v1\",country:\"RU\",lang:\"ru\",deviceId:\"udid\",http:false,"
             "reconnectUniqid:undef,disableLoginFines:true",
             "auth")},
        {[] { return std::make_shared<BankChestRerollSlotCommand>(3, 1); }, own("bankItemId:3,slotId:1", "bankChestRerollSlot")},
        {[] { return std::make_shared<BankChestSelectRewardCommand>(3, 1, 2); },
         own("bankItemId:3,slotId:1,selectIndex:2", "bankChestSelectReward")},
        {[] { return std::make_shared<BankChestTakeCommand>(3); }, own("bankItemId:3", "bankChestTake")},
        {[] { return std::make_shared<BankChestsClearCommand>(); }, own("bankChests:{},quiet:true", "setUserData")},
        {[] { return std::make_shared<BankLuckLootboxInitCommand>(8); }, own("bankItemId:8", "bankChestFortuneInit")},
        {[] { return std::make_shared<BattlePassBuyRewardLevelCommand>(); }, own("", "battlePassBuyRewardLevel")},
        {[] { return std::make_shared<BattlePassCheckSeasonCommand>(); }, own("", "battlePassCheckSeason")},
        {[] { return std::make_shared<BattlePassGetRewardLastSeasonCommand>(); }, own("", "battlePassGetRewardLastSeason")},
        {[] { return std::make_shared<BattlePassRewardCollectCommand>(30, true); },
         own("points:30,isPremium:true", "battlePassRewardCollect")},
        {[] { return std::make_shared<CardUpgradeCommand>(105); }, own("cardId:105", "cardUpgrade")},
        {[] { return std::make_shared<CheckQuestsCommand>(); }, own("", "checkQuests")},
        {[] { return std::make_shared<ClientUserEventCommand>("a", "b", "c"); },
         own("action:\"a\",value:\"b\",param:\"c\"", "clientUserEvent")},
        {[] { return std::make_shared<DailyOfferPurchaseCommand>(4, 2); }, own("offerId:4,slotNum:2", "dailyOfferPurchase")},
        {[] { return std::make_shared<DebugPaymentCommand>(9, "android"); },
         own("rateId:9,platform:\"android\"", "debugMakePayment")},
        {[] { return std::make_shared<DeleteLetterCommand>("L1"); }, own("key:\"L1\"", "deleteLetter")},
        {[] { return std::make_shared<FastPingCommand>(); }, own("", "fp")},
        {[] { return std::make_shared<FightFinishCommand>(TwoRoundBotDuel()); },
         own("type:\"duel\",isWinner:1,hostUid:11,opponentUid:0,opponentRating:1200,opponentRatingMax:1300,"
             "botId:900,opponentLeave:0,roundsCount:2,winRoundCount:2,battleTotalDuration:61.5d,"
             "roundInfo:[{winner:1,fightDuration:20.5d,prepareDuration:10d},{winner:1,fightDuration:19d,"
             "prepareDuration:9.5d}],lastSquad:[{card:5}],squadDamage:[{unitId:7,damagedCastle:true,roundIndex:0,"
             "col:3},{unitId:8,damagedCastle:false,roundIndex:1,killedUnitId:44,dead:true}],minFps:30,"
             "averageFps:58,isEscaper:0",
             "fightFinish")},
        {[&] { return std::make_shared<FightStartedCommand>(coop); },
         own("type:\"coop\",deckIndex:1,botId:0,opponentUid:0,opponentRating:0,opponentRatingMax:0,mobs:{}",
             "fightStarted")},
        {[&] { return std::make_shared<FightStartedCommand>(duel); },
         own("type:\"duel\",deckIndex:2,botId:0,opponentUid:5,opponentRating:1000,opponentRatingMax:1100,"
             "mobs:[{specialCell:3,row:1,col:2}]",
             "fightStarted")},
        {[] { return std::make_shared<GetCurrentOffersCommand>(); }, own("", "getCurrentOffers")},
        {[] { return std::make_shared<GetDailyOffersCommand>(); }, own("", "getDailyOffers")},
        {[] { return std::make_shared<GetDailyRewardCommand>(); }, own("", "dailyRewardGet")},
        {[] { return std::make_shared<GetRewardLetterCommand>("L2"); }, own("key:\"L2\"", "getRewardLetter")},
        {[] { return std::make_shared<LeagueRewardCollectCommand>(1500); }, own("rating:1500", "leagueRewardCollect")},
        {[] { return std::make_shared<MatchingCancelCommand>(); }, own("", "matchingCancel")},
        {[] { return std::make_shared<MatchingCoopCancelCommand>(); }, own("", "matchingCoopCancel")},
        {[] { return std::make_shared<MatchingCoopStartCommand>(RegionPings{{"eu", 40}, {"us", 120}}); },
         own("pings:{eu:40,us:120}", "matchingCoopStart")},
        {[] { return std::make_shared<MatchingStartCommand>(RegionPings{{"asia", 90}}); },
         own("pings:{asia:90}", "matchingStart")},
        {[] { return std::make_shared<OpenLootboxCommand>(6); }, own("boxId:6", "openLootbox")},
        {[] { return std::make_shared<PurchaseBankItemCommand>(21); }, own("bankItemId:21", "purchaseBankItem")},
        {[] { return std::make_shared<PurchaseOfferCommand>(22); }, own("offerId:22", "purchaseOffer")},
        {[] { return std::make_shared<QuestCompleteCommand>(17); }, own("questId:17", "finishQuest")},
        {[] { return std::make_shared<ReadLetterCommand>("L3"); }, own("key:\"L3\"", "readLetter")},
        {[] { return std::make_shared<SendLogsCommand>("http://logs/1"); }, own("data:\"http://logs/1\"", "clientCommand")},
        {[] { return std::make_shared<SetCurrencyCommand>(100, 5, 0); }, own("money:{1:5,2:100,3:0}", "setUserData")},
        {[] { return std::make_shared<SetSkillCommand>(std::vector<std::pair<std::string, int>>{{"hp", 2}}); },
         own("skills:{hp:2}", "setUserData")},
        {[] { return std::make_shared<SetTutorialPhaseCommand>(3); }, own("tutorialPhaseIndex:3", "setTutorialPhase")},
        {[] { return std::make_shared<SetUserDeckCommand>(0, std::vector<int>{4, 5}); },
         own("deckIndex:1,deck:[4,5]", "setUserDeck")},
        {[] { return std::make_shared<SetUserSettingsCommand>(true, false, "Nick", "en"); },
         own("isMusicOn:1,isSoundOn:0,name:\"Nick\",lang:\"en\"", "setUserSettings")},
        {[] { return std::make_shared<SetValueCommand>("k", "v"); }, own("key:\"k\",value:\"v\"", "setValue")},
        {[] { return std::make_shared<TutorialStepCompleteCommand>("step1"); }, own("name:\"step1\"", "tutorialStepComplete")},
        {[] { return std::make_shared<VideoClaimRewardCommand>(); }, own("", "videoChestBonusOpen")},
        {[] { return std::make_shared<VideoPlacementNotAvailCommand>("chest"); },
         own("placement:\"chest\"", "videoPlacementNotAvail")},
        {[] { return std::make_shared<VideoViewedCommand>("bank", 1); }, own("source:\"bank\",status:1,params:{}", "videoViewed")},
    };
    EXPECT_EQ(std::size(cases), 50u);  // 49 classes, FightStartedCommand twice
    for (const auto& c : cases) {
        auto command = c.Make();
        // Must match the 7 in own(): Sq() is put together on each call, so setting the number
        // after construction is enough.
        command->UniqId = 7;
        // The key order counts as well, since the rendering follows the order of the decoded
        // content.
        EXPECT_EQ(Wire(*command), c.Body) << command->CommandEvent();
        EXPECT_EQ(command->Rc, command->CommandEvent());
    }
}

TEST(CommandBodies, AnEidOver32BitsIsLoggedAndTakenAs32Bits) {
    Platform::LogCapture log;
    ServerApi::Session session;
    // The lower 32 bits of 2^32 + 9 are 9, the value expected in the eid key.
    session.Esrv.Eid = (std::int64_t{1} << 32) + 9;
    AuthCommand command(session, false, "id");
    EXPECT_EQ(command.Value("eid").IntValue(), 9);
    // Counts warnings alone, because creating the command also logs an info line.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), 1u);
}

TEST(CommandBodies, TheLoginsKeyAndOpenIdNeverReachTheRequestLog) {
    ServerApi::Session session;
    session.Esrv.Key = "secret-key";
    AuthCommand command(session, false, "open-udid-123");
    // ToJsonString itself holds the values in clear, so the masking has to happen on its text
    // before it is logged.
    const std::string masked = ServerApi::Logger::Mask(command.ToJsonString());
    EXPECT_EQ(masked.find("secret-key"), std::string::npos);
    EXPECT_EQ(masked.find("open-udid-123"), std::string::npos);
    // Makes sure the mask leaves other keys readable; an empty result would pass the two checks
    // above.
    EXPECT_NE(masked.find("\"country\""), std::string::npos);
}

TEST(CommandBodies, ANewCommandLogsItsCreationWithSequenceZero) {
    Platform::LogCapture log;
    CardUpgradeCommand command(1);
    // The 0 is the UniqId at construction, and the space at the end belongs to the format. A later
    // number never shows in this line, because it is written by the constructor.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"#esrv# Command created, Sq: cardUpgrade;0, Rc cardUpgrade "}));
}

TEST(CommandBodies, TheRequestLogFlattensListsAndKeepsMaps) {
    SetUserDeckCommand deck(1, {4, 5});
    deck.UniqId = 3;
    // Parsed first, so this test checks values and not layout; the next one compares the exact
    // text.
    const auto json = nlohmann::json::parse(deck.ToJsonString());
    EXPECT_EQ(json["deck"], "4, 5");
    EXPECT_EQ(json["deckIndex"], 2);
    // The sequence carries the number set above, joined to the wire name by a semicolon.
    EXPECT_EQ(json["sq"], "setUserDeck;3");
    SetCurrencyCommand money(1, 2, 3);
    // The key "1" holds hard currency, the constructor's second argument, hence 2.
    EXPECT_EQ(nlohmann::json::parse(money.ToJsonString())["money"]["1"], 2);
}

// The request log's exact text (the library's two-space JSON): escapes, UTF-8, nested and
// empty maps, flattened lists, doubles from floats, null and booleans.
TEST(CommandBodies, TheRequestLogTextIsExact) {
    FightFinishReport report;
    report.RoundsCount = 2;
    // 61.1 has no exact float, so the log shows the widened double, 61.099998474121094.
    report.BattleTotalDuration = 61.1f;
    // Inside a flattened list numbers take the AMF text form with up to 15 significant digits:
    // 0.1f becomes 0.100000001490116 and 1e-6f becomes 9.99999997475243E-07.
    report.Rounds = {{1, 20.5f, 0.1f}, {0, 3.0f, 1e-6f}};
    // Swaps the branches of the other report: unit 4 has a kill but no castle hit, so its column 3
    // is left out; unit 5 hit the castle and is dead.
    report.Damage = {{4, 104, true, false, 1, 3}, {5, 0, false, true, 2, 1}};
    // The quotes inside the name are not escaped by the list's own text form; the log then escapes
    // the whole text once, so every quote in it gets a single backslash. The empty map shows how
    // an element without entries looks.
    report.LastSquad = {CommandBase::Map({{"id", Amf(3)}, {"name", Amf("a \"b\"")}}), CommandBase::Map({})};
    ServerApi::Session session;
    session.Esrv.Key = "k";
    const std::vector<std::pair<std::shared_ptr<CommandBase>, std::string>> cases = {
        {std::make_shared<CardUpgradeCommand>(105), R"({
  "cardId": 105,
  "sq": "cardUpgrade;7",
  "rc": "cardUpgrade"
})"},
        {std::make_shared<SetValueCommand>("quote\"back\\slash/\n\t\b\f\r\x01\x1f", "caf\xc3\xa9 \xe2\x82\xac"), R"({
  "key": "quote\"back\\slash/\n\t\b\f\r\u0001\u001f",
  "value": "café €",
  "sq": "setValue;7",
  "rc": "setValue"
})"},
        {std::make_shared<SetCurrencyCommand>(1, -2, 268435456), R"({
  "money": {
    "1": -2,
    "2": 1,
    "3": 268435456
  },
  "sq": "setUserData;7",
  "rc": "setUserData"
})"},
        {std::make_shared<VideoViewedCommand>("bank", 1), R"({
  "source": "bank",
  "status": 1,
  "params": {},
  "sq": "videoViewed;7",
  "rc": "videoViewed"
})"},
        {std::make_shared<FightFinishCommand>(report), R"({
  "type": "duel",
  "isWinner": 0,
  "hostUid": 0,
  "opponentUid": 0,
  "opponentRating": 0,
  "opponentRatingMax": 0,
  "botId": 0,
  "opponentLeave": 0,
  "roundsCount": 2,
  "winRoundCount": 0,
  "battleTotalDuration": 61.099998474121094,
  "roundInfo": " {\n    \"winner\":1, \n    \"fightDuration\":20.5, \n    \"prepareDuration\":0.100000001490116, \n    \n },  {\n    \"winner\":0, \n    \"fightDuration\":3, \n    \"prepareDuration\":9.99999997475243E-07, \n    \n }",
  "lastSquad": " {\n    \"id\":3, \n    \"name\":\"a \"b\"\", \n    \n },  {\n    \n }",
  "squadDamage": " {\n    \"unitId\":4, \n    \"damagedCastle\":false, \n    \"roundIndex\":1, \n    \"killedUnitId\":104, \n    \n },  {\n    \"unitId\":5, \n    \"damagedCastle\":true, \n    \"roundIndex\":2, \n    \"col\":1, \n    \"dead\":true, \n    \n }",
  "minFps": 0,
  "averageFps": 0,
  "isEscaper": 0,
  "sq": "fightFinish;7",
  "rc": "fightFinish"
})"},
        {std::make_shared<AuthCommand>(session, true, "id"), R"({
  "eid": 0,
  "cid": "0",
  "key": "k",
  "v": "",
  "country": "RU",
  "lang": "",
  "deviceId": "id",
  "http": false,
  "reconnectUniqid": null,
  "disableLoginFines": true,
  "sq": "auth;7",
  "rc": "auth"
})"},
        {std::make_shared<SetUserDeckCommand>(0, std::vector<int>{}), R"({
  "deckIndex": 1,
  "deck": {},
  "sq": "setUserDeck;7",
  "rc": "setUserDeck"
})"},
    };
    for (const auto& [command, text] : cases) {
        // The pair is const, but the command behind its shared pointer is not, so the number can
        // still be set.
        command->UniqId = 7;
        EXPECT_EQ(command->ToJsonString(), text) << command->CommandEvent();
    }
}

// Once the transport error is told, Answered() is true and the later Succeed and Fail return at
// once. Both transport callbacks still run, in the order they were added, because they belong to
// the same outcome.
TEST(CommandOutcomes, OnlyTheFirstOutcomeIsTold) {
    CardUpgradeCommand command(1);
    std::vector<std::string> seen;
    command.OnSuccess.Add([&](const Amf&) { seen.push_back("success"); });
    command.OnTransportError.Add([&](const std::string& e) { seen.push_back(e); });
    command.OnTransportError.Add([&](const std::string&) { seen.push_back("second"); });
    command.FailTransport("timeout");
    command.Succeed(Amf());
    command.Fail("err");
    EXPECT_EQ(seen, (std::vector<std::string>{"timeout", "second"}));
}

TEST(CommandOutcomes, CallbacksRunInOrderPastTheFewHeldInPlaceAndOnesAddedMeanwhileWaitForTheNext) {
    CallbackList<int> list;
    std::vector<std::string> seen;
    // Three of these five fit the in-place array and the other two go to the vector, so one run
    // crosses from one store to the other.
    for (int i = 0; i < 5; ++i) list.Add([&seen, i](int v) { seen.push_back(std::to_string(i) + ":" + std::to_string(v)); });
    // Added from inside a run, several times over, so that the overflow grows while it runs.
    list.Add([&](int) {
        // Eight more actions can force the vector to reallocate while an action stored in it is
        // running. Invoke runs a copy of each action, so the running one stays alive.
        for (int k = 0; k < 8; ++k) list.Add([&seen](int v) { seen.push_back("late:" + std::to_string(v)); });
    });
    // An empty action is ignored and not counted; otherwise Invoke would call it.
    list.Add(nullptr);
    list.Invoke(1);
    // Invoke fixed its count at 6 before starting: the five numbered actions and the one that
    // adds. The eight late ones lie beyond that.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:1", "1:1", "2:1", "3:1", "4:1"}));
    seen.clear();
    list.Invoke(2);
    // Now 14 actions run: five numbered, the adding one, which records nothing itself, and the
    // eight late ones. The eight it adds this time wait again.
    EXPECT_EQ(seen.size(), 5u + 8u);
    EXPECT_EQ(seen.back(), "late:2");
}

// ---- the cache entry

TEST(CommandCache, AFightFinishRoundTripsWithItsListsOfMaps) {
    FightFinishCommand written(TwoRoundBotDuel());
    // 12.5 is exact in binary, so the float can be compared for equality after its trip through
    // JSON.
    written.StartSendingTime = 12.5f;
    const auto entry = CommandBase::Serialize(written);
    ASSERT_TRUE(entry);
    // Neither the class name nor the Base64 text may hold a '|'; a change to either that lets one
    // in fails here.
    EXPECT_EQ(entry->find('|'), std::string::npos);
    EXPECT_EQ(entry->substr(0, entry->find(';')), FightFinishCommand::CacheName);
    auto read = CommandBase::Deserialize(*entry);
    ASSERT_NE(dynamic_cast<FightFinishCommand*>(read.get()), nullptr);
    // Equal bodies include equal sequences, which works because both commands still have UniqId 0.
    EXPECT_EQ(Wire(*read), Wire(written));
    EXPECT_EQ(read->StartSendingTime, 12.5f);
    EXPECT_EQ(read->UniqId, 0);
}

TEST(CommandCache, ATutorialPhaseKeepsItsIndexProperty) {
    SetTutorialPhaseCommand written(6);
    const auto entry = *CommandBase::Serialize(written);
    const auto json = nlohmann::json::parse(*Internal::Base64Decode(entry.substr(entry.find(';') + 1)));
    // The cache uses the property name Index, while Value below asks for the wire key; the two
    // names must not be mixed up.
    EXPECT_EQ(json["Index"], 6);
    EXPECT_EQ(json["Rc"], "setTutorialPhase");
    auto read = CommandBase::Deserialize(entry);
    EXPECT_EQ(read->Value("tutorialPhaseIndex").IntValue(), 6);
}

TEST(CommandCache, BadEntriesGiveNone) {
    Platform::LogCapture log;
    const std::string name = SetTutorialPhaseCommand::CacheName;
    // Wraps a text in a valid class name and valid Base64, so that the entry can fail only at the
    // JSON stage or later.
    const auto json = [&](const std::string& text) { return name + ";" + Internal::Base64Encode(text); };
    // The cases follow the order of the checks in Deserialize: separator, class, Base64, JSON
    // syntax, object, types and unknown property. The last one nests 32000 arrays under Rc and
    // then repeats Rc with a plain string, so the depth has to be seen in the text itself and not
    // in the parsed result.
    const std::string cases[] = {
        "",
        "NoSeparator",
        "System.IO.File, mscorlib;e30=",
        name + ";not base64!",
        json("not json"),
        json("[1]"),
        json(R"({"Index":"six"})"),
        json(R"({"Rc":5})"),
        json(R"({"Unknown":1})"),
        json(R"({"Index":1,"Rc":)" + std::string(32000, '[') + std::string(32000, ']') + R"(,"Rc":"x"})"),
    };
    for (const auto& c : cases) EXPECT_EQ(CommandBase::Deserialize(c), nullptr) << c;
    // A card upgrade has no cache class name, so it gives no entry at all, not an empty one.
    EXPECT_EQ(CommandBase::Serialize(CardUpgradeCommand(1)), std::nullopt);
}

TEST(CommandCache, Base64RoundTripsAndRejectsDamage) {
    // Lengths 0 to 4 cover each padding case: one byte over a group of three needs two '=', two
    // bytes need one, and a full group none. The last text has a zero byte, so its length is given
    // explicitly.
    for (const std::string& text : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
        EXPECT_EQ(Internal::Base64Decode(Internal::Base64Encode(text)), text);
    }
    // A fixed pair is needed besides the round trips, which would also pass if both directions
    // shared the same mistake.
    EXPECT_EQ(Internal::Base64Encode("ab"), "YWI=");
    // In turn: a length that is not a multiple of four, padding in the middle, a character outside
    // the alphabet, and padding at the front.
    for (const char* bad : {"YWI", "Y=I=", "YW*=", "=WI="}) EXPECT_EQ(Internal::Base64Decode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace Modules::ServerConnection::Commands
