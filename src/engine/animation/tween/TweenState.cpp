/*
 * Moves a play head over one motion or over the parts of a sequence. Advance and Complete go
 * through Play, which starts a new Move; Seek turns the time into a pass and a share of it, and
 * ShowPass gives that to the motion or seeks the parts in turn. A Move is cut once its root is
 * inactive or has a new mVersion_, so steps that follow a callback ask IsCut first. Kill only sets
 * a flag; Release lets go of what callbacks hold.
 */
#include "engine/animation/tween/TweenState.h"

#include <algorithm>

namespace engine {
namespace {

/// Twelve frames are 0.2 s, however the two were rounded.
constexpr double kSlack = 1e-5;

}  // namespace

// The part's delay goes into its start, and endless loops become one, since a sequence needs a
// length. Placed at 1 with delay 0.5 and duration 2, it starts at 1.5 and stretches the sequence
// to 3.5.
void TweenState::Place(double at, std::shared_ptr<TweenState> part) {
    part->mIsPart_ = true;
    part->loops = std::max(part->loops, 1);
    const double start = at + std::exchange(part->delay, 0);
    duration = std::max(duration, start + part->TotalDuration());
    Add({start, std::move(part)});
}

void TweenState::Place(double at, Tween::Callback callback) {
    Add({at, nullptr, std::move(callback)});
}

void TweenState::Add(Part part) {
    // Past equal starts, so parts at the same time keep the order in which they were placed.
    const auto later = std::ranges::upper_bound(mParts_, part.start, {}, [](const auto& p) { return p->start; });
    mParts_.insert(later, std::make_shared<Part>(std::move(part)));
}

void TweenState::Advance(double seconds) {
    mElapsed_ += seconds;
    if (mElapsed_ + kSlack >= delay) Play(std::max(mElapsed_ - delay, 0.0), true);
}

void TweenState::Complete(bool innerCallbacks) {
    if (IsActive() && !mComplete_ && loops > 0) Play(TotalDuration(), innerCallbacks);
}

void TweenState::Restart() {
    if (!IsActive()) return;
    // Cuts short the move that is running, if a callback asked for the restart.
    ++mVersion_;
    mElapsed_ = 0;
    paused = false;
    Rearm(false);
}

void TweenState::Kill() {
    mKilled_ = true;
}

void TweenState::Release() {
    Kill();
    motion.reset();
    for (const auto& part : std::exchange(mParts_, {})) {
        if (part->tween) part->tween->Release();
    }
    onStart.Clear();
    onUpdate.Clear();
    onComplete.Clear();
}

void TweenState::Play(double time, bool innerCallbacks) {
    try {
        Seek(time, {*this, ++mVersion_, innerCallbacks});
    } catch (...) {
        Log::CaughtException("a tween");
        Kill();
    }
}

void TweenState::Seek(double time, const Move& move) {
    // A part whose target has gone leaves a gap; the rest of its sequence plays on.
    if (!IsActive()) return;
    const bool atEnd = loops > 0 && time + kSlack >= TotalDuration();
    if (atEnd && mComplete_) return;
    // A part that had finished is live again when its sequence runs back over it.
    mComplete_ = false;
    if (!std::exchange(mStarted_, true) && move.MayNotify(*this)) onStart();

    if (duration <= 0) {
        ShowPass(1.f, move);
    } else {
        // With a duration of 0.5 and 3 loops, time 1.2 is pass 2 at share 0.4. Time 1.5 is the
        // end: pass 2 at share 1, not a pass 3.
        const int64_t pass = atEnd ? loops - 1 : static_cast<int64_t>((time + kSlack) / duration);
        TurnToPass(pass, move);
        ShowPass(atEnd ? 1.f : Clamp01(static_cast<float>(time / duration - static_cast<double>(pass))), move);
    }
    if (!move.IsCut() && IsActive()) onUpdate();
    if (!atEnd || move.IsCut()) return;

    mComplete_ = true;
    // Asked before Kill, after which the move counts as cut and onComplete would not run.
    const bool notify = move.MayNotify(*this);
    if (!mIsPart_ && !reusable) Kill();
    if (notify) onComplete();
}

void TweenState::TurnToPass(int64_t pass, const Move& move) {
    while (mPass_ < pass) {
        // A long step may jump over passes, so each shows its end before the next begins.
        ShowPass(1.f, move);
        if (move.IsCut()) return;
        ++mPass_;
        if (loopKind != LoopKind::eYoyo) RearmParts(loopKind == LoopKind::eIncremental);
    }
    if (!move.IsCut()) mPass_ = pass;
}

float TweenState::Progress(float share) const {
    if (!curve.keys.empty()) return curve.Evaluate(share * curve.EndTime());
    return ease == Ease::eUnset && !motion ? share : Eased(ease, share);
}

void TweenState::ShowPass(float share, const Move& move) {
    if (move.IsCut() || !IsActive()) return;
    const bool backwards = loopKind == LoopKind::eYoyo && mPass_ % 2 == 1;
    const float progress = Progress(backwards ? 1.f - share : share);
    if (motion) return motion->Show(progress);

    const double time = Clamp01(progress) * duration;
    // The direction comes from the time shown last, so an ease that dips back runs the parts
    // backwards too.
    if (std::exchange(mPartsTime_, time) <= time) {
        PlayPartsForwards(time, move);
    } else {
        PlayPartsBackwards(time, move);
    }
}

void TweenState::PlayPartsForwards(double time, const Move& move) {
    for (size_t i = 0; i < mParts_.size() && !move.IsCut(); ++i) {
        Part& part = *mParts_[i];
        // A callback that was inserted beyond the end comes at the end.
        if (std::min(part.start, duration) > time + kSlack) break;
        const bool fresh = !std::exchange(part.reached, true);
        if (part.tween) {
            part.tween->Seek(std::max(time - part.start, 0.0), move);
        } else if (fresh && move.innerCallbacks) {
            Guarded("a sequence's callback", part.callback);
        }
    }
}

void TweenState::PlayPartsBackwards(double time, const Move& move) {
    for (size_t i = mParts_.size(); i-- > 0 && !move.IsCut();) {
        Part& part = *mParts_[i];
        if (!part.reached) continue;
        // In the step that goes back past its start, a tween is still sought to 0; after that it
        // is skipped.
        part.reached = time > part.start;
        if (part.tween) {
            part.tween->Seek(std::max(time - part.start, 0.0), move);
            continue;
        }
        // A callback at either end belongs to the forward pass, or it would run twice at the turn.
        const bool inside = part.start > 0 && part.start < duration;
        if (!part.reached && inside && move.innerCallbacks) Guarded("a sequence's callback", part.callback);
    }
}

void TweenState::RearmParts(bool fromPresent) {
    if (motion && IsActive()) motion->Rearm(fromPresent);
    mPartsTime_ = 0;
    for (size_t i = mParts_.size(); i-- > 0;) {
        Part& part = *mParts_[i];
        if (std::exchange(part.reached, false) && part.tween) part.tween->Rearm(fromPresent);
    }
}

void TweenState::Rearm(bool fromPresent) {
    mPass_ = 0;
    mStarted_ = mComplete_ = false;
    RearmParts(fromPresent);
}

}  // namespace engine
