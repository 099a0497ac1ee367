#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "chat/sdk/Singleton.h"
#include "chat/sdk/VelkChatException.h"

namespace VelkChat {

/// The queue of calls that the chat library hands to the main thread: any thread appends, and the component runs
/// them all each frame, in order, also those that are added while it runs them. Nothing runs inside the call that
/// queues it. Calls queued while no component exists wait for the first one.
class MainThreadCall final : public Utils::Singleton<MainThreadCall> {
public:
    using Action = std::function<void()>;

    static void AddCall(Action action);
    /// Ignores an empty action.
    void SafeCallback(Action action);
    template <class... Arguments>
    void SafeCallback(std::type_identity_t<std::function<void(const Arguments&...)>> handler, Arguments... arguments) {
        if (!handler) return;
        AddCall(
            [handler = std::move(handler), ... arguments = std::move(arguments)]() mutable { handler(arguments...); });
    }

    /// How many calls wait.
    static size_t Pending();

private:
    /// After every other component's update: what they queued in the frame, lines that came in among them, runs in
    /// it.
    void LateUpdate() override;
};

/// The only way the library answers its callers: through the main-thread queue, never inside the asking call. A
/// hand-off that fails (no queue while the application quits) is logged and the handler dropped.
class DkvUtil {
public:
    static void DoCallback(std::function<void()> action);
    static void DoCallback(const ChatError& error, std::function<void(const ChatError&)> handler);
    template <class Result>
    static void DoCallback(Result result, const ChatError& error,
                           std::type_identity_t<std::function<void(const Result&, const ChatError&)>> handler) {
        if (!handler) return;
        try {
            Hand([handler = std::move(handler), result = std::move(result), error] { handler(result, error); });
        } catch (const std::exception& failure) {
            DkvLogger::W(std::string("Callback threw exception: ") + failure.what());
        }
    }

private:
    /// Throws when the queue is gone.
    static void Hand(MainThreadCall::Action action);
};

}  // namespace VelkChat
