#pragma once

// CPU time of the whole process, and the median of repeated runs of a piece
// of work: steadier than wall time on a shared machine.

#include <algorithm>
#include <ctime>
#include <functional>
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

// Median CPU time of one run of `work`, after a few unmeasured ones.
inline double medianCpuMs(const std::function<void()> &work, int runs = 61)
{
    return medianCpuMsAfter([] {}, work, runs);
}

} // namespace ink::bench
