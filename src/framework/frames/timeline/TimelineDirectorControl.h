#pragma once

#include "framework/Prelude.h"

namespace engine {
class TimelineDirector;
}

/// Plays a director some game time after its own start.
class TimelineDirectorControl final : public Component {
private:
    friend Reflect<TimelineDirectorControl>;

    void OnStart() override;

    /// Otherwise it plays the director on its own node.
    bool mUseCustomPD_ = false;
    Handle<TimelineDirector> mPD_;
    float mDelayTime_ = 0.f;
};
