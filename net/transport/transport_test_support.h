#pragma once
// What the transport tests share beyond the peer fixture: command frames, the reports a
// transport made, and how to wait for a call that must not wait for a blocked worker.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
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

// A timeout that a call waiting on a blocked worker would show, and the generous ceiling
// within which a call that ends the worker at once returns even on a loaded machine.
inline constexpr std::chrono::milliseconds BlockedCallTimeout{60000};
inline constexpr std::chrono::milliseconds PromptCeiling{20000};

// Runs the action on a thread of its own and waits for it: true when it returned within the
// ceiling. Either way the action has ended when this returns.
inline bool ReturnsWithin(std::function<void()> action, std::chrono::milliseconds ceiling = PromptCeiling) {
    auto done = std::async(std::launch::async, std::move(action));
    const bool inTime = done.wait_for(ceiling) == std::future_status::ready;
    done.get();
    return inTime;
}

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
