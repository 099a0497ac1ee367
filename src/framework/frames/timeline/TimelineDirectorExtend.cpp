/*
 * Sets the mute flag of one track and then starts the director; both entry points share a helper
 * that returns before Play when the handle is empty or SetMuted fails.
 */
#include "framework/frames/timeline/TimelineDirectorExtend.h"

#include "engine/animation/timeline/TimelineDirector.h"

namespace {

bool PlayWithMute(Handle<TimelineDirector> director, int track, bool muted) {
    if (!director || !director->SetMuted(track, muted)) return false;
    director->Play();
    return true;
}

}  // namespace

bool TimelineDirectorExtend::MuteTrack(Handle<TimelineDirector> pd, int index) {
    return PlayWithMute(pd, index, true);
}

bool TimelineDirectorExtend::UnmuteTrack(Handle<TimelineDirector> pd, int index) {
    return PlayWithMute(pd, index, false);
}
