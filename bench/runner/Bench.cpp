#include "Bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/core/base/Strings.h"

namespace {

std::map<std::string_view, void (*)()>& Groups() {
    static std::map<std::string_view, void (*)()> groups;
    return groups;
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

int main(int argc, char** argv) {
    const std::string_view word = argc > 1 ? argv[1] : "";
    if (Bench::RunMatching(word)) return EXIT_SUCCESS;
    fmt::print(stderr, "No benchmark's name holds \"{}\".\n", word);
    return EXIT_FAILURE;
}
