#include "net/testing/esrv_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio.hpp>
#include <array>
#include <atomic>
#include <future>
#include <chrono>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "net/testing/fault_plan.h"
#include "net/testing/peer_frames.h"
#include "net/testing/recorder.h"
#include "net/testing/reply_script.h"

namespace Modules::ServerConnection::Testing {
namespace {

using asio::ip::tcp;
using Milliseconds = std::chrono::milliseconds;

class Session;

}  // namespace

struct EsrvPeer::State {
    State(FaultPlan& faults, Recorder& recorder, const ReplyScript& script)
        : Faults(faults), Record(recorder), Script(script), Acceptor(Io) {}

    FaultPlan& Faults;
    Recorder& Record;
    const ReplyScript& Script;
    asio::io_context Io;
    tcp::acceptor Acceptor;
    int Port = 0;
    std::atomic<int> Accepted{0};
    std::list<std::weak_ptr<Session>> Sessions;
    // The port's state while it refuses or holds connects (io thread only).
    bool Listening = false;
    int HoleFd = -1;
    std::vector<int> HoleFillers;
    std::thread Thread;

    void Listen();
    void Accept();
    void ApplyListenFaults();
    void OpenBlackhole();
    void CloseBlackhole();
    void Shutdown();
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(EsrvPeer::State& peer, tcp::socket socket) : _peer(peer), _socket(std::move(socket)), _timer(peer.Io) {}

    void Start() { ReadNext(); }
    void Close() {
        asio::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
        _timer.cancel();
    }
    // A whole frame to write (faults applied), after `delay`.
    void Write(const Amf& message, Milliseconds delay) {
        const PeerBytes payload = EncodeMessage(message);
        _peer.Record.Frame("tcp", "out", payload);
        const FaultPlan& faults = _peer.Faults;
        PeerBytes frame;
        const long long packAbove = faults.Int("tcp.pack_above", -1);
        if (faults.On("tcp.garbage")) {
            frame = PlainFrame(PeerBytes(payload.size(), 0xFE));
        } else if (faults.On("tcp.oversized")) {
            frame = {0x00, 0x20, 0x00, 0x00, 1, 2, 3, 4};
        } else if (faults.On("tcp.negative")) {
            frame = {0xFF, 0xFF, 0xFF, 0xF0, 1, 2, 3, 4};
        } else if (faults.On("tcp.bad_zlib")) {
            frame = PackedFrame(payload, 0, true);
        } else if (faults.On("tcp.wrong_u")) {
            frame = PackedFrame(payload, 7);
        } else if (packAbove >= 0 && static_cast<long long>(payload.size()) > packAbove) {
            frame = PackedFrame(payload);
        } else {
            frame = PlainFrame(payload);
        }
        const auto split = static_cast<std::size_t>(std::max(0LL, faults.Int("tcp.split")));
        if (split == 0) {
            _writes.push_back({std::move(frame), delay});
        } else {
            for (std::size_t at = 0; at < frame.size(); at += split) {
                PeerBytes piece(frame.begin() + static_cast<std::ptrdiff_t>(at),
                                frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), at + split)));
                // Pauses between the pieces make them separate segments.
                _writes.push_back({std::move(piece), at == 0 ? delay : Milliseconds(2)});
            }
        }
        if (!_writing) WriteNext();
    }

private:
    struct Piece {
        PeerBytes Bytes;
        Milliseconds Delay;
    };

    void ReadNext() {
        auto self = shared_from_this();
        _socket.async_read_some(asio::buffer(_chunk), [self](const asio::error_code& error, std::size_t size) {
            if (error) return;
            self->_cutter.Add(self->_chunk.data(), size);
            // A slow reader takes its time over what arrived before it looks at it.
            const auto slow = Milliseconds(self->_peer.Faults.Int("tcp.slow_read_ms"));
            if (slow.count() <= 0) {
                self->TakeFrames();
                return;
            }
            self->_readTimer = std::make_shared<asio::steady_timer>(self->_peer.Io, slow);
            self->_readTimer->async_wait([self](const asio::error_code& waitError) {
                if (!waitError) self->TakeFrames();
            });
        });
    }

    void TakeFrames() {
        while (auto payload = _cutter.Next()) {
            if (!Received(*payload)) return;
        }
        ReadNext();
    }

    // False when the connection was dropped.
    bool Received(const PeerBytes& payload) {
        _peer.Record.Frame("tcp", "in", payload);
        ++_frames;
        const long long dropAfter = _peer.Faults.Int("tcp.drop_after", -1);
        if (dropAfter >= 0 && _frames > dropAfter) {
            Close();
            return false;
        }
        if (_peer.Faults.On("tcp.silence")) return true;
        std::optional<Amf> reply;
        try {
            reply = _peer.Script.Reply(Amf::Decode(payload));
        } catch (const std::exception& error) {
            reply = _peer.Script.Malformed(error.what());
        }
        if (reply) Write(*reply, Milliseconds(_peer.Faults.Int("tcp.delay_ms")));
        return true;
    }

    void WriteNext() {
        if (_writes.empty()) {
            _writing = false;
            return;
        }
        _writing = true;
        auto self = shared_from_this();
        const Milliseconds delay = _writes.front().Delay;
        if (delay.count() > 0) {
            _timer.expires_after(delay);
            _timer.async_wait([self](const asio::error_code& error) {
                if (error) return;
                self->_writes.front().Delay = Milliseconds(0);
                self->WriteNext();
            });
            return;
        }
        asio::async_write(_socket, asio::buffer(_writes.front().Bytes), [self](const asio::error_code& error, std::size_t) {
            if (error) return;
            self->_writes.pop_front();
            self->WriteNext();
        });
    }

    EsrvPeer::State& _peer;
    tcp::socket _socket;
    asio::steady_timer _timer;
    std::shared_ptr<asio::steady_timer> _readTimer;
    std::array<std::uint8_t, 65536> _chunk{};
    FrameCutter _cutter;
    std::deque<Piece> _writes;
    bool _writing = false;
    long long _frames = 0;
};

}  // namespace

