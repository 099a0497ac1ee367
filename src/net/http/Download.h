#pragma once

#include <memory>
#include <optional>

#include "engine/platform/HttpRequest.h"

/// One GET into memory: what DownloadHelper and AssetBundleDownloader have in common. A routine that awaits it, or
/// runs one of its routines, must keep it alive. Destroying it aborts the transfer.
class Download {
public:
    bool keepWaiting() const { return mOptions_ && !(mUwr_ && mUwr_->IsDone()); }
    bool IsComplete() const { return !keepWaiting(); }
    engine::Wait operator co_await() const {
        return engine::Until([this] { return IsComplete(); });
    }

    float GetProgress() const { return mUwr_ ? mUwr_->Progress() : 0.f; }
    uint64_t CurrentDownloadLength() const { return mUwr_ ? mUwr_->ReceivedBytes() : 0; }
    /// The status and the bytes; null before the start.
    const engine::HttpRequest* DownloadHandler() const { return mUwr_.get(); }

protected:
    explicit Download(engine::HttpOptions options) : mOptions_(std::move(options)) {}

    /// Ends one frame after the transfer.
    engine::Routine AwaitEnd() const;
    std::string LengthHeader() const { return mUwr_ ? mUwr_->Header("Content-Length") : ""; }
    /// 0, with a warning, unless the header is a number.
    uint64_t ParseLengthHeader() const;

    /// Absent once disposed of.
    std::optional<engine::HttpOptions> mOptions_;
    std::shared_ptr<engine::HttpRequest> mUwr_;
};
