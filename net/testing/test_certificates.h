#pragma once
// A certificate authority made for one test run, and a server certificate it signs for
// 127.0.0.1 and localhost: the HTTPS peer serves the pair, the client trusts the CA file as its
// "cacert". A second authority is how a test shows a foreign certificate being refused.

#include <string>

namespace Modules::ServerConnection::Testing {

struct TestCertificates {
    std::string CaPath;
    std::string CertificatePath;
    std::string KeyPath;

    // Writes ca.pem, server.pem and server.key into the folder (made when missing).
    static TestCertificates Make(const std::string& folder, const std::string& authorityName = "Loopback Test CA");
};

}  // namespace Modules::ServerConnection::Testing