void EsrvPeer::State::Listen() {
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(Port));
    Acceptor.open(endpoint.protocol());
    Acceptor.set_option(tcp::acceptor::reuse_address(true));
    Acceptor.bind(endpoint);
    Acceptor.listen();
    // Taken once; a port opened again after a fault is the same one.
    if (Port == 0) Port = Acceptor.local_endpoint().port();
    Listening = true;
    Accept();
}

void EsrvPeer::State::Accept() {
    Acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
        if (error) return;
        ++Accepted;
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        auto session = std::make_shared<Session>(*this, std::move(socket));
        Sessions.remove_if([](const std::weak_ptr<Session>& weak) { return weak.expired(); });
        Sessions.push_back(session);
        session->Start();
        Accept();
    });
}

void EsrvPeer::State::ApplyListenFaults() {
    const bool blackhole = Faults.On("tcp.blackhole");
    const bool refuse = Faults.On("tcp.refuse");
    if ((blackhole || refuse) && Listening) {
        asio::error_code ignored;
        Acceptor.close(ignored);
        Listening = false;
    }
    if (blackhole && HoleFd < 0) OpenBlackhole();
    if (!blackhole && HoleFd >= 0) CloseBlackhole();
    if (!blackhole && !refuse && !Listening) Listen();
}

// A listening socket whose backlog is full and never accepted: new connects get no answer.
void EsrvPeer::State::OpenBlackhole() {
    HoleFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(HoleFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(Port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(HoleFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(HoleFd, 0);
    for (int i = 0; i < 3; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        HoleFillers.push_back(filler);
    }
    // Let the fillers' handshakes settle into the queue before a client tries.
    std::this_thread::sleep_for(Milliseconds(20));
}

void EsrvPeer::State::CloseBlackhole() {
    for (const int filler : HoleFillers) ::close(filler);
    HoleFillers.clear();
    ::close(HoleFd);
    HoleFd = -1;
}

void EsrvPeer::State::Shutdown() {
    asio::error_code ignored;
    Acceptor.close(ignored);
    for (auto& weak : Sessions)
        if (auto session = weak.lock()) session->Close();
    if (HoleFd >= 0) CloseBlackhole();
}

EsrvPeer::EsrvPeer(FaultPlan& faults, Recorder& recorder, const ReplyScript& script, int port)
    : _state(std::make_shared<State>(faults, recorder, script)) {
    _state->Port = port;
    _state->Listen();
    _state->ApplyListenFaults();
    std::weak_ptr<State> weak = _state;
    faults.OnChange([weak] {
        if (auto state = weak.lock()) {
            // Applied on the io thread; waits so that the change holds when Set returns.
            auto applied = std::make_shared<std::promise<void>>();
            auto done = applied->get_future();
            asio::post(state->Io, [raw = state.get(), applied] {
                try {
                    raw->ApplyListenFaults();
                } catch (const std::exception&) {
                    // The port could not be taken again; it stays closed.
                }
                applied->set_value();
            });
            if (state->Thread.get_id() != std::this_thread::get_id()) done.wait_for(std::chrono::seconds(2));
        }
    });
    _state->Thread = std::thread([state = _state.get()] {
        auto guard = asio::make_work_guard(state->Io);
        state->Io.run();
    });
}

EsrvPeer::~EsrvPeer() {
    asio::post(_state->Io, [state = _state.get()] {
        state->Shutdown();
        state->Io.stop();
    });
    _state->Thread.join();
}

int EsrvPeer::Port() const { return _state->Port; }

int EsrvPeer::Accepted() const { return _state->Accepted.load(); }

void EsrvPeer::Push(const Amf& message) {
    // The value is not shared between threads: its bytes are.
    const PeerBytes bytes = EncodeMessage(message);
    asio::post(_state->Io, [state = _state.get(), bytes] {
        const Amf copy = Amf::Decode(bytes);
        for (auto& weak : state->Sessions)
            if (auto session = weak.lock()) session->Write(copy, Milliseconds(0));
    });
}

}  // namespace Modules::ServerConnection::Testing
