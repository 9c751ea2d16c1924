#pragma once

// A figure that sets one piece of work against another. The two sides are
// measured in rounds that alternate between them, each round of one side
// paired with the round of the other beside it, and the figure is the median
// of the pairs' ratios. What the machine does meanwhile (other programs, its
// clock, the caches they empty) falls on both halves of a pair alike, where
// it moves the ratio of two medians, each taken over the whole run, by as
// much as it moved one side more than the other.

#include "support/cpu_time.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ink::bench {

struct Paired
{
    double ratio = 0;  // the median of the pairs' ratios
    double first = 0;  // the median round of each side
    double second = 0;
};

// Pairs the rounds of two sides measured at the same time (the i-th of each
// taken together) and gives the median of their ratios.
inline Paired pairedMedian(const std::vector<double> &first, const std::vector<double> &second)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        ratios.push_back(first[i] / second[i]);
    if (ratios.empty())
        return {};
    return {median(ratios), median(first), median(second)};
}

// `rounds` pairs of rounds, each of `first` and `second` measuring one round
// of its side and giving its figure. The side that goes first changes at
// every pair, so that neither always follows the other.
inline Paired inPairedRounds(const std::function<double()> &first, const std::function<double()> &second,
                             int rounds)
{
    std::vector<double> a, b;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            a.push_back(first());
            b.push_back(second());
        } else {
            b.push_back(second());
            a.push_back(first());
        }
    }
    return pairedMedian(a, b);
}

// One of two sides of a comparison: what is timed, after what sets it up.
struct Side
{
    std::function<void()> work;
    std::function<void()> setUp = [] {};
};

// Two sides timed by CPU in paired rounds: a round sets its side up, runs it
// once untimed and then `runsPerRound` times, and its figure is the median
// of those runs. Each side first goes through one round untimed: the
// process's first round meets caches, fonts and the allocator cold, and would
// pair a cold side with a warm one.
inline Paired pairedCpuMs(const Side &first, const Side &second, int rounds = 16, int runsPerRound = 8)
{
    for (const Side *side : {&first, &second}) {
        side->setUp();
        side->work();
    }
    const auto round = [runsPerRound](const Side &side) {
        return [&side, runsPerRound] {
            side.setUp();
            side.work();
            std::vector<double> times;
            for (int i = 0; i < runsPerRound; ++i) {
                const double start = cpuMs();
                side.work();
                times.push_back(cpuMs() - start);
            }
            return median(times);
        };
    };
    return inPairedRounds(round(first), round(second), rounds);
}

} // namespace ink::bench
