#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/base/Log.h"
#include "fuzz/Fuzz.h"

void Fail(const char* why) {
    std::fprintf(stderr, "FINDING: %s\n", why);
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Broken input logs an error on almost every run; the log would cost more than the work.
    engine::Log::SetTerminalLevel(std::nullopt);
    const char* folder = std::getenv("CONTRAIL_FUZZ_SEEDS");
    if (!folder) return 0;
    std::filesystem::create_directories(folder);
    int number = 0;
    for (const std::string& seed : Seeds()) {
        std::ofstream(std::filesystem::path(folder) / ("seed-" + std::to_string(++number)), std::ios::binary) << seed;
    }
    std::exit(EXIT_SUCCESS);
}
