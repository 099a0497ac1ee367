/*
 * Redraws a countdown from the clock in each frame, touching the text only when the second
 * changes, and fires OnFinished once per SetEndTime unless it is stopped first.
 */
#include "ui/widgets/kit/CountDownLabel.h"

#include "engine/core/data/Register.h"
#include "game/session/Calendar.h"

void CountDownLabel::SetEndTime(int64_t endSeconds) {
    mEndSeconds_ = endSeconds;
    mRunning_ = true;
    // No remaining time equals -1, since they are clamped at 0, so the Redraw below surely writes
    // the text.
    mShown_ = -1;
    Redraw();
}

int64_t CountDownLabel::RemainingSeconds() const {
    return std::max<int64_t>(0, mEndSeconds_ - Calendar::GetTimeStamp(false));
}

void CountDownLabel::Update() {
    if (!mRunning_) return;
    Redraw();
    if (RemainingSeconds() > 0) return;
    // Cleared before the event, so that a handler may call SetEndTime and start the next countdown
    // without having it switched off here.
    mRunning_ = false;
    OnFinished();
}

void CountDownLabel::Redraw() {
    const int64_t left = RemainingSeconds();
    if (left == mShown_) return;
    mShown_ = left;
    Text_Time->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
}

REGISTER_CLASS(CountDownLabel, Component);
