#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// A group of figures that `./test --bench` prints. Define one at namespace scope:
///
///     const Bench kTriggers("triggers", [] { Bench::Report("triggers_growth", large / small); });
///
/// Figures are ratios of times taken in the same run, so that they mean the same on any machine.
class Bench {
public:
    Bench(const char* name, void (*run)());

    /// The median time in seconds of one call, over `calls` calls.
    static double MedianSeconds(int calls, const std::function<void()>& call);
    static void Report(std::string_view name, double figure);

    /// Runs the groups whose name holds the word; false if there are none.
    static bool RunMatching(std::string_view word);

    using Figures = std::map<std::string, double, std::less<>>;
    /// Runs the group `runs` times, one after another, each alone in a process of its own started from this program,
    /// and gives the figures that each run reported. Such a process starts cold, as a player's game does, whatever
    /// groups ran before in this one. Throws if a run fails.
    static std::vector<Figures> RunApart(std::string_view group, int runs);
    /// True in a process that RunApart started, which runs the group once and reports that run's figures.
    static bool IsApart();
};
