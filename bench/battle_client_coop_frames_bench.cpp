// A co-op battle of four session_client processes through nats-server on loopback
// (bench/coop_frame_times): each client's frame time, its relay, session and simulation work
// without the wait for the clock, at the 99th percentile (goal: at most 2 ms). Counters, in
// milliseconds over the seats: `p99_ms` the worst seat's, `p50_ms` the worst seat's median,
// `max_ms` the longest frame; `frames` the fewest battle frames a seat measured. Under
// CB_BENCH_SMOKE the clients give up after 3 s, whatever of the battle came by then.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct Seat {
    int Frames = 0;
    long P50 = 0;
    long P99 = 0;
    long Max = 0;
};

void CoopFrameTimes(benchmark::State& state) {
    const bool smoke = std::getenv("CB_BENCH_SMOKE") != nullptr;
    const std::string command = std::string("'") + CB_COOP_FRAMES_SCRIPT + "' --client '" + CB_SESSION_CLIENT +
                                "' --peer '" + CB_NET_PEER + "'" + (smoke ? " --smoke" : "");
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        if (!pipe) {
            state.SkipWithError("cannot start bench/coop_frame_times");
            return;
        }
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
        if (pclose(pipe.release()) != 0) {
            state.SkipWithError(("bench/coop_frame_times failed: " + output).c_str());
            return;
        }
        std::istringstream lines(output);
        std::string line;
        Seat worst;
        int seats = 0;
        worst.Frames = -1;
        while (std::getline(lines, line)) {
            Seat seat;
            int index = 0;
            if (std::sscanf(line.c_str(), "seat %d frames %d p50_us %ld p99_us %ld max_us %ld", &index, &seat.Frames,
                            &seat.P50, &seat.P99, &seat.Max) != 5) {
                continue;
            }
            ++seats;
            worst.Frames = worst.Frames < 0 ? seat.Frames : std::min(worst.Frames, seat.Frames);
            worst.P50 = std::max(worst.P50, seat.P50);
            worst.P99 = std::max(worst.P99, seat.P99);
            worst.Max = std::max(worst.Max, seat.Max);
        }
        if (seats != 4) {
            state.SkipWithError(("bench/coop_frame_times printed no four seats: " + output).c_str());
            return;
        }
        state.counters["seats"] = seats;
        state.counters["frames"] = worst.Frames;
        state.counters["p50_ms"] = static_cast<double>(worst.P50) / 1000.0;
        state.counters["p99_ms"] = static_cast<double>(worst.P99) / 1000.0;
        state.counters["max_ms"] = static_cast<double>(worst.Max) / 1000.0;
    }
}
// One battle is a minute or two of real-time frames.
BENCHMARK(CoopFrameTimes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
