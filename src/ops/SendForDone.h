#pragma once

#include <functional>

#include "ops/OperationFrame.h"

/// For the many operations whose caller hears only whether the server took the request: sends, and calls back true
/// on any reply and false on a failure. An absent callback is skipped.
template <class Reply>
void SendForDone(OutgoingMessage request, std::function<void(bool)> callback,
                 OperationFrame::SendMode mode = OperationFrame::SendMode::eConnectingUI, bool isPvp = false) {
    OperationFrame::Send<Reply>(
        std::move(request),
        [callback](auto*, auto&, auto&) {
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        },
        mode, false, isPvp);
}
