#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

/// Analytics of a desktop build: one line an event, in a file that never grows past its bound. When it would, it
/// becomes the ".old" file, replacing the one before, so at most twice the bound is kept.
class AnalyticsLog {
public:
    static constexpr uintmax_t kBoundBytes = uintmax_t{256} * 1024;

    explicit AnalyticsLog(std::filesystem::path file, uintmax_t bound = kBoundBytes);

    /// False, with a warning, when the line could not be written.
    bool Write(std::string_view channel, std::string_view category, std::string_view data);

    const std::filesystem::path& File() const { return mFile_; }
    std::filesystem::path OldFile() const;

private:
    std::filesystem::path mFile_;
    uintmax_t mBound_;
};
