#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace VelkChat {

enum class DkvLogType { Debug = 0, Warning = 1, Error = 2 };

/// The chat library's log: every line carries the tag, and goes to the engine's log unless a sink is set.
class DkvLogger {
public:
    using Sink = std::function<void(DkvLogType, const std::string&)>;

    static constexpr std::string_view Tag = "dkv: ";

    static void D(std::string_view text);
    static void W(std::string_view text);
    static void E(std::string_view text);
    static void E(const std::exception& exception);
    static void SetLogLevel(DkvLogType level);
    static void SetLogger(Sink sink);

private:
    static void Write(DkvLogType level, std::string_view text);

    static std::atomic<DkvLogType> _sLogLevel;
    /// Guarded by its lock: a sink may be set while other threads log.
    static Sink _sLog;
};

}  // namespace VelkChat
