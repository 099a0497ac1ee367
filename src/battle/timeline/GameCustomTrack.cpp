/*
 * Tells the game about each marker that a timeline passes, and plays its vibration if it has one.
 * The mixer holds one flag per clip, so a new mixer starts with them all unset.
 */
#include "battle/timeline/GameCustomTrack.h"

#include "engine/core/data/Register.h"
#include "framework/effects/PSE_Events.h"
#include "game/flow/show/TimelinePlayers.h"

namespace {

struct GameCustomBehaviour {
    // Refers to the track's own clip, so the track must outlive the mixer and its list must not
    // change meanwhile.
    const GameCustomClip& clip;
    bool clipExecuted = false;
};

class GameCustomMixerBehaviour final : public TrackMixer {
public:
    explicit GameCustomMixerBehaviour(const GameCustomTrack& track) {
        if (!track.excuteInEditorMode) return;
        for (const GameCustomClip& clip : track.clips) mMarkers_.push_back({clip});
    }

    void Process(const TrackFrame& frame) override {
        for (GameCustomBehaviour& marker : mMarkers_) {
            // The flag is set only after the touch is confirmed; the other way round, a marker
            // would be spent before it is reached.
            if (!frame.Touches(marker.clip) || std::exchange(marker.clipExecuted, true)) continue;
            Manager<TimelinePlayers>().RunCustomTimelineEvent(marker.clip.mCustomContent_);
            if (marker.clip.mVibration_) marker.clip.mVibration_->Play();
        }
    }

private:
    std::vector<GameCustomBehaviour> mMarkers_;
};

}  // namespace

std::unique_ptr<TrackMixer> GameCustomTrack::CreateMixer(TimelineDirector&) const {
    return std::make_unique<GameCustomMixerBehaviour>(*this);
}

REGISTER_CLASS(GameCustomClip, TimelineClip, mCustomContent_, mVibration_);
REGISTER_CLASS(GameCustomTrack, TimelineTrack, clips, excuteInEditorMode);
