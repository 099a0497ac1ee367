#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Log.h"

/// Collects the lines that are logged while it lives and hold a text.
class LogWatch {
public:
    explicit LogWatch(std::string text = {}) : LogWatch(std::move(text), false) {}
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    ~LogWatch();

    std::vector<std::string> Lines() const;
    int Count() const { return static_cast<int>(Lines().size()); }

    /// From now on, errors that no ExpectedError claims, and the warnings of a refresh listener that threw that no
    /// watch holds, are kept for TakeFailures.
    static void Install();
    /// Those errors, and the expected ones that never came, since the last call.
    static std::vector<std::string> TakeFailures();

protected:
    LogWatch(std::string text, bool expectsError);

private:
    static void Hear(engine::LogLevel level, std::string_view line);

    std::string mText_;
    bool mExpectsError_;
    std::vector<std::string> mLines_;
};

/// Any logged error fails the test, unless one of these is alive and the error holds its text. It is also a failure
/// if no such error comes.
class ExpectedError : public LogWatch {
public:
    explicit ExpectedError(std::string text) : LogWatch(std::move(text), true) {}
};
