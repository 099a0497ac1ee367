#pragma once

#include <cstdint>

/// A facet of GameManager: the small things that the login tells beside the configurations.
class LoginNotes {
public:
    /// Answers to the player's feedback that wait to be read; the mail and contact buttons show them.
    int mFeedBackHintV_ = 0;
    /// Milliseconds. The first login step sets these, or the older login in one step.
    uint64_t mLastLoginTimestamp = 0;
    bool mHasTwitterCode_ = false;
};
