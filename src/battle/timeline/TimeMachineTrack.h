#pragma once

#include "engine/animation/timeline/Timeline.h"
#include "framework/Prelude.h"

/// Names a moment of a timeline, or sends the play head elsewhere for as long as a control value is not as wanted.
struct TimeMachineBehaviour : TimelineClip {
    enum class TimeMachineAction { Marker, JumpToTime, JumpToMarker };
    enum class ConditionCheckType { eEqual, eNotEqual, eGreater, eGreaterEqual, eLess, eLessEqual };

    /// Whether to jump: true while the comparison does *not* hold.
    bool ConditionMet() const;
    bool Check(int value, int checkValue) const;

    TimeMachineAction action = TimeMachineAction::Marker;
    std::string mConditionVariableName_;
    ConditionCheckType mConditionCheckType_ = ConditionCheckType::eEqual;
    int mConditionCheckValue_ = 0;
    std::string markerLabel;
    std::string markerToJumpTo;
    float timeToJumpTo = 0.f;
};

using TimeMachineClip = TimeMachineBehaviour;

/// Loops a part of a timeline until the game lets it go on, through TimeLineManger.
class TimeMachineTrack final : public TrackOf<TimeMachineClip> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;

    /// Off, the track does nothing.
    bool excuteInEditorMode = true;
};
