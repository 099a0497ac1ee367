#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "backend/core/Handlers.h"

/// Counts the requests of one type that the back end serves while it lives, each as it comes, a repeat that gets its
/// kept reply and a refusal among them; otherwise they are served as before.
class ServedRequests {
public:
    explicit ServedRequests(uint32_t handler) : mOverride_(Counting(handler, mCount_)) {}

    int Count() const { return mCount_->load(); }

private:
    using Tally = std::shared_ptr<std::atomic<int>>;

    static std::unique_ptr<backend::HandlerOverride> Counting(uint32_t handler, const Tally& count) {
        const backend::HandlerEntry* served = backend::Handlers::Find(handler);
        if (!served) throw std::runtime_error("no handler serves request " + std::to_string(handler));
        backend::HandlerEntry entry = *served;
        backend::HandlerOptions options = entry.options;
        if (options.once) {
            // A request that keeps its reply is named before it may be answered as kept, each time it comes.
            options.identity = [count, identity = entry.options.identity](const google::protobuf::Message& request) {
                ++*count;
                return identity ? identity(request) : backend::Handlers::ContentIdentity(request);
            };
            return std::make_unique<backend::HandlerOverride>(handler, entry.run, std::move(options));
        }
        return std::make_unique<backend::HandlerOverride>(
            handler,
            [count, run = entry.run](backend::Call& call) {
                ++*count;
                return run(call);
            },
            std::move(options));
    }

    Tally mCount_ = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<backend::HandlerOverride> mOverride_;
};
