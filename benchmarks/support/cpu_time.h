#pragma once

// CPU time of the whole process, and the median of repeated runs of a piece
// of work: steadier than wall time on a shared machine.

#include <algorithm>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace ink::bench {

inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// Median CPU time of one run of `work`, each after an untimed `prepare`, after
// a few unmeasured runs.
inline double medianCpuMsAfter(const std::function<void()> &prepare, const std::function<void()> &work,
                               int runs = 61)
{
    for (int i = 0; i < 5; ++i) {
        prepare();
        work();
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const double start = cpuMs();
        work();
        times.push_back(cpuMs() - start);
    }
    return median(times);
}

// One of two sides of a comparison: what is timed, after what sets it up.
struct Side
{
    std::function<void()> work;
    std::function<void()> setUp = [] {};
};

// The median CPU times of two pieces of work, taken in alternating rounds,
// each round after its side's untimed set-up: what drifts over the runs (the
// machine's clock and other load, the growing text) falls on both alike, so
// their ratio holds steadier than that of one side measured after the other.
inline std::pair<double, double> medianCpuMsInRounds(const Side &first, const Side &second, int rounds = 8,
                                                     int runsPerRound = 16)
{
    std::vector<double> times[2];
    const Side *sides[] = {&first, &second};
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            sides[side]->setUp();
            sides[side]->work();
            for (int i = 0; i < runsPerRound; ++i) {
                const double start = cpuMs();
                sides[side]->work();
                times[side].push_back(cpuMs() - start);
            }
        }
    }
    return {median(times[0]), median(times[1])};
}

// Median CPU time of one run of `work`, after a few unmeasured ones.
inline double medianCpuMs(const std::function<void()> &work, int runs = 61)
{
    return medianCpuMsAfter([] {}, work, runs);
}

} // namespace ink::bench
