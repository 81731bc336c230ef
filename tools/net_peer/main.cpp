// The loopback peers by hand: an event server over TCP and the client API / long-poll endpoint
// over HTTP and HTTPS, with live fault knobs, until interrupted.
//
//   net_peer --tcp 7000 --https 8443 --content DIR --record run.jsonl --fault tcp.split=7
//
// Prints the ports and the path of the CA the client must trust ("cacert"). Knobs change while
// it runs: curl -d '{"tcp.split":3}' http://127.0.0.1:PORT/_peer/faults
//
//   net_peer --game --content assets/Storage --state build/run-data/server.json
//
// runs the local game server instead: the same peers, answering the login, the content and the
// event server's main road (net/testing/game_server.h), with the game.* knobs as well.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/testing/esrv_peer.h"
#include "net/testing/fault_plan.h"
#include "net/testing/game_server.h"
#include "net/testing/http_peer.h"
#include "net/testing/loopback_peers.h"
#include "net/testing/recorder.h"
#include "net/testing/reply_script.h"
#include "net/testing/test_certificates.h"
#include "tools/cli/command_line.h"

#include <nlohmann/json.hpp>

namespace {

using namespace Modules::ServerConnection::Testing;

// The knobs the peers read, with the form of their value: a switch (a bare name means on) or a
// whole number of at least 0; http.location is any text. The HTTPS peer reads http.* as https.*.
enum class Form { Switch, Count, Text, Window };
// Built once, on the first call. CheckFault looks names up here, so a knob missing from this table
// is refused on the command line, and the form beside a name decides which values pass.
const std::map<std::string, Form>& Knobs() {
    static const std::map<std::string, Form> knobs = [] {
        std::map<std::string, Form> all = {
            {"tcp.refuse", Form::Switch},     {"tcp.blackhole", Form::Switch}, {"tcp.drop_after", Form::Count},
            {"tcp.delay_ms", Form::Count},    {"tcp.split", Form::Count},      {"tcp.garbage", Form::Switch},
            {"tcp.oversized", Form::Switch},  {"tcp.negative", Form::Switch},  {"tcp.bad_zlib", Form::Switch},
            {"tcp.wrong_u", Form::Switch},    {"tcp.slow_read_ms", Form::Count}, {"tcp.silence", Form::Switch},
            {"tcp.pack_above", Form::Count},
            {"game.min_version", Form::Count},  {"game.maintenance", Form::Window},
            {"game.tutorial_phase", Form::Count}, {"game.bad_md5", Form::Text}, {"game.auth_error", Form::Switch},
            {"game.reject", Form::Text},        {"game.silent", Form::Text},
            {"game.clock_offset", Form::Count},
        };
        const std::map<std::string, Form> http = {
            {"status", Form::Count},    {"location", Form::Text}, {"delay_ms", Form::Count}, {"silence", Form::Switch},
            {"hold_ms", Form::Count},   {"truncate", Form::Switch}, {"alter", Form::Switch},  {"slow_ms", Form::Count},
            {"huge", Form::Count},      {"pack_above", Form::Count},
        };
        // Each entry of the short list goes in twice: "status" becomes http.status and
        // https.status, so a knob added to that list is accepted under both prefixes with the same
        // form.
        for (const auto& [name, form] : http) {
            all.emplace("http." + name, form);
            all.emplace("https." + name, form);
        }
        return all;
    }();
    return knobs;
}

// Digits only, with no sign, space or point. The limit of 18 digits keeps the number below 10^18,
// which fits a signed 64-bit integer. Empty text fails, which is how CheckFault turns down a count
// knob given without a value.
bool Count(const std::string& text) {
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
}

// "knob=value" checked against the knob's form; empty when good.
std::string CheckFault(const std::string& assignment) {
    // The first '=' splits the text, so a value may hold more of them, as a URL with a query in
    // http.location does. Without '=' the position is npos and substr returns the whole text as
    // the knob's name.
    const auto equals = assignment.find('=');
    const std::string knob = assignment.substr(0, equals);
    const auto found = Knobs().find(knob);
    if (found == Knobs().end()) return "unknown knob: " + knob + " (the knobs are listed in net/testing/fault_plan.h)";
    // A bare name and an empty value are told apart: "tcp.refuse" is accepted, while "tcp.refuse="
    // is not, its value being neither 0 nor 1. For a text knob it is the other way round:
    // "http.location=" passes and "http.location" does not.
    const bool bare = equals == std::string::npos;
    const std::string value = bare ? std::string() : assignment.substr(equals + 1);
    switch (found->second) {
        case Form::Switch:
            if (!bare && value != "0" && value != "1") return knob + " is a switch: " + knob + " or " + knob + "=0|1";
            break;
        case Form::Count:
            if (!Count(value)) return knob + " takes a whole number: " + knob + "=N";
            break;
        case Form::Text:
            if (bare) return knob + " takes a value: " + knob + "=TEXT";
            break;
        case Form::Window: {
            const auto comma = value.find(',');
            // A leading minus is taken off before the digit check, so a window may have begun
            // already: "-60,3600" runs from a minute ago to an hour ahead. The split is at the
            // first comma, so in "1,2,3" the second part is "2,3" and fails.
            const auto seconds = [](std::string text) { return Count(text[0] == '-' ? text.substr(1) : text); };
            if (comma == std::string::npos || !seconds(value.substr(0, comma)) || !seconds(value.substr(comma + 1)))
                return knob + " takes two whole numbers of seconds from now: " + knob + "=START,END";
            break;
        }
    }
    return {};
}

// A JSON value as the event server's AMF value.
Amf ToAmf(const nlohmann::json& value) {
    if (value.is_object()) {
        // Containers are converted by one recursive call per item. Object members keep their names
        // as keys and array items get the integers from 0, so {"a":[5,6]} becomes a map whose "a"
        // holds 5 at 0 and 6 at 1.
        Amf out;
        for (const auto& [key, item] : value.items()) out[key] = ToAmf(item);
        return out;
    }
    if (value.is_array()) {
        Amf out;
        for (std::size_t i = 0; i < value.size(); ++i) out[static_cast<int>(i)] = ToAmf(value[i]);
        return out;
    }
    if (value.is_boolean()) return Amf::Parse(value.get<bool>());
    // This test has to come before is_number, which is true for integers as well: 7 becomes a
    // 32-bit integer here and 7.5 goes on to the double below. JSON null matches none of the tests
    // and ends as a default-built Amf.
    if (value.is_number_integer()) return Amf(value.get<std::int32_t>());
    if (value.is_number()) return Amf(value.get<double>());
    if (value.is_string()) return Amf(value.get<std::string>());
    return Amf();
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<int> tcp;
    std::optional<int> http;
    std::optional<int> https;
    std::string content;
    std::string record;
    std::string state;
    bool game = false;
    std::vector<std::string> faults;
    std::string match;
    // Makes the reader of one port option. The optional is filled only after the text has passed
    // the range check, so it stays empty for an option not given, which differs from 0, the
    // request for any free port. The reader keeps a reference, so the optional must outlive the
    // reader.
    auto port = [](std::optional<int>& out) -> Tools::Cli::Reader {
        return [&out](const std::string& value) {
            std::int32_t number = 0;
            if (!Tools::Cli::Int(number, 0, 65535)(value).empty()) return "not a port (0..65535; 0: any free one): " + value;
            out = number;
            return std::string();
        };
    };
    Tools::Cli::CommandLine line(
        "net_peer",
        "[--game [--state FILE]] [--tcp PORT] [--http PORT] [--https PORT] [--content DIR] [--record FILE] "
        "[--match FILE] [--fault KNOB=VALUE]...",
        "Runs the loopback peers until interrupted: the event server over TCP and the client API and long-poll\n"
        "endpoint over HTTP and HTTPS, with fault knobs that also change while it runs\n"
        "(curl -d '{\"tcp.split\":3}' http://127.0.0.1:PORT/_peer/faults). Prints each peer's port and the CA\n"
        "the client must trust (\"cacert\"). With --game it is the local game server: the login, the content of\n"
        "--content (a compiled pack, one folder per language) and the event server's main road, and it also\n"
        "prints the client's --auth-host (\"auth-host URL\").");
    line.Flag("--game", "run the local game server (every peer, on free ports unless given)", game);
    line.Option("--state", "FILE", "with --game: keep the players' profiles in FILE across runs", "none",
                Tools::Cli::Text(state));
    line.Option("--tcp", "PORT", "the event server's port; 0: any free one", "none, or 0 when no port is given",
                port(tcp));
    line.Option("--http", "PORT", "the HTTP peer's port; 0: any free one", "none, or 0 when no port is given", port(http));
    line.Option("--https", "PORT", "the HTTPS peer's port; 0: any free one", "none, or 0 when no port is given",
                port(https));
    line.Option("--content", "DIR", "a folder the HTTP peers serve as the content download", "none; assets/Storage with --game",
                Tools::Cli::Text(content));
    line.Option("--record", "FILE", "append every frame and request to FILE (JSON lines)", "none", Tools::Cli::Text(record));
    line.Option("--match", "FILE",
                "answer \"matchingStart\" (\"matchingCoopStart\") with the push \"matchingSuccess\" "
                "(\"matchingCoopSuccess\") whose data is FILE's JSON object",
                "none", Tools::Cli::Text(match));
    line.Option("--fault", "KNOB[=VALUE]", "set a fault knob (net/testing/fault_plan.h lists them); repeatable", "none",
                [&faults](const std::string& value) {
                    // Checked while the options are read, before a port is opened. The text is
                    // kept as typed and applied once there is a plan to take it.
                    if (std::string why = CheckFault(value); !why.empty()) return why;
                    faults.push_back(value);
                    return std::string();
                });
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;
    std::error_code error;
    if (!content.empty() && !std::filesystem::is_directory(content, error)) {
        return line.Fail("--content " + content + ": not a folder");
    }
    if (!record.empty()) {
        if (std::filesystem::is_directory(record, error)) return line.Fail("--record " + record + ": a folder, not a file");
        // Opening for append tries the path without losing the lines of an earlier run, and
        // creates the file when it does not exist. The temporary stream closes at once; the
        // recorder is given the path later.
        if (!std::ofstream(record, std::ios::app)) return line.Fail("--record " + record + ": cannot write");
    }
    if (!state.empty() && !game) return line.Fail("--state needs --game");
    if (game && content.empty()) content = "assets/Storage";
    // Checked again because the default folder was filled in after the first check.
    if (game && !std::filesystem::is_directory(content, error)) return line.Fail("--content " + content + ": not a folder");
    // Naming one port starts just that peer; naming none starts all three on free ports. With
    // --game the zeros set here also pass the test for given ports below.
    if (!tcp && !http && !https) tcp = http = https = 0;
    Amf matchData;
    if (!match.empty()) {
        std::ifstream file(match);
        if (!file) return line.Fail("--match " + match + ": cannot read");
        // With exceptions turned off, broken JSON gives a discarded value, which is not an object,
        // so malformed text and a wrong top-level type end in the same message.
        const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
        if (!json.is_object()) return line.Fail("--match " + match + ": not a JSON object");
        matchData = ToAmf(json);
    }

    // Interrupts wait for sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // A new thread inherits the signal mask of the one that starts it, so the block has to come
    // before the peers are built. A thread with these signals open could take Ctrl-C by its
    // default action, which ends the process without running the destructors.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    try {
        FaultPlan plan;
        for (const auto& fault : faults) plan.Apply(fault);
        Recorder recorder;
        if (!record.empty()) recorder.RecordTo(record);
        ReplyScript script;
        // Every seat that asks for a match gets the same one, in the reply to its command.
        const auto answerMatches = [&matchData](ReplyScript& to) {
            for (const auto& pair : {std::pair<std::string, std::string>{"matchingStart", "matchingSuccess"},
                                     {"matchingCoopStart", "matchingCoopSuccess"}}) {
                const std::string push = pair.second;
                // The handler is called after this loop is over, so it holds its own copies of the
                // push name and the data. The script is held by reference and must live as long as
                // the handler.
                to.On(pair.first, [&to, push, matchData](const Amf& request) -> std::optional<Amf> {
                    Amf reply = to.Push(push, matchData);
                    // Carries the command's own "sq" into the answer: a "matchingStart" with "sq"
                    // 12 gets a "matchingSuccess" with "sq" 12.
                    reply["sq"] = request["sq"];
                    return reply;
                });
            }
        };
        if (!match.empty()) answerMatches(script);
        if (game) {
            if (tcp.value_or(0) != 0 || http.value_or(0) != 0 || https.value_or(0) != 0)
                return line.Fail("--game takes free ports: leave --tcp, --http and --https out");
            GameServerOptions options;
            options.ContentDir = content;
            options.StateFile = state;
            options.Log = [](const std::string& text) { std::cerr << text << std::endl; };
            GameServer server(options);
            // The game server is built without the plan, recorder and script above, so the knobs,
            // the match answers and the record file are given to its own ones here.
            for (const auto& fault : faults) server.Faults().Apply(fault);
            if (!match.empty()) answerMatches(server.Peers().Script);
            if (!record.empty()) server.Peers().Record.RecordTo(record);
            // One name and value a line. The flush matters because the process then blocks: output
            // to a pipe is normally buffered, and a script waiting for the ports would see
            // nothing.
            std::cout << "tcp " << server.Peers().Esrv.Port() << "\n"
                      << "http " << server.Peers().Http.Port() << "\n"
                      << "https " << server.Peers().Https.Port() << "\n"
                      << "cacert " << server.CaPath() << "\n"
                      << "auth-host " << server.AuthHost() << "\n"
                      << std::flush;
            int received = 0;
            sigwait(&stop, &received);
            return 0;
        }
        // Declared before the peers so that it is destroyed after them: the HTTPS peer's
        // certificate and key are made in this folder.
        ScratchFolder scratch;
        std::unique_ptr<EsrvPeer> esrv;
        std::unique_ptr<HttpPeer> plain;
        std::unique_ptr<HttpPeer> secure;
        if (tcp) {
            esrv = std::make_unique<EsrvPeer>(plan, recorder, script, *tcp);
            std::cout << "tcp " << esrv->Port() << "\n";
        }
        if (http) {
            plain = std::make_unique<HttpPeer>(plan, recorder, script, std::nullopt, content, *http);
            std::cout << "http " << plain->Port() << "\n";
        }
        if (https) {
            const auto certificates = TestCertificates::Make(scratch.Path());
            secure = std::make_unique<HttpPeer>(plan, recorder, script,
                                                HttpPeer::Tls{certificates.CertificatePath, certificates.KeyPath}, content,
                                                *https);
            std::cout << "https " << secure->Port() << "\n";
            std::cout << "cacert " << certificates.CaPath << "\n";
        }
        std::cout << std::flush;
        int received = 0;
        sigwait(&stop, &received);
    } catch (const std::exception& error) {
        std::cerr << "net_peer: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
