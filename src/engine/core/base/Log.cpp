/*
 * Passes lines to spdlog sinks and then to one optional listener, all held in a single state
 * object made on first use. Lines go to the error stream alone until OpenFile adds a file sink
 * beside it. One mutex covers writing, replacing the sinks and replacing the listener.
 */
#include "engine/core/base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>

namespace engine {
namespace {

// 2 << 20 is 2 MiB; with one older file kept, the log takes about 4 MiB at most.
constexpr size_t kMaxFileBytes = 2 << 20;
constexpr size_t kOlderFilesKept = 1;

struct LogState {
    LogState() {
        terminal->set_level(spdlog::level::warn);
        terminal->set_pattern("%l: %v");
        logger.flush_on(spdlog::level::info);
    }

    // The sinks are the unlocked _st kind, so this mutex is what keeps threads apart. A listener
    // runs while it is held and may log in turn, which would deadlock on a plain mutex.
    std::recursive_mutex mutex;
    spdlog::sink_ptr terminal = std::make_shared<spdlog::sinks::stderr_sink_st>();
    spdlog::logger logger{"", terminal};
    Log::Listener listener;
};

/// Never destroyed, so that it is there for whatever logs last.
LogState& State() {
    static auto* const state = new LogState;
    return *state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    // Indexed by the enum's value, so the order must match LogLevel.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    const std::lock_guard lock(State().mutex);
    State().logger.log(ToSpdlog(level), spdlog::string_view_t(line.data(), line.size()));
    if (State().listener) State().listener(level, line);
}

void Log::Quietly(LogLevel level, std::string_view line) {
    const std::lock_guard lock(State().mutex);
    const spdlog::details::log_msg message(spdlog::string_view_t(), ToSpdlog(level),
                                           spdlog::string_view_t(line.data(), line.size()));
    // This goes round the logger, so the level check and the flush are done here by hand.
    for (const spdlog::sink_ptr& sink : State().logger.sinks()) {
        if (sink == State().terminal || !sink->should_log(message.level)) continue;
        sink->log(message);
        sink->flush();
    }
    if (State().listener) State().listener(level, line);
}

void Log::CaughtException(std::string_view where) {
    try {
        // Rethrows to learn the exception's type; with none in flight this ends the program.
        throw;
    } catch (const std::exception& error) {
        Error("Exception in {}: {}", where, error.what());
    } catch (...) {
        Error("Unknown exception in {}", where);
    }
}

void Log::OpenFile(const std::filesystem::path& file) {
    // Opened before the sinks are touched: if this throws, the old ones stay in use.
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file, kMaxFileBytes, kOlderFilesKept);
    sink->set_pattern("%Y-%m-%d %T.%e %l: %v");
    const std::lock_guard lock(State().mutex);
    State().logger.sinks() = {State().terminal, std::move(sink)};
}

void Log::SetTerminalLevel(std::optional<LogLevel> level) {
    State().terminal->set_level(level ? ToSpdlog(*level) : spdlog::level::off);
}

void Log::SetListener(Listener listener) {
    const std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}

}  // namespace engine
