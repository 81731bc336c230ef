/*
 * Assembles the test fixture: a temporary folder, certificates made for it, and three peers that
 * share one fault plan, recorder and script. Members are destroyed in reverse order of
 * declaration, so the peers stop before the objects they refer to go, and the folder is removed
 * last.
 */
#include "net/testing/loopback_peers.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Modules::ServerConnection::Testing {

ScratchFolder::ScratchFolder() {
    // A mutable string, because mkdtemp writes the final name over the X's in place.
    std::string pattern = (std::filesystem::temp_directory_path() / "cb-peers-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("peer: can't make a scratch folder");
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code doesn't throw on a failed removal, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

LoopbackPeers::LoopbackPeers(const std::string& contentFolder)
    : Certificates(TestCertificates::Make(Scratch.Path())),
      Esrv(Faults, Record, Script),
      Http(Faults, Record, Script, std::nullopt, contentFolder),
      Https(Faults, Record, Script, HttpPeer::Tls{Certificates.CertificatePath, Certificates.KeyPath}, contentFolder) {}

}  // namespace Modules::ServerConnection::Testing
