/*
 * Runs a loopback server whose answers come from a reply script and are then bent by the fault
 * plan. A request first passes the pre-routing handler, which may delay it or replace its answer;
 * then a route computes the body, and the API, content and poll routes pass it through the shared
 * answer lambda. Commands and Push() append frames to queues by key, and long polls take them out
 * under _mutex, woken through _queued. The same pair carries the stop signal, so held polls and
 * slowed bodies end early on destruction.
 */
#include "net/testing/http_peer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "net/testing/fault_plan.h"
#include "net/testing/peer_frames.h"
#include "net/testing/recorder.h"
#include "net/testing/reply_script.h"

namespace Modules::ServerConnection::Testing {
namespace {

// Copies byte for byte, zero bytes included, since httplib carries bodies in std::string.
std::string AsText(const PeerBytes& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

// The plan, recorder and script are kept by reference and must outlive the peer. The initializer
// of _knob reads _tls, so _tls has to stay declared before it in the class.
HttpPeer::HttpPeer(FaultPlan& faults, Recorder& recorder, const ReplyScript& script, std::optional<Tls> tls,
                   std::string contentFolder, int port)
    : _faults(faults),
      _recorder(recorder),
      _script(script),
      _tls(tls.has_value()),
      _knob(_tls ? "https." : "http."),
      _contentFolder(std::move(contentFolder)) {
    if (tls) _server = std::make_unique<httplib::SSLServer>(tls->CertificatePath.c_str(), tls->KeyPath.c_str());
    else _server = std::make_unique<httplib::Server>();
    if (!_server->is_valid()) throw std::runtime_error("peer: the HTTP server can't start (certificate?)");
    _server->set_keep_alive_timeout(1);
    Routes();
    // Port 0 takes any free port. A fixed port that can't be bound becomes -1, so one check covers
    // both ways of failing.
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1") : (_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (_port <= 0) throw std::runtime_error("peer: can't bind the HTTP port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop before the accept loop runs would be missed, and the join would wait forever.
    for (int waited = 0; !_server->is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpPeer::~HttpPeer() {
    {
        std::lock_guard lock(_mutex);
        // Changed under the mutex, so that a poll that has just tested its condition and is about
        // to sleep can't miss the wakeup. The block then releases the lock, which the woken
        // handlers need in order to return.
        _stopping = true;
        _queued.notify_all();
    }
    // Comes after the wakeup: stop() doesn't end a handler that waits on _queued, and the join
    // would last until that hold ran out.
    _server->stop();
    _thread.join();
}

std::string HttpPeer::BaseUrl() const {
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

void HttpPeer::Push(const Amf& message) {
    const PeerBytes payload = EncodeMessage(message);
    _recorder.Frame(_tls ? "https" : "http", "out", payload);
    // The packing knob is read now, so a later change of it leaves frames already queued as they
    // are.
    const std::string body = PollBody(AsText(payload));
    std::lock_guard lock(_mutex);
    // A key enters the map with its first poll or its first queued reply; a message pushed before
    // that isn't kept for it.
    for (auto& [key, frames] : _frames) frames.push_back(body);
    _queued.notify_all();
}

std::string HttpPeer::PollBody(const std::string& payload) const {
    const PeerBytes bytes(payload.begin(), payload.end());
    // The default of -1 turns packing off. With 100, a payload of 100 bytes stays plain and one of
    // 101 is packed; 0 packs every payload that isn't empty.
    const long long packAbove = _faults.Int(_knob + "pack_above", -1);
    if (packAbove >= 0 && static_cast<long long>(bytes.size()) > packAbove) return AsText(PackedFrame(bytes));
    return AsText(PlainFrame(bytes));
}

std::optional<std::string> HttpPeer::WaitForFrame(const std::string& key, long long holdMs) {
    std::unique_lock lock(_mutex);
    // Creates the queue on a key's first poll, which is what makes the key known to Push(). The
    // reference stays good while the wait drops the lock, because std::map doesn't move its
    // elements and no code here erases a key.
    auto& frames = _frames[key];
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs);
    // Read once per poll: turning the knob on or off during a hold doesn't change that poll.
    const bool silent = _faults.On(_knob + "silence");
    // A silent poll wakes only for the stop or the deadline, and its frames stay queued for a
    // later poll.
    _queued.wait_until(lock, until, [&] { return _stopping || (!silent && !frames.empty()); });
    if (_stopping || silent || frames.empty()) return std::nullopt;
    std::string frame = std::move(frames.front());
    frames.pop_front();
    return frame;
}

void HttpPeer::Routes() {
    const std::string channel = _tls ? "https" : "http";
    // Faults first: every route but the knobs' own answers as they say.
    _server->set_pre_routing_handler([this, channel](const httplib::Request& request, httplib::Response& response) {
        _recorder.Request(channel, request.method, request.path, request.body.size());
        // The control routes skip the faults, so a test can still change the knobs while a forced
        // status is in force.
        if (request.path.rfind("/_peer/", 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
        // Comes before the status check, so a forced error arrives late as well.
        if (const long long delay = _faults.Int(_knob + "delay_ms"); delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // Zero means no forced status. Any other value ends the request here, and its route never
        // runs: a command refused this way doesn't reach the script and queues no reply.
        const long long status = _faults.Int(_knob + "status");
        if (status == 0) return httplib::Server::HandlerResponse::Unhandled;
        response.status = static_cast<int>(status);
        if (const std::string location = _faults.Text(_knob + "location"); !location.empty())
            response.set_header("Location", location);
        response.set_content("peer fault", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    // Bends a successful answer's body as the knobs say.
    auto answer = [this](httplib::Response& response, std::string body, const char* type) {
        // The order matters: the replacement body is made first and then altered. With huge at 10
        // and alter on, ten 'h' bytes go out with the one at index 5 turned from 0x68 into 0x3D;
        // the length stays the same.
        if (const long long huge = _faults.Int(_knob + "huge"); huge > 0) body.assign(static_cast<std::size_t>(huge), 'h');
        if (_faults.On(_knob + "alter") && !body.empty()) body[body.size() / 2] ^= 0x55;
        const long long slow = _faults.Int(_knob + "slow_ms");
        const bool truncate = _faults.On(_knob + "truncate");
        if (!truncate && slow <= 0) {
            response.set_content(body, type);
            return;
        }
        const std::size_t full = body.size();
        // The full length is still announced. A truncated body of 11 bytes promises 11, sends 5,
        // and the provider then returns false, so the client sees the body break off.
        const std::size_t cut = truncate ? full / 2 : full;
        // The body is captured by value because httplib calls the provider after the route handler
        // has returned.
        response.set_content_provider(full, type, [this, body, cut, slow](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset >= cut) return false;
            if (slow > 0) {
                std::unique_lock lock(_mutex);
                // Frames queued meanwhile also notify _queued, but the predicate looks only at the
                // stop, so they don't shorten the pause.
                if (_queued.wait_for(lock, std::chrono::milliseconds(slow), [&] { return _stopping; })) return false;
            }
            // A slowed body goes out one byte per pause: 100 bytes at 50 ms take about five
            // seconds.
            const std::size_t length = slow > 0 ? 1 : cut - offset;
            sink.write(body.data() + offset, length);
            return true;
        });
    };

    _server->Post("/_peer/faults", [this](const httplib::Request& request, httplib::Response& response) {
        try {
            _faults.ApplyJson(request.body);
            response.set_content("ok", "text/plain");
        } catch (const std::exception& error) {
            response.status = 400;
            response.set_content(error.what(), "text/plain");
        }
    });
    _server->Post("/_peer/push", [this](const httplib::Request& request, httplib::Response& response) {
        // Three outcomes: no value means no handler is set, an empty string means accepted, and
        // other text is the reason for the refusal. The store route below follows the same rule.
        const auto refused = _script.PeerPush(request.body);
        if (!refused) {
            response.status = 404;
            response.set_content("no push handler", "text/plain");
        } else if (!refused->empty()) {
            response.status = 400;
            response.set_content(*refused, "text/plain");
        } else {
            response.set_content("ok", "text/plain");
        }
    });
    _server->Post("/_peer/store", [this](const httplib::Request& request, httplib::Response& response) {
        const auto refused = _script.PeerStore(request.body);
        if (!refused) {
            response.status = 404;
            response.set_content("no store handler", "text/plain");
        } else if (!refused->empty()) {
            response.status = 400;
            response.set_content(*refused, "text/plain");
        } else {
            response.set_content("ok", "text/plain");
        }
    });
    _server->Post("/api/client.php", [this, answer](const httplib::Request& request, httplib::Response& response) {
        answer(response, _script.Api(request.get_param_value("action"), request.body), "application/json");
    });
    _server->Get(R"(/content/(.+))", [this, answer](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        const std::filesystem::path path = std::filesystem::path(_contentFolder) / name;
        std::ifstream file(path, std::ios::binary);
        // Each of these cases gives a bare 404 that doesn't go through answer(), so the body knobs
        // leave it alone.
        if (_contentFolder.empty() || name.find("..") != std::string::npos || !file) {
            response.status = 404;
            return;
        }
        answer(response, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
               "application/octet-stream");
    });
    // The key is a single path segment without slashes, so this pattern can't take the API,
    // content or control paths.
    _server->Post(R"(/([A-Za-z0-9_.\-]+))", [this, channel, answer](const httplib::Request& request, httplib::Response& response) {
        if (!request.body.empty()) {
            const PeerBytes payload(request.body.begin(), request.body.end());
            _recorder.Frame(channel, "in", payload);
            std::optional<Amf> reply;
            try {
                // The try covers both the decoding and the script's handler, so an exception from
                // either is answered by the malformed handler.
                reply = _script.Reply(Amf::Decode(payload));
            } catch (const std::exception& error) {
                reply = _script.Malformed(error.what());
            }
            // Without a reply nothing is queued, yet the command still gets its empty 200.
            if (reply) {
                const PeerBytes encoded = EncodeMessage(*reply);
                _recorder.Frame(channel, "out", encoded);
                std::lock_guard lock(_mutex);
                _frames[request.matches[1].str()].push_back(PollBody(AsText(encoded)));
                _queued.notify_all();
            }
            response.set_content("", "text/plain");
            return;
        }
        // Holds for 20 seconds unless the knob says otherwise.
        const auto frame = WaitForFrame(request.matches[1].str(), _faults.Int(_knob + "hold_ms", 20000));
        // A poll that got no frame is an ordinary 200 with an empty body, unless the huge knob
        // fills it.
        answer(response, frame.value_or(""), "application/octet-stream");
    });
}

}  // namespace Modules::ServerConnection::Testing
