#pragma once

#include <string_view>

#include "framework/Prelude.h"

/// Writes to the log with the "{0}" patterns that the game's texts use.
class LogManager {
public:
    static void Log(std::string_view text) { engine::Log::Info(text); }
    template <class... Arguments>
    static void Log(std::string_view pattern, const Arguments&... arguments) {
        engine::Log::Info(Format(pattern, arguments...));
    }
};

/// The log at each level; a warning can name the node that it is about.
class Debug {
public:
    static void Log(std::string_view message) { engine::Log::Info(message); }
    static void LogWarning(std::string_view message) { engine::Log::Warning(message); }
    static void LogWarning(std::string_view message, const Node& context) {
        const std::string path = context.Path();
        LogWarning(path.empty() ? std::string(message) : fmt::format("{} ({})", message, path));
    }
    template <class... Arguments>
    static void LogWarningFormat(std::string_view pattern, const Arguments&... arguments) {
        LogWarning(Format(pattern, arguments...));
    }
    static void LogError(std::string_view message) { engine::Log::Error(message); }
};
