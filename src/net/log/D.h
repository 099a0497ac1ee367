#pragma once

#include <exception>
#include <string_view>

#include "framework/Prelude.h"

namespace QN::Core {

/// The log of the TCP layer; safe on any thread. With arguments, the message is a "{0}" pattern.
class D {
public:
    template <class... Arguments>
    static void Log(std::string_view message, const Arguments&... arguments) {
        Write(LogLevel::eInfo, message, arguments...);
    }
    template <class... Arguments>
    static void Warning(std::string_view message, const Arguments&... arguments) {
        Write(LogLevel::eWarning, message, arguments...);
    }
    template <class... Arguments>
    static void Error(std::string_view message, const Arguments&... arguments) {
        Write(LogLevel::eError, message, arguments...);
    }
    static void Exception(const std::exception& error, const Node* context = nullptr) {
        context ? Error("{0} ({1})", error.what(), context->Path()) : Error(error.what());
    }
    /// States an expectation for the reader; it checks nothing.
    template <class... Arguments>
    static void Assert(bool condition, std::string_view message, const Arguments&...) {}

private:
    template <class... Arguments>
    static void Write(LogLevel level, std::string_view message, const Arguments&... arguments) {
        if constexpr (sizeof...(Arguments) == 0) {
            engine::Log::Write(level, message);
        } else {
            engine::Log::Write(level, Format(message, arguments...));
        }
    }
};

}  // namespace QN::Core
