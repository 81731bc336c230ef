/*
 * Runs a nats-server as a child process for the tests. Start finds the executable, makes a storage
 * folder, picks a port, forks and then polls until the port accepts a connection; Stop ends the
 * process and removes the folder. The state shared between them is the pid, where 0 means not
 * running, and the folder name, where empty means nothing to remove. Both are reset after use, so
 * Stop may be called repeatedly.
 */
#include "platform/relay/nats/testing/nats_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Platform::Relay::Testing {
namespace {

// The zeroed address leaves the port at 0, which asks the kernel to choose one, and getsockname
// reads the choice back. The socket must be closed before the server can bind the same port.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("nats-server: no free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// A completed TCP connect is the whole test. No NATS message is exchanged, so it works alike with
// and without a token.
bool Answers(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool answered = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);
    return answered;
}

}  // namespace

std::string NatsServer::Executable() {
    std::vector<std::string> folders = {"/usr/sbin", "/usr/bin", "/usr/local/bin", "/usr/local/sbin"};
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        // Splits PATH at the colons. "/a:/b" gives "/a" (0 to 2) and "/b" (3 to 5), then start is
        // 6, past the size of 5, and the loop ends.
        for (std::size_t start = 0, end; start <= all.size(); start = end + 1) {
            end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            folders.push_back(all.substr(start, end - start));
        }
    }
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/nats-server";
        // Empty parts of PATH are skipped, as they would otherwise look for the server in the root
        // folder.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

void NatsServer::Start(const std::string& token) {
    // A second Start keeps the running server, and a token given then has no effect.
    if (Running()) return;
    const std::string executable = Executable();
    if (executable.empty())
        throw std::runtime_error("nats-server is not installed: install the Debian package nats-server");
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/relay-nats-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("nats-server: no temporary folder");
    _folder = pattern;
    _port = FreePort();
    const std::string port = std::to_string(_port);
    std::vector<std::string> args = {executable, "-a", "127.0.0.1", "-p", port, "-js", "-sd", _folder,
                                     "-l", _folder + "/server.log"};
    if (!token.empty()) {
        args.push_back("--auth");
        args.push_back(token);
    }
    // Points into the strings of args, which must stay unchanged until execv. It is built before
    // the fork because allocating in the child could block on a lock that another thread held at
    // that moment.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    _pid = ::fork();
    if (_pid < 0) {
        _pid = 0;
        throw std::runtime_error("nats-server: cannot start " + executable);
    }
    // Linux sends the parent-death signal when the thread that forked ends, so Start belongs on a
    // thread that outlives the server. _exit skips the exit handlers and buffers copied from the
    // test process.
    if (_pid == 0) {
        // The server goes with the test process, even when that one crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execv(executable.c_str(), argv.data());
        ::_exit(127);
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (Answers(_port)) return;
        int status = 0;
        // A failed execv also ends up here, as a child that has exited. This waitpid reaps it, so
        // the pid is cleared and Stop cannot signal a number the system may have given away.
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = 0;
            throw std::runtime_error("nats-server exited at start; see " + _folder + "/server.log");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();
    throw std::runtime_error("nats-server did not answer on port " + port);
}

void NatsServer::Stop() {
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        // waitpid returns 0 while the child runs, its pid once when it is reaped, and -1 after
        // that. The check after the loop is therefore 0 only if the server outlived the 5 s (500
        // times 10 ms), and only then is it killed.
        for (int attempt = 0; attempt < 500 && ::waitpid(_pid, &status, WNOHANG) == 0; ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::waitpid(_pid, &status, WNOHANG) == 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
        }
        _pid = 0;
    }
    // Kept apart from the pid, so the folder also goes when the server had already exited at
    // start. The error_code form reports file errors without throwing, which matters because the
    // destructor calls Stop.
    if (!_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        _folder.clear();
    }
}

NatsServer& SharedNatsServer() {
    // Destroyed at exit, which stops the server by its pid.
    static NatsServer server;
    // Runs on each call and returns at once while the server runs; after a Start that threw, the
    // next caller tries again.
    server.Start();
    return server;
}

}  // namespace Platform::Relay::Testing
