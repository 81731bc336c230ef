#pragma once
// Monotonic clocks. Logic never reads the wall: it is handed an IClock, which is the steady
// clock in the client and a hand-driven clock in tests.

#include <atomic>

namespace Platform {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary fixed origin; never decreases.
    virtual double Now() const = 0;
};

class SteadyClock final : public IClock {
public:
    double Now() const override;
};

// Time moves only when the test says so. Readable from other threads.
class ManualClock final : public IClock {
public:
    explicit ManualClock(double start = 0.0) : _now(start) {}
    double Now() const override { return _now.load(); }
    void Advance(double seconds) { _now.store(_now.load() + seconds); }
    void Set(double seconds) { _now.store(seconds); }

private:
    std::atomic<double> _now;
};

}  // namespace Platform
