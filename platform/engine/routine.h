#pragma once
// A resumable per-frame routine: a C++20 coroutine that yields what it waits for next.
//
//   Platform::Engine::Routine Blink(Ref<GameObject> target) {
//       co_yield WaitForSeconds(0.5f);
//       if (target) target->SetActive(false);
//   }
//
// The runner (RoutineRunner, reached through a component or the driver) resumes it. Write
// routines as free or member functions taking their arguments by value: a capturing lambda
// coroutine dies with the lambda object. A routine can't be restarted.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/memory/block_pool.h"

namespace Platform::Engine {

enum class YieldKind {
    NextFrame,        // resume in a later frame's update
    EndOfFrame,       // resume at the end of this frame
    Seconds,          // resume once this many seconds of scaled game time have passed
    SecondsRealtime,  // the same in real time
    Until,            // resume in the first update at which the condition holds
};

struct YieldInstruction {
    YieldKind Kind = YieldKind::NextFrame;
    double Seconds = 0.0;
    std::function<bool()> Condition;
};

inline YieldInstruction NextFrame() { return {}; }
inline YieldInstruction WaitForEndOfFrame() { return {YieldKind::EndOfFrame, 0.0, {}}; }
inline YieldInstruction WaitForSeconds(double seconds) { return {YieldKind::Seconds, seconds, {}}; }
inline YieldInstruction WaitForSecondsRealtime(double seconds) {
    return {YieldKind::SecondsRealtime, seconds, {}};
}
inline YieldInstruction WaitUntil(std::function<bool()> condition) {
    return {YieldKind::Until, 0.0, std::move(condition)};
}

class Routine {
public:
    struct promise_type {
        YieldInstruction Current;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(YieldInstruction instruction) {
            Current = std::move(instruction);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
        // Frames come from the block pool: views start short routines every frame.
        static void* operator new(std::size_t size) { return Memory::AllocateBlock(size); }
        static void operator delete(void* p, std::size_t size) noexcept { Memory::FreeBlock(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Runs to the next yield. False once the routine has ended; an exception thrown by its
    // body is rethrown here and ends it.
    bool MoveNext() {
        Handle handle = _handle;
        if (!handle || handle.done()) return false;
        handle.resume();
        if (handle.promise().Error) {
            auto error = std::exchange(handle.promise().Error, nullptr);
            std::rethrow_exception(error);
        }
        return !handle.done();
    }
    const YieldInstruction& Current() const { return _handle.promise().Current; }
    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }

    [[noreturn]] void Reset() { throw std::logic_error("Routines don't support Reset"); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

}  // namespace Platform::Engine
