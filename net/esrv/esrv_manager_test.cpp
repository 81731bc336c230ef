/*
 * Checks the session's rules against a scripted server and a clock that the tests step by hand. A
 * test logs in, sends commands, steps frames so that the manager can pass them on, then scripts a
 * reply, a push or a failure. Results are read from the requests the server recorded, which start
 * with the login's "auth", and from the outcome list of a watched command. Sending merely queues,
 * so frames must pass before the requests are read; a scripted reply is handled at once.
 * Connection settings have to be changed before LogIn, which hands the session over.
 */
#include "net/esrv/esrv_manager.h"

#include <gtest/gtest.h>

#include "core/env/server_time.h"
#include "core/utils/time_utils.h"
#include "net/commands/account_commands.h"
#include "net/commands/fight_commands.h"
#include "net/commands/progress_commands.h"
#include "net/esrv/esrv_test_fixture.h"
#include "net/esrv/profile_requests_binder.h"

namespace ORV::Loader::Testing {
namespace {

using Modules::ServerConnection::CommandBase;
using Modules::ServerConnection::Commands::CardUpgradeCommand;
using Modules::ServerConnection::Commands::FightFinishCommand;
using Modules::ServerConnection::Commands::GetDailyRewardCommand;
using Modules::ServerConnection::Commands::SetValueCommand;
using Modules::ServerConnection::Testing::ScriptedServer;
using Modules::Streams::Core::Streams;


// What became of one command: its outcomes in order.
struct Outcomes {
    // Tests compare the whole list, so a second outcome for the same command fails them just as a
    // wrong one does.
    std::vector<std::string> Seen;
    // The callbacks capture this object, so it must stay in place for as long as the command can
    // still be answered.
    void Watch(CommandBase& command) {
        command.OnSuccess.Add([this](const Amf&) { Seen.push_back("success"); });
        command.OnError.Add([this](const std::string& e) { Seen.push_back("error " + e); });
        command.OnTransportError.Add([this](const std::string& e) { Seen.push_back("transport " + e); });
    }
};

// Holds one outcome list for all the commands sent through SendWatched. A test that declares its
// own outcomes hides this one.
struct EsrvManagerTest : EsrvBench {
    Outcomes outcomes;
    // Sends a command whose outcomes are watched and lets it go out.
    template <class C, class... Args>
    std::shared_ptr<C> SendWatched(Args&&... args) {
        auto command = std::make_shared<C>(std::forward<Args>(args)...);
        // Watching comes before Send so that no outcome can be missed; the two frames then carry
        // the command from the queue to the server.
        outcomes.Watch(*command);
        command->Send();
        Frames(2);
        return command;
    }
};

TEST_F(EsrvManagerTest, CommandsGoOutOneAtATimeEachAfterTheReplyBefore) {
    LogIn();
    ASSERT_TRUE(Manager->LoggedIn());
    std::vector<std::shared_ptr<CardUpgradeCommand>> commands;
    for (int id : {1, 2, 3}) {
        commands.push_back(std::make_shared<CardUpgradeCommand>(id));
        commands.back()->Send();
    }
    // All three commands are queued by now, and three frames would let them all leave if the
    // manager did not wait for replies.
    Frames(3);
    ASSERT_EQ(Server.Rcs(), (std::vector<std::string>{"auth", "cardUpgrade"}));
    // Two replies release the second and the third command; the third itself stays unanswered.
    for (int i = 0; i < 2; ++i) {
        Server.ReplyTo(Server.Requests().back());
        Frames(2);
    }
    EXPECT_EQ(Server.Rcs(), (std::vector<std::string>{"auth", "cardUpgrade", "cardUpgrade", "cardUpgrade"}));
    // Numbers are given out from 1 and the login took that one, so the first card upgrade is
    // number 2.
    EXPECT_EQ(Server.Requests()[1].Sq(), "cardUpgrade;2");
    EXPECT_EQ(Server.Requests()[3].Body.GetInt("cardId"), 3);
}

TEST_F(EsrvManagerTest, PushesAreRaisedBeforeTheSuccessCallbackAndTheClockIsSet) {
    LogIn();
    std::vector<std::string> order;
    auto user = Streams::Subscribe<Amf>(SyncEvent::UpdateUserInfo, [&](const Amf& data) {
        order.push_back("userInfo " + std::to_string(data.GetInt("gold")));
    });
    auto command = std::make_shared<CardUpgradeCommand>(105);
    command->OnSuccess.Add([&](const Amf& reply) { order.push_back("success " + reply.GetString("sq")); });
    command->Send();
    Frames(2);
    // A push is an element of the reply's "ev" list: "ec" names it and "data" is what its
    // subscribers receive.
    Amf data;
    data["gold"] = Amf(40);
    Amf element;
    element["ec"] = Amf("userInfo");
    element["data"] = data;
    Amf reply;
    // The reply carries the command's own sq, which is how the manager matches it to the command
    // in flight.
    reply["sq"] = Amf(command->Sq());
    reply["tms"] = Amf(1700000000);
    reply["ev"].Add(element);
    Server.Reply(reply);
    // One message held both the push and the answer, so this order comes from the manager and not
    // from the order of arrival.
    EXPECT_EQ(order, (std::vector<std::string>{"userInfo 40", "success " + command->Sq()}));
    // The reply's "tms" of 1700000000 has to come back unchanged from the server clock as a Unix
    // time in seconds.
    EXPECT_EQ(ORV::Project::Utils::GetUnixTimeStampUtc(ORV::Project::ServerTime::LastServerTimestamp()), 1700000000);
}

TEST_F(EsrvManagerTest, EveryPushNameRaisesItsEvent) {
    struct Case {
        const char* Ec;
        SyncEvent Event;
    };
    // Several names share one event: "userInfo" and "mailUpdate" both raise UpdateUserInfo, and
    // three bank names raise BankPaymentResult.
    const Case cases[] = {
        {"userInfo", SyncEvent::UpdateUserInfo},        {"mailUpdate", SyncEvent::UpdateUserInfo},
        {"matchingSuccess", SyncEvent::MatchingDuelSuccess}, {"fightResult", SyncEvent::FightResult},
        {"reset", SyncEvent::AppReset},                 {"matchingCoopSuccess", SyncEvent::MatchingCoopSuccess},
        {"arbitraryRequest", SyncEvent::ArbitraryRequest}, {"matchingCoopError", SyncEvent::MatchingCoopError},
        {"bankPayment", SyncEvent::BankPaymentResult},  {"purchaseBankItem", SyncEvent::BankPaymentResult},
        {"purchaseOffer", SyncEvent::BankPaymentResult}, {"offerPayment", SyncEvent::OfferPaymentResult},
        {"questIsUpdated", SyncEvent::QuestIsUpdated},  {"seasonEnd", SyncEvent::SeasonEnd},
    };
    LogIn();
    for (const auto& c : cases) {
        int seen = 0;
        auto subscription = Streams::Subscribe<Amf>(c.Event, [&](const Amf& data) {
            // The payload repeats the push name, so the count also proves that the data reached
            // the subscriber intact.
            if (data.GetString("name") == c.Ec) ++seen;
        });
        Amf data;
        data["name"] = Amf(c.Ec);
        Server.Push(c.Ec, data);
        EXPECT_EQ(seen, 1) << c.Ec;
    }
    // A name without an event, here with a number for data, has to pass through without disturbing
    // the session.
    Server.Push("unknownPush", Amf(1));
}

TEST_F(EsrvManagerTest, AnErrorReplyCallsTheErrorCallbackOnlyAndClosesTheWaitingScreenAfterIt) {
    LogIn();
    auto command = std::make_shared<GetDailyRewardCommand>();
    Outcomes outcomes;
    outcomes.Watch(*command);
    // Runs while the error is being delivered; a close count still at 0 shows that the screen
    // closes after the callbacks.
    command->OnError.Add([this](const std::string&) { EXPECT_EQ(WaitingCloses, 0); });
    command->Send();
    EXPECT_EQ(WaitingOpens, 1);
    Frames(2);
    Server.ReplyTo(Server.Requests().back(), "no reward");
    // A second reply with the same sq finds no command in flight and must not add an outcome.
    Amf again;
    again["sq"] = Amf(command->Sq());
    Server.Reply(again);
    EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"error no reward"}));
    EXPECT_EQ(WaitingCloses, 1);
}

