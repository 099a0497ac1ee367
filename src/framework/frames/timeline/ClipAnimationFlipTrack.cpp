/*
 * Applies the flip of whichever clip the timeline's head is in to the bound ClipAnimation, and
 * lifts the override when the timeline stops. The mixer remembers the component it last looked up,
 * so that OnStop can reach it without a frame.
 */
#include "framework/frames/timeline/ClipAnimationFlipTrack.h"

#include "engine/core/data/Register.h"
#include "framework/frames/ClipAnimation.h"

namespace {

class ClipAnimationFlipBehaviour final : public TrackMixer {
public:
    explicit ClipAnimationFlipBehaviour(const ClipAnimationFlipTrack& track) : mTrack_(track) {}

    void Process(const TrackFrame& frame) override {
        // The loop goes on after a match, so where clips overlap the last one in the list decides.
        for (const ClipAnimationFlipTimelineClip& clip : mTrack_.clips) {
            if (!frame.IsInside(clip)) continue;
            ClipAnimation_ = frame.bound ? frame.bound->GetComponent<ClipAnimation>() : nullptr;
            if (!ClipAnimation_) return;
            // Skips the call when the same override is already in force.
            if (!ClipAnimation_->IsFlipOverridden() || ClipAnimation_->GetOverrideFlipY() != clip.FlipY_) {
                ClipAnimation_->SetOverrideFlipY(clip.FlipY_);
            }
        }
    }

    void OnStop() override {
        if (ClipAnimation_) ClipAnimation_->DisableOverrideFlipY();
    }

private:
    const ClipAnimationFlipTrack& mTrack_;
    Handle<ClipAnimation> ClipAnimation_;
};

}  // namespace

std::unique_ptr<TrackMixer> ClipAnimationFlipTrack::CreateMixer(TimelineDirector& director) const {
    return std::make_unique<ClipAnimationFlipBehaviour>(*this);
}

REGISTER_CLASS(ClipAnimationFlipTimelineClip, TimelineClip, FlipY_);
REGISTER_CLASS(ClipAnimationFlipTrack, TimelineTrack, clips);
