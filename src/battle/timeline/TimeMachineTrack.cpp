/*
 * Makes a timeline jump while the game holds it back. CreateMixer builds a mixer that first notes
 * where the markers start. In each frame it then looks for jump clips being touched and asks each
 * whether to jump. The answer comes from a named number in TimeLineManger, which the game changes
 * to let the timeline go on.
 */
#include "battle/timeline/TimeMachineTrack.h"

#include "battle/timeline/TimeLineManger.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"

namespace {

using Action = TimeMachineBehaviour::TimeMachineAction;

class TimeMachineMixerBehaviour final : public TrackMixer {
public:
    explicit TimeMachineMixerBehaviour(const TimeMachineTrack& track) : mTrack_(track) {
        for (const TimeMachineClip& clip : track.clips) {
            // When two markers share a label, the first one in the list is kept.
            if (clip.action == Action::Marker) markerClips.try_emplace(clip.markerLabel, clip.start);
        }
    }

    void Process(const TrackFrame& frame) override {
        if (!mTrack_.excuteInEditorMode) return;
        for (const TimeMachineClip& clip : mTrack_.clips) {
            if (clip.action == Action::Marker || !frame.Touches(clip) || !clip.ConditionMet()) continue;
            // An unknown label gives null, and the clip then does nothing.
            const float* to =
                clip.action == Action::JumpToTime ? &clip.timeToJumpTo : markerClips.TryGet(clip.markerToJumpTo);
            // The loop goes on after a jump, so if several clips qualify in one frame the last one
            // decides the time.
            if (to) frame.director.SetTime(*to);
        }
    }

private:
    // The clips are read from the track in each frame, so it must outlive the mixer. The marker
    // times are a copy made at the start.
    const TimeMachineTrack& mTrack_;
    OrderedMap<std::string, float> markerClips;
};

}  // namespace

bool TimeMachineBehaviour::ConditionMet() const {
    // True while the check fails, for the check describes when to stop jumping. With eEqual and 1,
    // a name never set reads -1, so the timeline keeps jumping; once the game sets it to 1, it
    // plays on.
    return !Check(TimeLineManger::GetInstance()->GetControlValue(mConditionVariableName_), mConditionCheckValue_);
}

bool TimeMachineBehaviour::Check(int value, int checkValue) const {
    switch (mConditionCheckType_) {
        case ConditionCheckType::eEqual:
            return value == checkValue;
        case ConditionCheckType::eNotEqual:
            return value != checkValue;
        case ConditionCheckType::eGreater:
            return value > checkValue;
        case ConditionCheckType::eGreaterEqual:
            return value >= checkValue;
        case ConditionCheckType::eLess:
            return value < checkValue;
        case ConditionCheckType::eLessEqual:
            return value <= checkValue;
    }
    // Reached only by a value outside the enum. It counts as a failed check, so the clip jumps.
    return false;
}

std::unique_ptr<TrackMixer> TimeMachineTrack::CreateMixer(TimelineDirector&) const {
    return std::make_unique<TimeMachineMixerBehaviour>(*this);
}

REGISTER_ENUM(TimeMachineBehaviour::TimeMachineAction, Marker, JumpToTime, JumpToMarker);
REGISTER_ENUM(TimeMachineBehaviour::ConditionCheckType, eEqual, eNotEqual, eGreater, eGreaterEqual, eLess, eLessEqual);
REGISTER_CLASS(TimeMachineBehaviour, TimelineClip, action, mConditionVariableName_, mConditionCheckType_,
               mConditionCheckValue_, markerLabel, markerToJumpTo, timeToJumpTo);
REGISTER_CLASS(TimeMachineTrack, TimelineTrack, clips, excuteInEditorMode);