TEST_F(EsrvManagerTest, BadMessagesAreIgnoredAndLogged) {
    LogIn();
    auto command = SendWatched<CardUpgradeCommand>(1);
    const std::string sq = command->Sq();
    Amf notArray(5);
    Amf sqNotText;
    sqNotText["sq"] = Amf(3);
    Amf errNotText;
    errNotText["sq"] = Amf(sq);
    errNotText["err"] = Amf(1);
    Amf evNotList;
    evNotList["sq"] = Amf(sq);
    evNotList["ev"] = Amf("x");
    // The last two messages carry the right sq but a malformed "err" or "ev". They are dropped
    // whole, so the command stays in flight and can still be answered below.
    for (const Amf& message : {notArray, sqNotText, errNotText, evNotList}) Manager->ProcessDataFromAmf(message);
    EXPECT_TRUE(outcomes.Seen.empty());
    EXPECT_GE(Log.Texts(Platform::LogLevel::Warning).size(), 4u);
    // A negative, a textual and a far too large server time, sent without an sq: the clock part is
    // exercised alone and must not upset the session.
    for (const Amf& tms : {Amf(-4), Amf("5"), Amf(1e300)}) {
        Amf badTms;
        badTms["tms"] = tms;
        Manager->ProcessDataFromAmf(badTms);
    }
    // A bad time spoils just the clock update: the same message still answers its command, unlike
    // the malformed ones above.
    Amf badTms;
    badTms["sq"] = Amf(sq);
    badTms["tms"] = Amf(-4);
    Manager->ProcessDataFromAmf(badTms);
    EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"success"}));
}

