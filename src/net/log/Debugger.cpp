/*
 * Filters lines by channel before formatting them, then writes them at the one level that all
 * channels share; LogInternal checks no channel, so a direct call bypasses the switches.
 */
#include "net/log/Debugger.h"

#include <array>

namespace {

// Indexed by Type, so the order must follow the enum: eNet is 1 and gives "eNet".
constexpr std::array kChannelNames{"eNormal", "eNet", "eNetCheck"};

}  // namespace

void Debugger::Log(Type type, FormatArgument value, std::string_view prefix) {
    if (IsShown(type)) LogInternal(Format("{0}  {1}", prefix, value));
}

void Debugger::LogWithTypePrefix(Type type, FormatArgument value) {
    if (IsShown(type)) LogInternal(Format("{0} *** {1}", kChannelNames.at(static_cast<size_t>(type)), value));
}

// With eNet, the prefix "login" and the value "ok", the line reads "eNet *** login ok".
void Debugger::LogWithTypePrefix(Type type, FormatArgument value, std::string_view prefix) {
    if (IsShown(type)) LogWithTypePrefix(type, Format("{0} {1}", prefix, value));
}

void Debugger::LogInternal(std::string_view message) {
    switch (*LogLevel) {
        case Level::Info:
            return engine::Log::Info("{}: {}", SignString, message);
        case Level::Warning:
            return engine::Log::Warning("{}: {}", SignString, message);
        case Level::Error:
            return engine::Log::Info("NET ERROR ------ {}: {}", SignString, message);
        case Level::Debug:
            return;
    }
}
