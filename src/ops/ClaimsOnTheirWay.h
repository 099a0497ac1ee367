#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

/// The claims that the server grants once, sent and not yet answered, each under a key that names its operation and
/// what it claims. The same claim asked again before its answer, as by two taps in one frame, could only be refused
/// as claimed after the first had granted it, so it is not sent, and its caller is never answered. An ask whose
/// answer opens a window that a second answer would open again is held the same way. A claim sent before the game
/// last dropped every request, as it does when it starts over from the splash, holds nothing: no answer will end it.
/// Nor does one whose request left on a link that went down; one still queued goes on the next link, and holds.
class ClaimsOnTheirWay {
public:
    /// False when the claim is on its way already.
    static bool Begin(const std::string& key);
    static void End(const std::string& key);
    /// The claim is sent and not yet answered.
    static bool OnItsWay(const std::string& key);
    /// A claim whose key begins so is sent and not yet answered.
    static bool AnyOnItsWay(std::string_view keyStart);
    /// A link that goes down takes what was sent on it, and those claims may be asked again once it is back.
    static void Forget();

    /// Begins the claim and makes its callback end it before it runs; false when it is on its way already, and
    /// nothing is to be sent.
    template <class... Args>
    static bool Begin(std::string key, std::function<void(Args...)>& callback) {
        uint64_t request = 0;
        if (!Begin(key, &request)) return false;
        callback = [key = std::move(key), request, answer = std::move(callback)](Args... args) {
            End(key, request);
            if (answer) answer(std::forward<Args>(args)...);
        };
        return true;
    }

private:
    /// Also names the request that the claim's operation queues next.
    static bool Begin(const std::string& key, uint64_t* request);
    /// Only that claim's own request ends it.
    static void End(const std::string& key, uint64_t request);
};
