#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/tween/Motion.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/scene/Event.h"

namespace engine {

/// What a Tween refers to: a play head over one motion, or over the parts of a sequence.
class TweenState {
public:
    std::optional<ObjectId> owner;
    std::optional<ObjectId> target;
    ObjectId node;
    std::optional<TweenId> id;
    std::unique_ptr<Motion> motion;
    /// Of one pass.
    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopKind loopKind = LoopKind::eRestart;
    Ease ease = Ease::eUnset;
    Curve curve;
    bool realTime = false;
    bool reusable = false;
    bool paused = false;
    /// Where Join places a part.
    double lastAppendedAt = 0;
    Event<> onStart;
    Event<> onUpdate;
    Event<> onComplete;

    bool IsPart() const { return mIsPart_; }
    bool IsActive() const { return !mKilled_ && (!owner || owner->IsAlive()) && (!target || target->IsAlive()); }
    bool IsPlaying() const { return IsActive() && !paused && !mComplete_; }
    bool IsComplete() const { return mComplete_; }
    double TotalDuration() const { return duration * std::max(loops, 1); }

    void Place(double at, std::shared_ptr<TweenState> part);
    void Place(double at, Tween::Callback callback);

    void Advance(double seconds);
    void Complete(bool innerCallbacks);
    void Restart();
    void Kill();
    /// Lets go of everything that callbacks hold. Only for when none of them is running.
    void Release();

private:
    /// A tween or a callback at its place in a sequence.
    struct Part {
        double start = 0;
        std::shared_ptr<TweenState> tween;
        Tween::Callback callback;
        bool reached = false;
    };

    /// One move of the outermost play head. A callback that kills, completes or restarts that tween cuts it short.
    struct Move {
        const TweenState& root;
        uint32_t version;
        bool innerCallbacks;

        bool IsCut() const { return root.mVersion_ != version || !root.IsActive(); }
        bool MayNotify(const TweenState& tween) const { return !IsCut() && (innerCallbacks || &tween == &root); }
    };

    void Play(double time, bool innerCallbacks);
    void Seek(double time, const Move& move);
    void TurnToPass(int64_t pass, const Move& move);
    void ShowPass(float share, const Move& move);
    void PlayPartsForwards(double time, const Move& move);
    void PlayPartsBackwards(double time, const Move& move);
    /// Readies the parts for another pass: from their first values, or else from the present ones.
    void RearmParts(bool fromPresent);
    void Rearm(bool fromPresent);
    void Add(Part part);
    float Progress(float share) const;

    std::vector<std::shared_ptr<Part>> mParts_;
    double mElapsed_ = 0;
    double mPartsTime_ = 0;
    int64_t mPass_ = 0;
    uint32_t mVersion_ = 0;
    bool mStarted_ = false;
    bool mComplete_ = false;
    bool mKilled_ = false;
    bool mIsPart_ = false;
};

}  // namespace engine
