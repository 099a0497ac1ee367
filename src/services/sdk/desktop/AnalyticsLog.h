#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

/// Analytics of a desktop build: one line an event, in a file that never grows past its bound. When it would, it
/// becomes the ".old" file, replacing the one before, so at most twice the bound is kept.
///
/// The lines are appended on the engine's file writer, so that a frame never waits for the disk, in the order they
/// were written and after whatever else was queued there before them.
class AnalyticsLog {
public:
    static constexpr uintmax_t kBoundBytes = uintmax_t{256} * 1024;

    explicit AnalyticsLog(std::filesystem::path file, uintmax_t bound = kBoundBytes);

    /// A line that cannot be written is lost, with a warning on a later frame.
    void Write(std::string_view channel, std::string_view category, std::string_view data);
    /// Returns once every line written so far is in the file.
    static void Flush();

    const std::filesystem::path& File() const { return mFile_; }
    std::filesystem::path OldFile() const;

private:
    std::filesystem::path mFile_;
    uintmax_t mBound_;
};
