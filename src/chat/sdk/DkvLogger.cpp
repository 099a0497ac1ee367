#include "chat/sdk/DkvLogger.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/base/Log.h"

namespace VelkChat {
namespace {

std::atomic<DkvLogType> gLevel = DkvLogType::Debug;
std::mutex gSinkLock;
DkvLogger::Sink gSink;

}  // namespace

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
    if (gSink) return gSink(DkvLogType::Error, std::string(Tag) + exception.what());
    engine::Log::Error(exception.what());
}

void DkvLogger::SetLogLevel(DkvLogType level) {
    gLevel = level;
}

void DkvLogger::SetLogger(Sink sink) {
    const std::lock_guard lock(gSinkLock);
    gSink = std::move(sink);
}

void DkvLogger::Write(DkvLogType level, std::string_view text) {
    if (static_cast<int>(gLevel.load()) > static_cast<int>(level)) return;
    std::string line = std::string(Tag) + std::string(text);
    Sink sink;
    {
        const std::lock_guard lock(gSinkLock);
        sink = gSink;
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
