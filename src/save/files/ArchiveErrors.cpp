/*
 * Hands each error text to this run's listeners and then to the back end, and keeps failed archive
 * steps from throwing into their caller.
 */
#include "save/files/ArchiveErrors.h"

#include "net/NetHost.h"

namespace {

PerRun<Event<const std::string&>> gOnArchiveError;

}  // namespace

void UploadArchiveError(const std::string& report) {
    OnArchiveError()(report);
    NetHost::Current().UploadErrorReport(report);
}

Event<const std::string&>& OnArchiveError() {
    return *gOnArchiveError;
}

void RunArchiveSteps(std::string_view label, const std::function<void()>& steps) {
    try {
        // What the steps did before a failure stays done.
        steps();
    } catch (const std::exception& failure) {
        const std::string report =
            label.empty() ? failure.what() : fmt::format("{} | Exception :{}", label, failure.what());
        Log::Warning(report);
        UploadArchiveError(report);
    }
}
