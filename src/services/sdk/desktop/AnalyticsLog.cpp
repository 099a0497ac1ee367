#include "services/sdk/desktop/AnalyticsLog.h"

#include <fstream>

#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/FileWriter.h"
#include "engine/core/runtime/MainThread.h"
#include "framework/Prelude.h"

namespace {

std::filesystem::path OldFileOf(std::filesystem::path file) {
    file += ".old";
    return file;
}

/// False when the line could not be written.
bool Append(const std::filesystem::path& file, uintmax_t bound, const std::string& line) {
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    const uintmax_t size = std::filesystem::exists(file, failed) ? std::filesystem::file_size(file, failed) : 0;
    if (!failed && size > 0 && size + line.size() > bound) std::filesystem::rename(file, OldFileOf(file), failed);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    return !failed && out;
}

void WarnUnwritten(const std::filesystem::path& file) {
    Log::Warning("The analytics log {} cannot be written", file.string());
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path file, uintmax_t bound) : mFile_(std::move(file)), mBound_(bound) {}

std::filesystem::path AnalyticsLog::OldFile() const {
    return OldFileOf(mFile_);
}

void AnalyticsLog::Write(std::string_view channel, std::string_view category, std::string_view data) {
    // One event a line, whatever the caller put in its texts.
    std::string line = fmt::format("{} {} {} {}\n", Engine::Current().GetClock().UtcMillis(), channel, category, data);
    std::replace(line.begin(), line.end() - 1, '\n', ' ');
    // The writer ends with the run: what comes while the game quits is written at once, after what is queued.
    if (Engine::Current().IsQuitting()) {
        Flush();
        if (!Append(mFile_, mBound_, line)) WarnUnwritten(mFile_);
        return;
    }
    Use<FileWriter>().Queue(
        [file = mFile_, bound = mBound_, line = std::move(line), mainThread = MainThread::Current()] {
            if (!Append(file, bound, line)) mainThread->Post([file] { WarnUnwritten(file); });
        });
}

void AnalyticsLog::Flush() {
    FileWriter::FinishRunning();
}
