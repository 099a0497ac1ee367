#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A group of figures that `./test --bench` prints. Define one at namespace scope:
///
///     const Bench kTriggers("triggers", [] { Bench::Report("triggers_growth", large / small); });
///
/// Figures are ratios of times taken in the same run, so that they mean the same on any machine. Each group runs in a
/// process of its own: one that throws or dies is named with the reason, and the others run all the same.
class Bench {
public:
    Bench(const char* name, void (*run)());

    /// What a figure must be for its goal to hold.
    struct Goal {
        enum class Kind { eBelow, eAtMost, eAtLeast };
        Kind kind;
        double bound;
        bool Holds(double figure) const;
        std::string Text() const;
    };
    static constexpr Goal Below(double bound) { return {Goal::Kind::eBelow, bound}; }
    static constexpr Goal AtMost(double bound) { return {Goal::Kind::eAtMost, bound}; }
    static constexpr Goal AtLeast(double bound) { return {Goal::Kind::eAtLeast, bound}; }
    /// Declares the goal of a figure, at namespace scope beside the group that reports it:
    ///
    ///     const Bench::GoalOf kGrowth("triggers_growth", Bench::AtMost(6));
    struct GoalOf {
        GoalOf(const char* figure, Goal goal);
    };

    /// The median time in seconds of one call, over `calls` calls.
    static double MedianSeconds(int calls, const std::function<void()>& call);
    /// Prints the figure, with its goal and whether that holds when it has one.
    static void Report(std::string_view name, double figure);

    /// The short form that `./test` runs: every group once, with as little work as goes through all of its code, for
    /// whether it runs; its figures mean nothing and its goals are not judged.
    static bool IsShort();
    /// The full count, or the short form's.
    static int Count(int full, int brief) { return IsShort() ? brief : full; }
    static double Count(double full, double brief) { return IsShort() ? brief : full; }

    /// Runs the groups whose name holds the word, each in a process of its own, and prints which failed and why and
    /// which goals were missed; the exit status of the program: 0 when every group ran and none failed.
    static int RunMatching(std::string_view word);

    /// A process of this program that a group starts beside itself and leads a line at a time over its standard input
    /// and output, such as the other players of a room, whose links would crowd the game's process. Define one at
    /// namespace scope, with what it does until its input ends:
    ///
    ///     const Bench::Helper kHall("hall", [] { for (std::string line; std::getline(std::cin, line);) ...; });
    struct Helper {
        Helper(const char* name, void (*run)());
    };
    class HelperProcess {
    public:
        explicit HelperProcess(std::string_view helper);
        /// Ends its input, and waits for it to end.
        ~HelperProcess();
        HelperProcess(const HelperProcess&) = delete;
        HelperProcess& operator=(const HelperProcess&) = delete;
        void Send(std::string_view line);
        /// The next line that it printed; throws when it ended first.
        std::string Receive();

    private:
        int mPid_ = 0;
        int mInput_ = -1;
        int mOutput_ = -1;
        std::string mPending_;
    };

    using Figures = std::map<std::string, double, std::less<>>;
    /// Runs the group `runs` times, one after another, each alone in a process of its own started from this program,
    /// and gives the figures that each run reported. Such a process starts cold, as a player's game does, whatever
    /// groups ran before in this one. Throws if a run fails.
    static std::vector<Figures> RunApart(std::string_view group, int runs);
    /// True in a process that RunApart started, which runs the group once and reports that run's figures.
    static bool IsApart();
};
