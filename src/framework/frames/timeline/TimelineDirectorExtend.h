#pragma once

#include "framework/Prelude.h"

namespace engine {
class TimelineDirector;
}

/// Both play on from the director's present time. They give false, and change nothing, when there is no such track.
class TimelineDirectorExtend {
public:
    static bool MuteTrack(Handle<TimelineDirector> pd, int index);
    static bool UnmuteTrack(Handle<TimelineDirector> pd, int index);
};
