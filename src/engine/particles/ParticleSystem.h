#pragma once

#include <optional>
#include <vector>

#include "engine/particles/ParticleEmitter.h"

namespace engine {

/// One layer of an effect, played over time. Its controls also reach the active systems below it, so the top system
/// stands for the whole effect. It runs the same with and without a window, and leaves the game's random numbers alone.
class ParticleSystem final : public ParticleEmitter {
public:
    enum class StopAction { eReport, eHide, eDestroy };

    /// Resumes a paused system, and begins one that no longer emits.
    void Play();
    void Pause();
    /// Emits no more; the stop follows when the last particle is gone.
    void Stop();
    /// Removes the living particles.
    void Clear();
    /// Clears, and begins at time 0.
    void Restart();

    /// Also while it only waits for its last particles.
    bool IsPlaying() const { return mState_ != State::eStopped && !mPaused_; }
    bool IsPaused() const { return mPaused_; }
    /// Seconds played, after the delay. It wraps in a loop, and otherwise runs on until the stop.
    float PlaybackTime() const { return mTime_; }
    /// For this system alone. Nothing is born or moved for the time that is skipped.
    void SetPlaybackTime(float seconds) { mTime_ = seconds; }

    /// With eReport, fires when the system has ended, and so have all below it that do not loop. That is a frame after
    /// its last change of time, so an Update that watches the time misses nothing. Deactivating is no stop.
    Event<> onStopped;
    StopAction stopAction = StopAction::eReport;

    /// How long it emits; never less than its bursts need.
    float duration = 0.f;
    float delay = 0.f;
    bool loop = false;
    /// A loop begins as if it had been running for a particle's life.
    bool prewarm = false;
    bool playOnEnable = true;
    bool realTime = false;

    std::vector<ParticleBurst> bursts;
    /// Particles a second, and for each world unit that the node moves.
    float rate = 0.f;
    float ratePerUnit = 0.f;

private:
    friend class ParticleTicker;

    enum class State { eStopped, eEmitting, eFading };

    void OnEnable() override;
    void OnDisable() override;

    template <class Action>
    void ForWholeEffect(Action action);
    void Begin();
    void Step();
    void Advance(float seconds);
    void EmitBursts(float from, float to);
    void EmitSteadily(float seconds);
    float Length() const;
    bool HasEnded();
    void Finish();

    State mState_ = State::eStopped;
    bool mPaused_ = false;
    bool mListed_ = false;
    float mTime_ = 0.f;
    float mDelayLeft_ = 0.f;
    /// The fraction of a particle that the rates still owe.
    float mOwed_ = 0.f;
    /// Empty until the first step, since a pooled effect is put in its place after it is activated.
    std::optional<Vec3> mLastPosition_;
    RandomSource mRandom_;
};

}  // namespace engine
