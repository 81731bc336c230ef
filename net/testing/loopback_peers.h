#pragma once
// The test fixture of the server connection: an event server over TCP, the same script over
// HTTP and HTTPS, one fault plan and one recorder, all started on 127.0.0.1 at free ports in
// the constructor and stopped and joined in the destructor. The HTTPS peer's authority is
// written to a scratch folder; its path is the client's "cacert".

#include <string>

#include "net/testing/esrv_peer.h"
#include "net/testing/fault_plan.h"
#include "net/testing/http_peer.h"
#include "net/testing/recorder.h"
#include "net/testing/reply_script.h"
#include "net/testing/test_certificates.h"

namespace Modules::ServerConnection::Testing {

// Where the peers keep their certificates; removed last.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

struct LoopbackPeers {
    explicit LoopbackPeers(const std::string& contentFolder = {});

    ScratchFolder Scratch;
    TestCertificates Certificates;
    FaultPlan Faults;
    Recorder Record;
    ReplyScript Script;
    EsrvPeer Esrv;
    HttpPeer Http;
    HttpPeer Https;
};

}  // namespace Modules::ServerConnection::Testing