TEST_F(EsrvManagerTest, NothingIsHandedToATransportThatIsNotUpYet) {
    Server.Creations = {ScriptedServer::Creation::Pending};
    // Sent before Connect, so the login waits in the queue, which also keeps it alive once this
    // temporary pointer is gone.
    std::make_shared<Modules::ServerConnection::Commands::AuthCommand>(Session, false, "id")->Send();
    Manager->Connect(Session, nullptr, nullptr);
    Frames(4);
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_EQ(Manager->QueuedCount(), 1u);
    // Ends the pending socket creation as a failure. The manager falls back to long-polling, and
    // the login leaves over that transport.
    Server.FinishCreation(false);
    Frames(6);
    ASSERT_EQ(Server.Requests().size(), 1u);
    EXPECT_EQ(Server.Requests()[0].Kind, Transport::HttpAmf);
    EXPECT_TRUE(Manager->LoggedIn());
}

// The card upgrade is queued before the login, yet the login overtakes it, because other commands
// are held until a login has succeeded.
TEST_F(EsrvManagerTest, OnlyLoginsLeaveTheQueueUntilTheLoginSucceeded) {
    auto early = std::make_shared<CardUpgradeCommand>(9);
    early->Send();
    // Without the automatic answer the login stays pending, which gives the test a moment to see
    // that the card upgrade is held.
    Server.AutoLogin = false;
    LogIn();
    EXPECT_EQ(Server.Rcs(), (std::vector<std::string>{"auth"}));
    Server.ReplyTo(Server.Requests().back());
    Frames(2);
    EXPECT_EQ(Server.Rcs(), (std::vector<std::string>{"auth", "cardUpgrade"}));
}

// ---- timeouts

TEST_F(EsrvManagerTest, ASocketTimeoutIsToldOnceAndALateReplyCallsNothing) {
    Session.Esrv.ConnectionSettings.RequestTimeout = 5;
    LogIn();
    auto command = SendWatched<CardUpgradeCommand>(1);
    // Ten frames of one second go past the limit of 5; the frames after the timeout must not tell
    // the command again.
    Frames(10, 1.0);
    EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"transport Esrv request timeout error! command: cardUpgrade"}));
    // Still one connection: over the socket a timeout ends the command but keeps the link, unlike
    // the long-polling case below.
    EXPECT_EQ(Server.Created(), 1);
    // The command was taken out of flight when it timed out, so its late reply matches nothing.
    Server.ReplyTo(Server.Requests().back());
    EXPECT_EQ(outcomes.Seen.size(), 1u);
    EXPECT_EQ(Manager->InFlight(), nullptr);
}

