/*
 * Adds to Download a routine that sends the request and waits through AwaitEnd, and a query for
 * the announced length.
 */
#pragma once

#include "net/http/Download.h"

/// A download with no time-out.
class AssetBundleDownloader final : public Download {
public:
    explicit AssetBundleDownloader(std::string url) : Download({.url = std::move(url)}) {}

    engine::Routine Start() {
        mUwr_ = engine::HttpRequest::Send(*mOptions_);
        co_await AwaitEnd();
    }
    uint64_t TotalDownloadLength() const { return ParseLengthHeader(); }
};
