#pragma once

#include "framework/Prelude.h"

namespace engine {
class Animator;
class TimelineDirector;
}  // namespace engine

/// On a plane's model: what the windows that show the model need to find in it.
class PlayerPlaneInfo final : public Component {
public:
    std::vector<Handle<Node>> mAllChildrenObject_;
    Handle<Animator> mAnimator_;
    Handle<TimelineDirector> mTimelineDirector_;
    Handle<Node> mWingmanLTrans_;
    Handle<Node> mWingmanRTrans_;
    Handle<Node> mSuitTrans_;
};
