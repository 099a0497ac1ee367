#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/runtime/System.h"
#include "net/tcp/MessageCallback.h"
#include "ops/OperationFrame.h"
#include "protocol/Message.pb.h"

/// A quiet upload of what the player has done that the server keeps whole, for the next start's login to take back:
/// an upload that the server never heard of would undo it there. Each upload is built afresh from the state of then,
/// so that the latest one carries everything. One whose answer never comes goes again, up to three times, while no
/// later upload of its kind has gone; a refusal is final. Only for requests that the server may take twice.
template <class Reply>
class LatestUpload {
public:
    /// `build` makes the request from the state as it stands when it goes. `done` hears once whether the server took
    /// it: false for a refusal, for the last time-out, or when a later upload has gone in its place.
    template <class Build>
    void Send(Build build, std::function<void(bool)> done = {}) {
        SendOne(std::move(build), std::move(done), ++*mLatest_, 0);
    }

private:
    static constexpr int kMostResends = 3;

    template <class Build>
    void SendOne(Build build, std::function<void(bool)> done, uint64_t upload, int resends) {
        auto request = build();
        const auto failed = [this, build = std::move(build), done, upload, resends](
                                auto*, const MessageProcessBase::Error& error, auto&) mutable {
            if (error.code() == QN::Core::kTimeOutCode && upload == *mLatest_ && resends < kMostResends) {
                return SendOne(std::move(build), std::move(done), upload, resends + 1);
            }
            if (done) done(false);
        };
        OperationFrame::Send<Reply>(
            std::move(request),
            [done](auto*, auto&, auto&) {
                if (done) done(true);
            },
            std::move(failed), OperationFrame::SendMode::eQuiet);
    }

    /// The latest upload by its number.
    PerRun<uint64_t> mLatest_;
};
