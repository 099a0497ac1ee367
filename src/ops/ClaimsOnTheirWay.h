#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

/// The claims that the server grants once, sent and not yet answered, each under a key that names its operation and
/// what it claims. The same claim asked again before its answer, as by two taps in one frame, could only be refused
/// as claimed after the first had granted it, so it is not sent, and its caller is never answered. An ask whose
/// answer opens a window that a second answer would open again is held the same way. A claim sent before the game
/// last dropped every request, as it does when it starts over from the splash, holds nothing: no answer will end it.
class ClaimsOnTheirWay {
public:
    /// False when the claim is on its way already.
    static bool Begin(const std::string& key);
    static void End(const std::string& key);
    /// The claim is sent and not yet answered.
    static bool OnItsWay(const std::string& key);
    /// A claim whose key begins so is sent and not yet answered.
    static bool AnyOnItsWay(std::string_view keyStart);
    /// A link that goes down takes what was on it, and a claim may be asked again once it is back.
    static void Forget();

    /// Begins the claim and makes its callback end it before it runs; false when it is on its way already, and
    /// nothing is to be sent.
    template <class... Args>
    static bool Begin(std::string key, std::function<void(Args...)>& callback) {
        if (!Begin(key)) return false;
        callback = [key = std::move(key), answer = std::move(callback)](Args... args) {
            End(key);
            if (answer) answer(std::forward<Args>(args)...);
        };
        return true;
    }
};
