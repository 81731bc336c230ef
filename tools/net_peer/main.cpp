// The loopback peers by hand: an event server over TCP and the client API / long-poll endpoint
// over HTTP and HTTPS, with live fault knobs, until interrupted.
//
//   net_peer --tcp 7000 --https 8443 --content DIR --record run.jsonl --fault tcp.split=7
//
// Prints the ports and the path of the CA the client must trust ("cacert"). Knobs change while
// it runs: curl -d '{"tcp.split":3}' http://127.0.0.1:PORT/_peer/faults

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/testing/esrv_peer.h"
#include "net/testing/fault_plan.h"
#include "net/testing/http_peer.h"
#include "net/testing/loopback_peers.h"
#include "net/testing/recorder.h"
#include "net/testing/reply_script.h"
#include "net/testing/test_certificates.h"

namespace {

using namespace Modules::ServerConnection::Testing;

int Usage() {
    std::cerr << "usage: net_peer [--tcp PORT] [--http PORT] [--https PORT] [--content DIR] [--record FILE]"
                 " [--fault KNOB=VALUE]...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<int> tcp;
    std::optional<int> http;
    std::optional<int> https;
    std::string content;
    std::string record;
    std::vector<std::string> faults;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        try {
            if (option == "--tcp") tcp = std::stoi(value);
            else if (option == "--http") http = std::stoi(value);
            else if (option == "--https") https = std::stoi(value);
            else if (option == "--content") content = value;
            else if (option == "--record") record = value;
            else if (option == "--fault") faults.push_back(value);
            else return Usage();
        } catch (const std::exception&) {
            return Usage();
        }
    }
    if (!tcp && !http && !https) tcp = http = https = 0;

    // Interrupts wait for sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    try {
        FaultPlan plan;
        for (const auto& fault : faults) plan.Apply(fault);
        Recorder recorder;
        if (!record.empty()) recorder.RecordTo(record);
        ReplyScript script;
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
