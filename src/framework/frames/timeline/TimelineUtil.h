#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/timeline/Tracks.h"
#include "engine/core/base/Curve.h"
#include "framework/Prelude.h"

/// For tools that put timelines together in code. A returned clip is good until its track gets another.
class TimelineUtil {
public:
    template <std::derived_from<TimelineTrack> T>
    static std::shared_ptr<T> CreateTrackAsset(Timeline& timelineAsset, std::string trackName) {
        const auto track = std::make_shared<T>();
        track->name = std::move(trackName);
        timelineAsset.tracks.push_back(track);
        return track;
    }

    /// The clip goes to the end of the track.
    template <class Clip>
    static Clip& CreateTimelineClip(TrackOf<Clip>& parent, Clip playableAsset) {
        playableAsset.start = static_cast<float>(parent.End());
        playableAsset.duration = kDefaultSeconds;
        return parent.clips.emplace_back(std::move(playableAsset));
    }

    /// A clip with no keys yet.
    static AnimationSpan& CreateRecordableClip(AnimationTrack& animationTrack) {
        AnimationSpan span;
        span.clip = std::make_shared<AnimationClip>();
        span.clip->name = "Recorded";
        return CreateTimelineClip(animationTrack, std::move(span));
    }

    static Curve CreateAnimationCurve(std::vector<CurveKey> keys) { return {std::move(keys)}; }

private:
    static constexpr float kDefaultSeconds = 5.f;
};
