#pragma once

#include "engine/core/data/TypeInfo.h"
#include "engine/core/runtime/System.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// A component that plays something: while it is running, it advances once a frame, in its own phase.
/// A subclass that overrides OnEnable calls this one too.
class Playback : public Component {
public:
    /// So many frames are so many sixtieths of a second, however the two were rounded.
    static constexpr double kSlack = 1e-5;

    float Speed() const { return mSpeed_; }
    /// Nothing plays backwards: below 0 is 0.
    void SetSpeed(float speed) { mSpeed_ = speed; }
    bool IsRealTime() const { return mRealTime_; }
    /// Ignores the time scale.
    void SetRealTime(bool realTime) { mRealTime_ = realTime; }

protected:
    explicit Playback(Phase phase) : mPhase_(phase) {}

    void OnEnable() override;
    virtual void Advance(double seconds) = 0;

private:
    friend Reflect<Playback>;
    template <Phase>
    class List;

    float mSpeed_ = 1.f;
    bool mRealTime_ = false;
    Phase mPhase_;
    bool mListed_ = false;
};

}  // namespace engine