TEST_F(EsrvManagerTest, AnHttpTimeoutReconnectsAndTheTimedOutCommandIsNotSentAgain) {
    Session.Esrv.ConnectionSettings.RequestTimeout = 5;
    // The failed socket creation makes the session run over long-polling, where a timeout also
    // renews the connection.
    Server.Creations = {ScriptedServer::Creation::Fail};
    LogIn();
    ASSERT_EQ(Server.Kinds().back(), Transport::HttpAmf);
    auto command = SendWatched<CardUpgradeCommand>(1);
    // Eight one-second frames pass the limit of 5; the four short ones after them leave time for
    // the reconnection and its login.
    Frames(8, 1.0);
    Frames(4);
    EXPECT_EQ(outcomes.Seen.size(), 1u);
    EXPECT_EQ(Server.Rcs(), (std::vector<std::string>{"auth", "cardUpgrade", "auth"}));
    EXPECT_TRUE(Manager->LoggedIn());
}

// ---- reconnection

TEST_F(EsrvManagerTest, ReconnectionAttemptsFollowTheSettings) {
    // One row of settings with the moments at which new connections are expected.
    struct Case {
        std::int32_t Attempts;
        double Cooldown;
        std::vector<double> AttemptTimes;  // seconds after the failure
    };
    // The first attempt comes at once and the setting counts the further ones, a cooldown apart.
    // With 2 attempts and a cooldown of 3 there are three connections, at 0, 3 and 6 seconds.
    const Case cases[] = {{0, 0, {0}}, {2, 3, {0, 3, 6}}, {3, 2, {0, 2, 4, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Attempts);
        // Cleared first, because assigning directly would build the new manager while the old one
        // and its wiring still exist.
        Manager = nullptr;
        Binder = nullptr;
        Manager = std::make_unique<EsrvManager>(Factory, Clock, Prefs, &Waiting);
        Binder = std::make_unique<Testing::HubWiring>(*Manager);
        NetworkErrors = 0;
        Session.Esrv.ConnectionSettings.ReconnectAttempts = c.Attempts;
        Session.Esrv.ConnectionSettings.ReconnectCooldown = c.Cooldown;
        LogIn();
        // The server counts connections over all the rows, so this row's attempts are measured
        // from here.
        const int before = Server.Created();
        auto command = std::make_shared<CardUpgradeCommand>(1);
        Outcomes outcomes;
        outcomes.Watch(*command);
        // An unconfirmed command is held through the reconnection, so it is told when the attempts
        // run out and not at the first failure.
        Server.ConfirmSends = false;
        command->Send();
        Frames(2);
        const double failedAt = Clock.Now();
        std::vector<double> attempts;
        Server.Fail("Socket send error");
        // At 0.01 seconds a frame the loop covers up to 10 seconds, beyond the longest row's 6,
        // and stops as soon as the manager gives up.
        for (int i = 0; i < 1000 && NetworkErrors == 0; ++i) {
            const int created = Server.Created();
            Frame(0.01);
            // A higher count means that this frame started an attempt. It is refused at once, so
            // that the manager has to wait for the next one.
            if (Server.Created() != created) {
                attempts.push_back(Clock.Now() - 0.01 - failedAt);
                Server.Fail("refused");
            }
        }
        // Must hold before the loop below indexes both lists. The tolerance there grows with the
        // frames each failure costs: 0.02 for the first attempt, 0.08 for the third.
        ASSERT_EQ(attempts.size(), c.AttemptTimes.size());
        // Each failure reaches the session one frame after it happened.
        for (std::size_t i = 0; i < attempts.size(); ++i)
            EXPECT_NEAR(attempts[i], c.AttemptTimes[i], 0.02 + 0.03 * static_cast<double>(i)) << i;
        EXPECT_EQ(NetworkErrors, 1);
        EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"transport Esrv reconnection not possible"}));
        EXPECT_EQ(Server.Created() - before, static_cast<int>(c.AttemptTimes.size()));
        // The server is shared by all the rows, and the next login expects sends to be confirmed
        // again.
        Server.ConfirmSends = true;
    }
}

