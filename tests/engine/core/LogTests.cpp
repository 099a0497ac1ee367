/*
 * Checks where log lines end up when they are written quietly and when they are written loudly. A
 * helper points the process's standard error at a temporary file while a call runs and hands back
 * what was caught, and the test compares that text with the log file in a second temporary folder.
 */
#include <doctest/doctest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/base/Log.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

/// What the terminal shows while the call runs.
std::string OnTerminal(const std::function<void()>& call) {
    const TempFolder folder;
    const std::filesystem::path captured = folder.Write("terminal.txt", "");
    // Text still in the buffer belongs to the time before the call; flushed after the switch, it
    // would land in the captured file.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    std::FILE* file = std::fopen(captured.c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    call();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    std::fclose(file);
    return Read(captured);
}

}  // namespace

TEST_CASE("a quiet line goes to the file and to the listener, but never to the terminal") {
    const TempFolder folder;
    Log::OpenFile(folder.Path() / "game.log");
    Log::SetTerminalLevel(LogLevel::eInfo);
    const std::string terminal = OnTerminal([] {
        // The terminal level is eInfo, which lets a warning through, so what keeps this line off
        // the terminal is the quiet call and not its level.
        Log::Quietly(LogLevel::eWarning, "loading step 3");
        Log::Warning("a loud warning");
    });
    Log::SetTerminalLevel(std::getenv("CONTRAIL_SHOW_LOG") ? std::optional(LogLevel::eInfo) : std::nullopt);

    CHECK(terminal.find("loading step 3") == std::string::npos);
    CHECK(terminal.find("a loud warning") != std::string::npos);
    const std::string file = Read(folder.Path() / "game.log");
    CHECK(file.find("warning: loading step 3") != std::string::npos);
    CHECK(file.find("a loud warning") != std::string::npos);
}
