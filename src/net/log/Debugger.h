#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "framework/Prelude.h"

/// The log of the HTTP side and of the checks of server data, in channels that can be switched off. A line that is
/// switched off is never formatted.
class Debugger {
public:
    enum class Type { eNormal = 0, eNet = 1, eNetCheck = 2, eCount = 3 };
    enum class Level { Info = 0, Warning = 1, Error = 2, Debug = 3 };
    /// Tells a prefix from a pattern's first argument.
    struct Prefix {
        std::string_view text;
    };
    using Channels = std::bitset<static_cast<size_t>(Type::eCount)>;

    static constexpr std::string_view SignString = "Velk.Debugger";
    static inline PerRun<bool> enable{true};
    /// A line that names a level sets it for the lines after it too.
    static inline PerRun<Level> LogLevel{Level::Info};
    static inline PerRun<Channels> showTypes{Channels().set()};

    static void SetTypeShow(Type type, bool on) { showTypes->set(static_cast<size_t>(type), on); }
    static void SetAllShow(bool on) { on ? showTypes->set() : showTypes->reset(); }

    static void Log(Type type, FormatArgument value, std::string_view prefix = {});
    static void LogWithTypePrefix(Type type, FormatArgument value);
    static void LogWithTypePrefix(Type type, FormatArgument value, std::string_view prefix);

    template <class... Arguments>
    static void logFormat(Type type, std::string_view format, const Arguments&... arguments) {
        if (IsShown(type)) LogInternal(Format(format, arguments...));
    }
    template <class... Arguments>
    static void logFormat(Type type, std::string_view format, Prefix prefix, const Arguments&... arguments) {
        if (IsShown(type)) Log(type, Format(format, arguments...), prefix.text);
    }
    template <class... Arguments>
    static void LogFormatWithTypePrefix(Type type, std::string_view format, const Arguments&... arguments) {
        if (IsShown(type)) LogWithTypePrefix(type, Format(format, arguments...) + ' ');
    }
    template <class... Arguments>
    static void LogFormatWithTypePrefix(Type type, std::string_view format, Prefix prefix,
                                        const Arguments&... arguments) {
        if (IsShown(type)) LogWithTypePrefix(type, ' ' + Format(format, arguments...), prefix.text);
    }

    // The same, with a level first.

    static void Log(Level level, const auto&... line) {
        LogLevel = level;
        Log(line...);
    }
    static void LogWithTypePrefix(Level level, const auto&... line) {
        LogLevel = level;
        LogWithTypePrefix(line...);
    }
    static void logFormat(Level level, const auto&... line) {
        LogLevel = level;
        logFormat(line...);
    }
    static void LogFormatWithTypePrefix(Level level, const auto&... line) {
        LogLevel = level;
        LogFormatWithTypePrefix(line...);
    }

    static void LogInternal(std::string_view message);

private:
    static bool IsShown(Type type) { return *enable && showTypes->test(static_cast<size_t>(type)); }
};
