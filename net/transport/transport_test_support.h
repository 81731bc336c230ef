#pragma once
// What the transport tests share beyond the peer fixture: command frames, the reports a
// transport made, and how long a Close may take.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/amf/amf.h"
#include "net/dispatch/main_thread_queue.h"
#include "net/testing/peer_test.h"
#include "net/testing/peer_frames.h"
#include "net/transport/server_connection_2threads_base.h"

namespace Modules::ServerConnection::TestSupport {

// How long Close may take though a worker is blocked: 50 ms, stretched under the sanitizers,
// whose thread start and join alone can take that long on a loaded machine. Either way far
// below the 10 s timeouts that a Close waiting on a blocked call would show.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr std::chrono::milliseconds CloseBound{250};
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
inline constexpr std::chrono::milliseconds CloseBound{250};
#else
inline constexpr std::chrono::milliseconds CloseBound{50};
#endif
#else
inline constexpr std::chrono::milliseconds CloseBound{50};
#endif

inline std::vector<std::uint8_t> CommandFrame(const std::string& rc, int sequence) {
    Amf command;
    command["sq"] = Amf(rc + ";" + std::to_string(sequence));
    command["rc"] = Amf(rc);
    return Testing::PlainFrame(Testing::EncodeMessage(command));
}

inline std::vector<std::uint8_t> CommandBody(const std::string& rc, int sequence) {
    Amf command;
    command["sq"] = Amf(rc + ";" + std::to_string(sequence));
    command["rc"] = Amf(rc);
    return Testing::EncodeMessage(command);
}

// What a transport reported, gathered on the thread that reported it.
struct Reports {
    std::mutex Mutex;
    std::vector<std::string> Messages;  // the "sq" of each message received
    std::vector<std::string> Errors;
    int Successes = 0;

    void Attach(ServerConnection2ThreadsBase& transport) {
        transport.SetOnDataReceived([this](const std::uint8_t* bytes, int length) {
            Amf message;
            message.Decode(bytes, static_cast<std::size_t>(length));
            std::lock_guard lock(Mutex);
            Messages.push_back(message.GetString("sq"));
        });
        transport.SetOnSendError([this](const std::string& error) {
            std::lock_guard lock(Mutex);
            Errors.push_back(error);
        });
        transport.SetOnSendSuccess([this] {
            std::lock_guard lock(Mutex);
            ++Successes;
        });
    }
    std::vector<std::string> ErrorsNow() {
        std::lock_guard lock(Mutex);
        return Errors;
    }
    std::vector<std::string> MessagesNow() {
        std::lock_guard lock(Mutex);
        return Messages;
    }
    int SuccessesNow() {
        std::lock_guard lock(Mutex);
        return Successes;
    }
};

}  // namespace Modules::ServerConnection::TestSupport
