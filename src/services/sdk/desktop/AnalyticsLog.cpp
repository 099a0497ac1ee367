#include "services/sdk/desktop/AnalyticsLog.h"

#include <fstream>

#include "engine/core/runtime/Engine.h"
#include "framework/Prelude.h"

AnalyticsLog::AnalyticsLog(std::filesystem::path file, uintmax_t bound) : mFile_(std::move(file)), mBound_(bound) {}

std::filesystem::path AnalyticsLog::OldFile() const {
    std::filesystem::path old = mFile_;
    old += ".old";
    return old;
}

bool AnalyticsLog::Write(std::string_view channel, std::string_view category, std::string_view data) {
    // One event a line, whatever the caller put in its texts.
    std::string line = fmt::format("{} {} {} {}\n", Engine::Current().GetClock().UtcMillis(), channel, category, data);
    std::replace(line.begin(), line.end() - 1, '\n', ' ');
    std::error_code failed;
    std::filesystem::create_directories(mFile_.parent_path(), failed);
    const uintmax_t size = std::filesystem::exists(mFile_, failed) ? std::filesystem::file_size(mFile_, failed) : 0;
    if (!failed && size > 0 && size + line.size() > mBound_) std::filesystem::rename(mFile_, OldFile(), failed);
    std::ofstream out(mFile_, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    if (failed || !out) {
        Log::Warning("The analytics log {} cannot be written", mFile_.string());
        return false;
    }
    return true;
}
