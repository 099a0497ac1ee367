/*
 * Drives the bound ClipAnimation from the timeline's head. For each processed frame the mixer
 * finds the active clip, turns the time into ticks since that clip's start, or takes a fixed
 * sequence for a hold, and passes the result on as an override. Clip times are copied when the
 * mixer is made, while the clips themselves are read live from the track, which must outlive it.
 */
#include "framework/frames/timeline/ClipAnimationPlayActionTrack.h"

#include <algorithm>
#include <vector>

#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"

namespace {

class ClipAnimationChangeActionMixBehaviour final : public TrackMixer {
public:
    ClipAnimationChangeActionMixBehaviour(const ClipAnimationPlayActionTrack& track, const Timeline& timeline)
        : mTrack_(track), TimeLineFpsRate_(ToInt(timeline.frameRate)), TotalDuration_(timeline.Duration()) {
        for (const TimelineClip& clip : track.clips) {
            ClipStartEndTimeList_.push_back(clip.start);
            ClipStartEndTimeList_.push_back(static_cast<float>(clip.End()));
        }
    }

    void Process(const TrackFrame& frame) override {
        ClipAnimation* animation = frame.bound ? frame.bound->FindComponent<ClipAnimation>() : nullptr;
        if (animation) PreviewEditModePose(frame, *animation);
    }

private:
    void PreviewEditModePose(const TrackFrame& frame, ClipAnimation& animation) const {
        const int active = ActiveClip(frame);
        // With no clip under the head, -1 is still passed for both, so that the last clip's action
        // does not stay set.
        if (active < 0) return animation.SetOverrideActionData(-1, -1, ClipAnimation::PlayType::eCircle);
        const ClipAnimationPlayActionTimelineClip& clip = mTrack_.clips[active];
        const bool holds = clip.PlayTypeIsHold();
        // The second argument means different things: a sequence for a hold, and elapsed ticks for
        // the other play types.
        const int sequence = holds ? clip.SequenceID_ : TicksInto(active, static_cast<float>(frame.time));
        animation.SetOverrideActionData(clip.ActionID_, sequence, clip.PlayType_);
    }

    /// The last of the clips that the mixer was made with that the head is in, or -1.
    int ActiveClip(const TrackFrame& frame) const {
        // Clips may have been added or removed since the times were copied; the smaller count
        // keeps the index valid in both lists.
        const int inputs = static_cast<int>(std::min(mTrack_.clips.size(), ClipStartEndTimeList_.size() / 2));
        for (int p = inputs - 1; p >= 0; --p) {
            if (frame.IsInside(mTrack_.clips[p])) return p;
        }
        return -1;
    }

    /// Counted from the clip's start as it was when the mixer was made.
    int TicksInto(int clip, float time) const {
        const float start = ClipStartEndTimeList_[2 * static_cast<size_t>(clip)];
        // Divides by the length of one timeline frame: at 30 frames a second, a clip that starts
        // at 1 s is 0.5 / (1 / 30) = 15 ticks in at 1.5 s.
        return ToInt((Repeat(time, static_cast<float>(TotalDuration_)) - start) / (1.f / TimeLineFpsRate_));
    }

    const ClipAnimationPlayActionTrack& mTrack_;
    int TimeLineFpsRate_;
    double TotalDuration_;
    /// The start and the end of each clip, two to a clip, in the track's order.
    std::vector<float> ClipStartEndTimeList_;
};

}  // namespace

std::unique_ptr<TrackMixer> ClipAnimationPlayActionTrack::CreateMixer(TimelineDirector& director) const {
    // The director must already have a timeline, as it is dereferenced here for its frame rate and
    // duration.
    return std::make_unique<ClipAnimationChangeActionMixBehaviour>(*this, *director.GetTimeline());
}

REGISTER_CLASS(ClipAnimationPlayActionTimelineClip, TimelineClip, ActionID_, PlayType_, SequenceID_);
REGISTER_CLASS(ClipAnimationPlayActionTrack, TimelineTrack, clips);
