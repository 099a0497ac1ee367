#include "Bench.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/core/base/Strings.h"

namespace {

std::map<std::string_view, void (*)()>& Groups() {
    static std::map<std::string_view, void (*)()> groups;
    return groups;
}

std::map<std::string_view, void (*)()>& Helpers() {
    static std::map<std::string_view, void (*)()> helpers;
    return helpers;
}

std::map<std::string, Bench::Goal, std::less<>>& Goals() {
    static std::map<std::string, Bench::Goal, std::less<>> goals;
    return goals;
}

/// The first argument that makes a process run one group, named by the second, for the process that started it.
constexpr std::string_view kApartFlag = "--apart";
bool gApart = false;
/// The arguments that make a process run one group, named by the second, and note what went wrong in the file that
/// the third names, for the process of the whole bench.
constexpr std::string_view kGroupFlag = "--group";
/// The first argument of a helper's process, whose name the second gives.
constexpr std::string_view kHelperFlag = "--helper";
/// The first argument of the short form.
constexpr std::string_view kShortFlag = "--short";
/// Names a group that throws as it starts, for a trial of what the bench does when one fails.
constexpr const char* kTrialFailureVariable = "CONTRAIL_BENCH_TRIAL_FAILURE";
/// Set for every process of a run of the short form.
constexpr const char* kShortVariable = "CONTRAIL_BENCH_SHORT";

/// What the group of this process noted for the process of the whole bench: one line for each goal missed, and the
/// reason that it failed.
std::ofstream gNotes;

struct Started {
    pid_t child = 0;
    int output = -1;
    int input = -1;
};

/// Starts this program on the arguments, its standard output into a pipe when `capture` is set, and its standard
/// input from one when `lead` is.
Started StartSelf(const std::vector<std::string>& arguments, bool capture, bool lead = false) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int inputEnds[2] = {-1, -1};
    if (capture) {
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for a bench run");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    }
    if (lead) {
        if (pipe2(inputEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for a bench run");
        posix_spawn_file_actions_adddup2(&actions, inputEnds[0], STDIN_FILENO);
    }
    std::fflush(stdout);
    Started started;
    const int failed = posix_spawn(&started.child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (capture) {
        close(pipeEnds[1]);
        started.output = pipeEnds[0];
    }
    if (lead) {
        close(inputEnds[0]);
        started.input = inputEnds[1];
    }
    if (failed != 0) {
        if (capture) close(started.output);
        if (lead) close(started.input);
        throw std::runtime_error(fmt::format("the bench could not start itself: {}", std::strerror(failed)));
    }
    return started;
}

/// Why a process that ended so failed, or nothing when it succeeded.
std::optional<std::string> Failure(int status) {
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == 0) return std::nullopt;
        return fmt::format("exit status {}", WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status))
        return fmt::format("killed by signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    return "ended for no known reason";
}

/// Runs this program on the arguments and gives what it printed, or throws if it could not start or failed.
std::string RunSelf(const std::vector<std::string>& arguments) {
    const Started started = StartSelf(arguments, true);
    std::string printed;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(started.output, buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(got));
    close(started.output);
    int status = 0;
    if (waitpid(started.child, &status, 0) != started.child) status = -1;
    if (const std::optional<std::string> why = Failure(status)) {
        throw std::runtime_error(fmt::format("a run of {} apart failed: {}", arguments.back(), *why));
    }
    return printed;
}

/// The failure of one group, or its goals missed.
struct Outcome {
    std::optional<std::string> failure;
    std::vector<std::string> missed;
};

/// Runs one group in a process of its own, which prints its figures as they come.
Outcome RunGroupApart(std::string_view group) {
    const std::filesystem::path notes =
        std::filesystem::temp_directory_path() / fmt::format("contrail-bench-{}-{}", getpid(), group);
    std::filesystem::remove(notes);
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    try {
        const Started started = StartSelf({std::string(kGroupFlag), std::string(group), notes.string()}, false);
        int status = 0;
        if (waitpid(started.child, &status, 0) != started.child) status = -1;
        outcome.failure = Failure(status);
    } catch (const std::exception& error) {
        outcome.failure = error.what();
    }
    std::ifstream noted(notes);
    for (std::string line; std::getline(noted, line);) {
        if (line.starts_with("missed ")) {
            outcome.missed.push_back(line.substr(7));
        } else if (line.starts_with("failed ")) {
            // The group's own reason says more than its exit status.
            outcome.failure = line.substr(7);
        }
    }
    noted.close();
    std::filesystem::remove(notes);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outcome.failure) {
        fmt::print("The bench \"{}\" failed after {:.0f} s: {}\n", group, seconds, *outcome.failure);
    } else {
        fmt::print("(\"{}\" took {:.0f} s)\n", group, seconds);
    }
    std::fflush(stdout);
    return outcome;
}

/// Runs the group in this process; false, with the reason noted, when it throws.
bool RunGroupHere(std::string_view group) {
    const auto found = Groups().find(group);
    if (found == Groups().end()) {
        gNotes << "failed there is no bench of that name\n";
        return false;
    }
    try {
        if (const char* trial = std::getenv(kTrialFailureVariable); trial && group == trial) {
            throw std::runtime_error("it was made to fail, as a trial");
        }
        found->second();
        return true;
    } catch (const std::exception& error) {
        gNotes << "failed " << error.what() << "\n";
        fmt::print(stderr, "The bench \"{}\" failed: {}\n", group, error.what());
    } catch (...) {
        gNotes << "failed it threw something that is no exception\n";
    }
    gNotes.flush();
    return false;
}

}  // namespace

Bench::Bench(const char* name, void (*run)()) {
    Groups()[name] = run;
}

Bench::Helper::Helper(const char* name, void (*run)()) {
    Helpers()[name] = run;
}

Bench::HelperProcess::HelperProcess(std::string_view helper) {
    const Started started = StartSelf({std::string(kHelperFlag), std::string(helper)}, true, true);
    mPid_ = started.child;
    mInput_ = started.input;
    mOutput_ = started.output;
}

Bench::HelperProcess::~HelperProcess() {
    close(mInput_);
    close(mOutput_);
    int status = 0;
    waitpid(mPid_, &status, 0);
}

void Bench::HelperProcess::Send(std::string_view line) {
    const std::string whole = std::string(line) + "\n";
    for (size_t written = 0; written < whole.size();) {
        const ssize_t wrote = write(mInput_, whole.data() + written, whole.size() - written);
        if (wrote <= 0) throw std::runtime_error("a helper of the bench has ended");
        written += size_t(wrote);
    }
}

std::string Bench::HelperProcess::Receive() {
    for (;;) {
        if (const size_t end = mPending_.find('\n'); end != std::string::npos) {
            std::string line = mPending_.substr(0, end);
            mPending_.erase(0, end + 1);
            return line;
        }
        char buffer[4096];
        const ssize_t got = read(mOutput_, buffer, sizeof buffer);
        if (got <= 0) throw std::runtime_error("a helper of the bench has ended");
        mPending_.append(buffer, size_t(got));
    }
}

Bench::GoalOf::GoalOf(const char* figure, Goal goal) {
    Goals().insert_or_assign(figure, goal);
}

bool Bench::Goal::Holds(double figure) const {
    switch (kind) {
        case Kind::eBelow:
            return figure < bound;
        case Kind::eAtMost:
            return figure <= bound;
        case Kind::eAtLeast:
            return figure >= bound;
    }
    return false;
}

std::string Bench::Goal::Text() const {
    switch (kind) {
        case Kind::eBelow:
            return fmt::format("under {:g}", bound);
        case Kind::eAtMost:
            return bound == 0 ? "none" : fmt::format("{:g} or less", bound);
        case Kind::eAtLeast:
            return fmt::format("{:g} or more", bound);
    }
    return {};
}

double Bench::MedianSeconds(int calls, const std::function<void()>& call) {
    std::vector<double> times(calls);
    for (double& time : times) {
        const auto start = std::chrono::steady_clock::now();
        call();
        time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

void Bench::Report(std::string_view name, double figure) {
    const auto goal = Goals().find(name);
    // A run apart reports to the process that started it, which judges the figures that it reports in turn.
    if (goal == Goals().end() || IsApart() || IsShort()) {
        fmt::print("{}: {:.2f}\n", name, figure);
    } else {
        const bool holds = goal->second.Holds(figure);
        fmt::print("{}: {:.2f} (goal {}: {})\n", name, figure, goal->second.Text(), holds ? "holds" : "MISSED");
        if (!holds)
            gNotes << fmt::format("missed {}: {:.2f}, where the goal is {}\n", name, figure, goal->second.Text());
    }
    std::fflush(stdout);
    gNotes.flush();
}

bool Bench::IsShort() {
    static const bool brief = std::getenv(kShortVariable) != nullptr;
    return brief;
}

int Bench::RunMatching(std::string_view word) {
    std::vector<std::string_view> matching;
    for (const auto& [name, run] : Groups()) {
        // A figure's name starts with its group's, so it finds the group too.
        if (engine::Contains(name, word) || word.starts_with(name)) matching.push_back(name);
    }
    if (matching.empty()) {
        fmt::print(stderr, "No benchmark's name holds \"{}\".\n", word);
        return EXIT_FAILURE;
    }
    std::vector<std::string> failed;
    std::vector<std::string> missed;
    for (const std::string_view group : matching) {
        Outcome outcome = RunGroupApart(group);
        if (outcome.failure) failed.push_back(fmt::format("{} ({})", group, *outcome.failure));
        for (std::string& goal : outcome.missed) missed.push_back(std::move(goal));
    }
    if (!missed.empty()) {
        fmt::print("Goals missed:\n");
        for (const std::string& goal : missed) fmt::print("- {}\n", goal);
    }
    if (failed.empty()) {
        fmt::print("Every bench of {} ran{}.\n", matching.size(), IsShort() ? " in its short form" : "");
        return EXIT_SUCCESS;
    }
    fmt::print("{} of {} benches failed: {}.\n", failed.size(), matching.size(), engine::Join(failed, ", "));
    return EXIT_FAILURE;
}

std::vector<Bench::Figures> Bench::RunApart(std::string_view group, int runs) {
    std::vector<Figures> figures(runs);
    for (Figures& run : figures) {
        const std::string printed = RunSelf({std::string(kApartFlag), std::string(group)});
        for (const std::string& line : engine::Split(printed, '\n')) {
            const size_t colon = line.find(": ");
            if (colon != std::string::npos) run[line.substr(0, colon)] = std::stod(line.substr(colon + 2));
        }
    }
    return figures;
}

bool Bench::IsApart() {
    return gApart;
}

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == kApartFlag) {
        gApart = true;
        return RunGroupHere(arguments[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (arguments.size() == 3 && arguments[0] == kGroupFlag) {
        gNotes.open(std::string(arguments[2]));
        return RunGroupHere(arguments[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (arguments.size() == 2 && arguments[0] == kHelperFlag) {
        const auto helper = Helpers().find(arguments[1]);
        if (helper == Helpers().end()) return EXIT_FAILURE;
        try {
            helper->second();
            return EXIT_SUCCESS;
        } catch (const std::exception& error) {
            fmt::print(stderr, "The bench's helper \"{}\" failed: {}\n", arguments[1], error.what());
            return EXIT_FAILURE;
        }
    }
    std::string_view word;
    if (!arguments.empty() && arguments[0] == kShortFlag) {
        // Every process of the run, the groups' and those that they start apart, keeps to the short form.
        setenv(kShortVariable, "1", 1);
        if (arguments.size() > 1) word = arguments[1];
    } else if (!arguments.empty()) {
        word = arguments[0];
    }
    return Bench::RunMatching(word);
}
