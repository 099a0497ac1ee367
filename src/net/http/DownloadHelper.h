#pragma once

#include "net/http/Download.h"

/// A download that starts once and has a time-out, in real seconds; 0 is none.
class DownloadHelper final : public Download {
public:
    DownloadHelper(std::string url, int timeoutSeconds);

    void Start();
    /// Starts and waits for the end; ends at once if it was started before.
    engine::Routine StartWait();
    /// Aborts the transfer. It then counts as complete, with no error and no bytes.
    void Dispose();

    /// An error status from the server does not count.
    bool HasError() const;
    bool IsTimeOut() const;
    bool IsDownloading() const;
    /// 0 until the reply has announced it.
    uint64_t TotalDownloadLength();

    int Timeout() const { return mOptions_ ? static_cast<int>(mOptions_->timeoutSeconds) : 0; }
    /// After the start, this only moves IsTimeOut.
    void Timeout(int seconds);

private:
    double mStartTime_ = 0;
    bool mIsStart_ = false;
    uint64_t totalLength_ = 0;
};
