/*
 * Text lines from D, W and E meet in Write, which drops those under the set level, puts the tag in
 * front and passes the rest to the sink or, without one, to the engine's log. The level is atomic;
 * the sink has a lock because a std::function cannot be read while it is replaced.
 */
#include "chat/sdk/DkvLogger.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/base/Log.h"

namespace VelkChat {
namespace {

std::mutex gSinkLock;

}  // namespace

std::atomic<DkvLogType> DkvLogger::_sLogLevel = DkvLogType::Debug;
DkvLogger::Sink DkvLogger::_sLog;

void DkvLogger::D(std::string_view text) {
    Write(DkvLogType::Debug, text);
}

void DkvLogger::W(std::string_view text) {
    Write(DkvLogType::Warning, text);
}

void DkvLogger::E(std::string_view text) {
    Write(DkvLogType::Error, text);
}

void DkvLogger::E(const std::exception& exception) {
    const std::lock_guard lock(gSinkLock);
    if (_sLog) return _sLog(DkvLogType::Error, std::string(Tag) + exception.what());
    engine::Log::Error(exception.what());
}

void DkvLogger::SetLogLevel(DkvLogType level) {
    _sLogLevel = level;
}

void DkvLogger::SetLogger(Sink sink) {
    const std::lock_guard lock(gSinkLock);
    _sLog = std::move(sink);
}

void DkvLogger::Write(DkvLogType level, std::string_view text) {
    // With the level at Warning (1), a Debug line (0) stops here before any string is built, while
    // Warning and Error pass.
    if (static_cast<int>(_sLogLevel.load()) > static_cast<int>(level)) return;
    std::string line = std::string(Tag) + std::string(text);
    // The sink is copied under the lock and called after its release, so a sink that logs text
    // itself does not lock the mutex twice.
    Sink sink;
    {
        const std::lock_guard lock(gSinkLock);
        sink = _sLog;
    }
    if (sink) return sink(level, line);
    switch (level) {
        case DkvLogType::Debug:
            return engine::Log::Info(line);
        case DkvLogType::Warning:
            return engine::Log::Warning(line);
        case DkvLogType::Error:
            return engine::Log::Error(line);
    }
}

}  // namespace VelkChat
