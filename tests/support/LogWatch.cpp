/*
 * Routes each logged line to the living watches that it matches and gathers failures for the test
 * run. The log's listener is a plain function, so the watches register in a global list, and one
 * mutex guards that list, the failures and the lines of every watch.
 */
#include "support/LogWatch.h"

#include <mutex>
#include <utility>

#include "engine/core/base/Strings.h"

namespace {

std::mutex gMutex;
std::vector<LogWatch*> gWatches;
std::vector<std::string> gFailures;

}  // namespace

LogWatch::LogWatch(std::string text, bool expectsError) : mText_(std::move(text)), mExpectsError_(expectsError) {
    const std::lock_guard lock(gMutex);
    gWatches.push_back(this);
}

LogWatch::~LogWatch() {
    const std::lock_guard lock(gMutex);
    std::erase(gWatches, this);
    // An expectation can only be judged at the end of its scope, once no more lines can reach it.
    if (mExpectsError_ && mLines_.empty()) gFailures.push_back("No error was logged that holds: " + mText_);
}

std::vector<std::string> LogWatch::Lines() const {
    const std::lock_guard lock(gMutex);
    return mLines_;
}

void LogWatch::Install() {
    engine::Log::SetListener(&Hear);
}

std::vector<std::string> LogWatch::TakeFailures() {
    const std::lock_guard lock(gMutex);
    return std::exchange(gFailures, {});
}

void LogWatch::Hear(engine::LogLevel level, std::string_view line) {
    // Nothing below may log, since the listener would lock this mutex again.
    const std::lock_guard lock(gMutex);
    const bool isError = level == engine::LogLevel::eError;
    bool expected = false;
    bool watched = false;
    for (LogWatch* watch : gWatches) {
        // An expected error passes over a warning that holds its text.
        if (!engine::Contains(line, watch->mText_) || (watch->mExpectsError_ && !isError)) continue;
        watch->mLines_.emplace_back(line);
        // A plain watch collects an error without excusing it; the error still fails the test.
        expected |= watch->mExpectsError_;
        watched = true;
    }
    if (isError && !expected) gFailures.push_back("Logged error: " + std::string(line));
    // The refresh bus keeps the game going past a listener that throws, with a warning; unless a test waits for it,
    // that is a fault of the listener.
    if (!isError && !watched && engine::Contains(line, "InvokeRefreshEvent error"))
        gFailures.push_back("A refresh listener threw: " + std::string(line));
}
