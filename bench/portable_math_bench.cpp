// The portable transcendental routines against the C library's, per call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/math/portable_math.h"

namespace {

namespace Portable = Platform::Math::Portable;

// Both ends are included, since 1024 values have 1023 gaps: for -10 to 10 the first is -10, the
// last is 10 and the step is about 0.02.
std::vector<double> Arguments(double lo, double hi) {
    std::vector<double> v(1024);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = lo + (hi - lo) * static_cast<double>(i) / 1023.0;
    return v;
}

// Called through a pointer, the C library's function and ours alike.
void One(benchmark::State& state, double (*f)(double), double lo, double hi) {
    const std::vector<double> args = Arguments(lo, hi);
    for (auto _ : state) {
        for (double x : args) benchmark::DoNotOptimize(f(x));
    }
    // An item is one call, so the rate reads as calls per second, although an iteration makes 1024
    // of them.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(args.size()));
}

// The standard functions are overloaded; these wrappers give each a single double signature that
// fits the pointer One takes.
double StdSin(double x) { return std::sin(x); }
double StdTan(double x) { return std::tan(x); }
double StdAtan(double x) { return std::atan(x); }
double StdExp(double x) { return std::exp(x); }
double StdLog(double x) { return std::log(x); }
// The exponent is fixed to fit a one-argument function, and must be the same in OwnPow.
double StdPow(double x) { return std::pow(x, 0.75); }
double OwnPow(double x) { return Portable::Pow(x, 0.75); }

// Both halves of a pair use the same range, so they get identical arguments.
BENCHMARK_CAPTURE(One, PortableSin, Portable::Sin, -10.0, 10.0);
BENCHMARK_CAPTURE(One, StdSin, StdSin, -10.0, 10.0);
BENCHMARK_CAPTURE(One, PortableTan, Portable::Tan, -10.0, 10.0);
BENCHMARK_CAPTURE(One, StdTan, StdTan, -10.0, 10.0);
BENCHMARK_CAPTURE(One, PortableAtan, Portable::Atan, -10.0, 10.0);
BENCHMARK_CAPTURE(One, StdAtan, StdAtan, -10.0, 10.0);
BENCHMARK_CAPTURE(One, PortableExp, Portable::Exp, -20.0, 20.0);
BENCHMARK_CAPTURE(One, StdExp, StdExp, -20.0, 20.0);
// The range starts above zero, where the logarithm is finite.
BENCHMARK_CAPTURE(One, PortableLog, Portable::Log, 0.001, 1000.0);
BENCHMARK_CAPTURE(One, StdLog, StdLog, 0.001, 1000.0);
BENCHMARK_CAPTURE(One, PortablePow, OwnPow, 0.001, 1000.0);
BENCHMARK_CAPTURE(One, StdPow, StdPow, 0.001, 1000.0);

}  // namespace
