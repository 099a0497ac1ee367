/*
 * Guards the transfer with a start flag that is never cleared, so one helper serves one download,
 * even after Dispose.
 */
#include "net/http/DownloadHelper.h"

#include "framework/Prelude.h"

DownloadHelper::DownloadHelper(std::string url, int timeoutSeconds) : Download({.url = std::move(url)}) {
    Timeout(timeoutSeconds);
}

void DownloadHelper::Start() {
    if (mIsStart_ || !mOptions_) return;
    mIsStart_ = true;
    mStartTime_ = Time::RealNow();
    mUwr_ = HttpRequest::Send(*mOptions_);
}

Routine DownloadHelper::StartWait() {
    if (mIsStart_) co_return;
    Start();
    co_await AwaitEnd();
}

void DownloadHelper::Dispose() {
    // Without options keepWaiting is false, so a routine still waiting in StartWait goes on
    // instead of hanging.
    mOptions_.reset();
    mUwr_.reset();
    totalLength_ = 0;
}

bool DownloadHelper::HasError() const {
    return mUwr_ && mUwr_->GetOutcome() == HttpRequest::Outcome::eNetworkError;
}

bool DownloadHelper::IsTimeOut() const {
    return mIsStart_ && Timeout() > 0 && Time::RealNow() - mStartTime_ > Timeout();
}

bool DownloadHelper::IsDownloading() const {
    return keepWaiting() && GetProgress() > 0.f && GetProgress() < 1.f;
}

uint64_t DownloadHelper::TotalDownloadLength() {
    // Testing for the header first spares callers who poll before the reply the warning that
    // ParseLengthHeader would log each time.
    if (totalLength_ == 0 && !LengthHeader().empty()) totalLength_ = ParseLengthHeader();
    return totalLength_;
}

void DownloadHelper::Timeout(int seconds) {
    if (mOptions_) mOptions_->timeoutSeconds = seconds;
}