TEST_F(EsrvManagerTest, AfterAReconnectionTheReloginGoesFirstThenTheHeldCommandsInOrder) {
    LogIn();
    // The first command goes out unconfirmed and the second waits behind it, so the failure finds
    // one in flight and one queued.
    Server.ConfirmSends = false;
    auto first = std::make_shared<CardUpgradeCommand>(1);
    auto second = std::make_shared<SetValueCommand>("k", "v");
    first->Send();
    second->Send();
    Frames(2);
    Server.Fail("Socket send error");
    auto third = std::make_shared<CardUpgradeCommand>(3);
    Frame();
    // Sent one frame after the failure, so it joins the queue while the session is reconnecting.
    third->Send();
    Server.ConfirmSends = true;
    Frames(6);
    const auto& requests = Server.Requests();
    ASSERT_GE(requests.size(), 4u);
    // Requests 0 and 1 are the first login and the first command; 2 is the re-login, marked by
    // "reconnectUniqid"; 3 is the first command again under its old sq.
    EXPECT_EQ(requests[2].Rc(), "auth");
    EXPECT_FALSE(requests[2].Body["reconnectUniqid"].IsUndef());
    EXPECT_EQ(requests[3].Sq(), first->Sq());
    EXPECT_EQ(WaitingOpens, 1);
    EXPECT_EQ(WaitingCloses, 1);
}

// A confirmed command may already have been carried out by the server, and sending it again could
// apply it twice. It gets the transport's own error text instead.
TEST_F(EsrvManagerTest, AConfirmedCommandLostWithTheTransportIsToldAndNotResent) {
    LogIn();
    auto command = SendWatched<SetValueCommand>("k", "v");
    Server.Fail("Socket receive error");
    Frames(6);
    EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"transport Socket receive error"}));
    EXPECT_EQ(Server.Rcs(), (std::vector<std::string>{"auth", "setValue", "auth"}));
}

TEST_F(EsrvManagerTest, ARefusedReloginGivesUpAndTellsTheHeldCommands) {
    LogIn();
    Server.ConfirmSends = false;
    auto command = SendWatched<CardUpgradeCommand>(1);
    // Keeps the re-login pending so that the test can refuse it by hand.
    Server.AutoLogin = false;
    Server.Fail("Socket send error");
    Frames(4);
    ASSERT_EQ(Server.Requests().back().Rc(), "auth");
    Server.ReplyTo(Server.Requests().back(), "banned");
    EXPECT_EQ(NetworkErrors, 1);
    // The held command is told that reconnecting is not possible; the server's reason, "banned",
    // does not reach it.
    EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"transport Esrv reconnection not possible"}));
    EXPECT_TRUE(Waiting.IsOpen());
}

TEST_F(EsrvManagerTest, ADropDuringTheLoadersLoginGivesItTheReloginsReply) {
    Server.AutoLogin = false;
    auto login = LogIn();
    Outcomes outcomes;
    outcomes.Watch(*login);
    Server.Fail("Socket receive error");
    // Turned on after the drop, so the first login stays unanswered and the re-login succeeds.
    Server.AutoLogin = true;
    Frames(6);
    EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"success"}));
    // Two logins and no third: the loader's login was not sent again but took the answer of the
    // re-login.
    EXPECT_EQ(Server.Rcs(), (std::vector<std::string>{"auth", "auth"}));
    EXPECT_TRUE(Manager->LoggedIn());
}

TEST_F(EsrvManagerTest, AStaleReplyOfTheOldConnectionIsIgnored) {
    LogIn();
    Server.ConfirmSends = false;
    auto command = SendWatched<CardUpgradeCommand>(1);
    // Kept to show below that the resent command goes out under the same number.
    auto staleSq = Server.Requests().back().Sq();
    Server.Fail("Socket send error");
    Server.AutoLogin = false;
    Frames(3);
    // The old link is gone: nothing of it reaches the session.
    EXPECT_TRUE(outcomes.Seen.empty());
    // The latest request is now the re-login; answering it releases the held command.
    Server.ReplyTo(Server.Requests().back());
    Frames(3);
    EXPECT_EQ(Server.Requests().back().Sq(), staleSq);
    Server.ReplyTo(Server.Requests().back());
    EXPECT_EQ(outcomes.Seen, (std::vector<std::string>{"success"}));
}

TEST_F(EsrvManagerTest, DisconnectForgetsCommandsSilently) {
    LogIn();
    auto command = SendWatched<CardUpgradeCommand>(1);
    // This command opens the waiting screen and stays queued behind the card upgrade, which is in
    // flight.
    auto waiting = std::make_shared<GetDailyRewardCommand>();
    waiting->Send();
    ASSERT_TRUE(Waiting.IsOpen());
    Streams::Raise(SyncEvent::ReloadApp);
    Frames(2);
    EXPECT_TRUE(outcomes.Seen.empty());
    // The screen closes although its command got no outcome; otherwise it would stay up after the
    // reload.
    EXPECT_FALSE(Waiting.IsOpen());
    EXPECT_EQ(Manager->InFlight(), nullptr);
    EXPECT_EQ(Manager->QueuedCount(), 0u);
}

