#include "engine/animation/timeline/Timeline.h"

#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"

namespace engine {
namespace {

bool HasReached(double time, double moment) {
    return time + Playback::kSlack >= moment;
}

}  // namespace

bool TrackFrame::IsInside(const TimelineClip& clip) const {
    return HasReached(time, clip.start) &&
           (!HasReached(time, clip.End()) || HasReached(clip.End(), director.Duration()));
}

bool TrackFrame::Touches(const TimelineClip& clip) const {
    return IsInside(clip) || Crosses(clip.start);
}

bool TrackFrame::Crosses(double moment) const {
    return HasReached(time, moment) && !HasReached(previous, moment);
}

void Timeline::OnLoaded() {
    for (const auto& track : tracks) track->Check();
}

double Timeline::Duration() const {
    if (duration) return *duration;
    double end = 0;
    for (const auto& track : tracks) end = std::max(end, track->End());
    return end;
}

}  // namespace engine

REGISTER_RECORD(engine::TimelineClip, start, duration);
REGISTER_RECORD(engine::TimelineTrack, name, node, muted);
REGISTER_CLASS(engine::Timeline, engine::Asset, duration, frameRate, tracks);
