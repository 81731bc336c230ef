/*
 * Queues an action on a pool and carries its end or its exception back through a State shared by
 * both sides.
 */
#include "core/env/wait_for_thread_task.h"

#include <string>

#include "core/env/error_text.h"
#include "platform/log/log.h"

namespace ORV::Project {

WaitForThreadTask::WaitForThreadTask(std::function<void()> task, Platform::Threading::ThreadPool& pool)
    : _state(std::make_shared<State>()) {
    _state->Task = std::move(task);
    _state->IsRunning.store(true);
    // Captures the shared state and not this, because the wait may be destroyed while the action
    // is queued or running.
    pool.QueueUserWorkItem([state = _state] {
        try {
            if (state->Task) state->Task();
        } catch (...) {
            state->Error = std::current_exception();
        }
        // Cleared last: a reader that sees false is thereby guaranteed to see the stored error
        // too.
        state->IsRunning.store(false);
    });
}

WaitForThreadTask::~WaitForThreadTask() {
    // The flag is tested first, since the error may still be being written while the action runs.
    // A wait destroyed that early reports nothing.
    if (_state->IsRunning.load() || !_state->Error || _state->Observed) return;
    Platform::Log::Exception("WaitForThreadTask action failed: " + ErrorText(_state->Error, "unknown exception"));
}

bool WaitForThreadTask::KeepWaiting() const { return _state->IsRunning.load(); }

Platform::Engine::YieldInstruction WaitForThreadTask::Wait() const {
    return Platform::Engine::WaitUntil([state = _state] { return !state->IsRunning.load(); });
}

bool WaitForThreadTask::Failed() const {
    if (_state->IsRunning.load() || !_state->Error) return false;
    _state->Observed = true;
    return true;
}

std::exception_ptr WaitForThreadTask::Error() const {
    if (_state->IsRunning.load()) return nullptr;
    // Looking at the error marks it as seen, which also covers ThrowIfFailed and keeps the
    // destructor quiet.
    if (_state->Error) _state->Observed = true;
    return _state->Error;
}

void WaitForThreadTask::ThrowIfFailed() const {
    if (const std::exception_ptr error = Error()) std::rethrow_exception(error);
}

}  // namespace ORV::Project
