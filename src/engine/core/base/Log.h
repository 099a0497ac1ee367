#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class LogLevel { eInfo, eWarning, eError };

/// The program's log; safe on any thread. A lone text is written as it is; with arguments it is a fmt pattern.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);
    static void Info(std::string_view line) { Write(LogLevel::eInfo, line); }
    static void Warning(std::string_view line) { Write(LogLevel::eWarning, line); }
    static void Error(std::string_view line) { Write(LogLevel::eError, line); }

    template <class First, class... Rest>
    static void Info(fmt::format_string<First, Rest...> pattern, First&& first, Rest&&... rest) {
        Info(fmt::vformat(pattern, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Warning(fmt::format_string<First, Rest...> pattern, First&& first, Rest&&... rest) {
        Warning(fmt::vformat(pattern, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Error(fmt::format_string<First, Rest...> pattern, First&& first, Rest&&... rest) {
        Error(fmt::vformat(pattern, fmt::make_format_args(first, rest...)));
    }

    /// For the chatter of loading steps: the file and the listener hear it at its level, the terminal never.
    static void Quietly(LogLevel level, std::string_view line);

    /// Call inside a catch block: logs the exception in flight as an error.
    static void CaughtException(std::string_view where);

    /// From now on every line also goes to this file, which is kept to a bounded size.
    static void OpenFile(const std::filesystem::path& file);
    /// The terminal shows lines of this level and above (warnings at first); nothing shows none.
    static void SetTerminalLevel(std::optional<LogLevel> level);
    /// Replaces the one listener, which hears every line on the thread that wrote it.
    static void SetListener(Listener listener);
};

/// Runs a callback at a boundary: an exception is logged and the frame goes on.
template <class Callback>
void Guarded(std::string_view where, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        Log::CaughtException(where);
    }
}

}  // namespace engine