// ---- the command cache

TEST_F(EsrvManagerTest, ACachedCommandIsKeptFromItsQueueingUntilItsAnswer) {
    LogIn();
    auto fight = std::make_shared<FightFinishCommand>();
    fight->Send();
    // Checked before a frame has passed: the entry is written on queueing, not on sending.
    EXPECT_TRUE(Manager->HasCachedCommand());
    Frames(2);
    Server.ReplyTo(Server.Requests().back());
    EXPECT_FALSE(Manager->HasCachedCommand());
}

TEST_F(EsrvManagerTest, AReplayDropsBadEntriesAndRemovesAnsweredOnes) {
    const auto entry = *CommandBase::Serialize(Modules::ServerConnection::Commands::SetTutorialPhaseCommand(4));
    // Entries are separated by "|". This list holds an empty one, an unknown command, a valid one
    // and the valid one cut by four characters; the valid one alone may survive.
    Prefs.SetString(EsrvManager::CachedCommands, "|Nope;AAAA|" + entry + "|" + entry.substr(0, entry.size() - 4));
    Manager = nullptr;
    Binder = nullptr;
    Manager = std::make_unique<EsrvManager>(Factory, Clock, Prefs, &Waiting);
    Binder = std::make_unique<Testing::HubWiring>(*Manager);
    LogIn();
    ASSERT_TRUE(Manager->HasCachedCommand());
    auto replay = Manager->SendCachedCommand();
    // The bad entries are gone from the preferences already, while the good one stays until its
    // answer.
    EXPECT_EQ(Prefs.GetString(EsrvManager::CachedCommands), entry);
    Frames(2);
    ASSERT_EQ(Server.Requests().back().Rc(), "setTutorialPhase");
    EXPECT_EQ(Server.Requests().back().Body.GetInt("tutorialPhaseIndex"), 4);
    // An error is an answer too: it rejects the promise and removes the entry, so the next start
    // does not replay it.
    Server.ReplyTo(Server.Requests().back(), "err");
    EXPECT_TRUE(replay.IsRejected());
    EXPECT_FALSE(Manager->HasCachedCommand());
}

TEST_F(EsrvManagerTest, AReloginCarriesDisableLoginFinesWhenAFightFinishIsHeld) {
    LogIn();
    Server.ConfirmSends = false;
    std::make_shared<CardUpgradeCommand>(1)->Send();
    Frames(2);
    // Queued behind the unanswered card upgrade, so the report has not been sent when the
    // transport fails. Being held is enough to set the flag on the re-login.
    std::make_shared<FightFinishCommand>()->Send();
    Server.Fail("Socket send error");
    Frames(4);
    ASSERT_EQ(Server.Requests()[2].Rc(), "auth");
    EXPECT_TRUE(Server.Requests()[2].Body.GetBool("disableLoginFines"));
    EXPECT_TRUE(Manager->HasCachedCommand());
}

TEST_F(EsrvManagerTest, TheProfilesRequestsBecomeCommandsAndTheChestsComeBack) {
    LogIn();
    ProfileRequestsBinder requests;
    ORV::Data::IProfileRequests& profile = requests;
    profile.SetValue("hint", "1");
    Frames(2);
    EXPECT_EQ(Server.Requests().back().Body.GetString("key"), "hint");
    // Without this reply the next request would stay in the queue.
    Server.ReplyTo(Server.Requests().back());
    // Starts at -1 so that a callback that never ran cannot pass for a state.
    int chests = -1;
    profile.InitLuckLootbox(8, [&](const Amf& bankChests) { chests = bankChests["8"].GetInt("state"); });
    Frames(2);
    ASSERT_EQ(Server.Requests().back().Rc(), "bankChestFortuneInit");
    Amf reply;
    reply["sq"] = Amf(Server.Requests().back().Sq());
    // The callback gets the "bankChests" part of the reply's data, keyed by the chest id as text:
    // chest 8 is found under "8" with state 2.
    reply["data"]["bankChests"]["8"]["state"] = Amf(2);
    Server.Reply(reply);
    EXPECT_EQ(chests, 2);
}

}  // namespace
}  // namespace ORV::Loader::Testing
