#include "Bench.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/core/base/Strings.h"

namespace {

std::map<std::string_view, void (*)()>& Groups() {
    static std::map<std::string_view, void (*)()> groups;
    return groups;
}

/// The first argument that makes a process run one group, named by the second, for the process that started it.
constexpr std::string_view kApartFlag = "--apart";
bool gApart = false;

/// Runs this program on the arguments and gives what it printed, or throws if it could not start or failed.
std::string RunSelf(const std::vector<std::string>& arguments) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for a bench run");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string printed;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    if (failed != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(fmt::format("a bench run of {} failed", arguments.back()));
    }
    return printed;
}

}  // namespace

Bench::Bench(const char* name, void (*run)()) {
    Groups()[name] = run;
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
    fmt::print("{}: {:.2f}\n", name, figure);
    std::fflush(stdout);
}

bool Bench::RunMatching(std::string_view word) {
    bool found = false;
    for (const auto& [name, run] : Groups()) {
        // A figure's name starts with its group's, so it finds the group too.
        if (!engine::Contains(name, word) && !word.starts_with(name)) continue;
        run();
        found = true;
    }
    return found;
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
    if (argc == 3 && argv[1] == kApartFlag) {
        const auto group = Groups().find(argv[2]);
        if (group == Groups().end()) return EXIT_FAILURE;
        gApart = true;
        group->second();
        return EXIT_SUCCESS;
    }
    const std::string_view word = argc > 1 ? argv[1] : "";
    if (Bench::RunMatching(word)) return EXIT_SUCCESS;
    fmt::print(stderr, "No benchmark's name holds \"{}\".\n", word);
    return EXIT_FAILURE;
}
