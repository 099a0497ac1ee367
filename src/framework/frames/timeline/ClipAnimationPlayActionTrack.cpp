#include "framework/frames/timeline/ClipAnimationPlayActionTrack.h"

#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"

namespace {

class ClipAnimationChangeActionMixBehaviour final : public TrackMixer {
public:
    ClipAnimationChangeActionMixBehaviour(const ClipAnimationPlayActionTrack& track, const Timeline& timeline)
        : mTrack_(track), TimeLineFpsRate_(ToInt(timeline.frameRate)), TotalDuration_(timeline.Duration()) {}

    void Process(const TrackFrame& frame) override {
        ClipAnimation* animation = frame.bound ? frame.bound->FindComponent<ClipAnimation>() : nullptr;
        if (animation) PreviewEditModePose(frame, *animation);
    }

private:
    void PreviewEditModePose(const TrackFrame& frame, ClipAnimation& animation) const {
        const auto clip = std::find_if(mTrack_.clips.rbegin(), mTrack_.clips.rend(),
                                       [&](const TimelineClip& each) { return frame.IsInside(each); });
        if (clip == mTrack_.clips.rend())
            return animation.SetOverrideActionData(-1, -1, ClipAnimation::PlayType::eCircle);
        const bool holds = clip->PlayType_ == ClipAnimation::PlayType::eHold;
        const int sequence = holds ? clip->SequenceID_ : TicksInto(*clip, static_cast<float>(frame.time));
        animation.SetOverrideActionData(clip->ActionID_, sequence, clip->PlayType_);
    }

    int TicksInto(const TimelineClip& clip, float time) const {
        return ToInt((Repeat(time, static_cast<float>(TotalDuration_)) - clip.start) / (1.f / TimeLineFpsRate_));
    }

    const ClipAnimationPlayActionTrack& mTrack_;
    int TimeLineFpsRate_;
    double TotalDuration_;
};

}  // namespace

std::unique_ptr<TrackMixer> ClipAnimationPlayActionTrack::CreateMixer(TimelineDirector& director) const {
    return std::make_unique<ClipAnimationChangeActionMixBehaviour>(*this, *director.GetTimeline());
}

REGISTER_CLASS(ClipAnimationPlayActionTimelineClip, TimelineClip, ActionID_, PlayType_, SequenceID_);
REGISTER_CLASS(ClipAnimationPlayActionTrack, TimelineTrack, clips);
