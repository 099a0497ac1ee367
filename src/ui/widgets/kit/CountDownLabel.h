#pragma once

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// Counts down to a time stamp by the game's clock, writing what is left as "HH:MM:SS" once a second, and says when
/// it is over. It runs on the server's time, so it is right however long the game was away.
class CountDownLabel final : public Component {
public:
    /// Seconds since 1970. A time in the past shows zero and fires OnFinished in the next frame.
    void SetEndTime(int64_t endSeconds);
    void Stop() { mRunning_ = false; }
    int64_t RemainingSeconds() const;

    Event<> OnFinished;
    View<Text> Text_Time{this, "Text_Time"};

private:
    void Update() override;
    void Redraw();

    int64_t mEndSeconds_ = 0;
    int64_t mShown_ = -1;
    bool mRunning_ = false;
};
