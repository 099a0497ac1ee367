#pragma once

#include "engine/animation/Spline.h"
#include "engine/animation/clip/AnimationClip.h"
#include "engine/animation/timeline/Timeline.h"

/// The kinds of track that the engine brings.
namespace engine {

struct AnimationSpan final : TimelineClip {
    /// One pass of the clip, unless a duration is written.
    float Length() const override { return duration > 0.f || !clip ? duration : clip->Length() / speed; }

    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;
};

/// Plays clips on the bound node's tree; their events call methods on that node. Between clips it changes nothing.
class AnimationTrack final : public TrackOf<AnimationSpan> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;
};

/// Switches the bound node on when a clip begins, and off outside the clips.
class ActivationTrack final : public TrackOf<TimelineClip> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;
};

struct PathSpan final : TimelineClip {
    /// Local positions.
    std::vector<Vec3> points;
    Spline::Shape shape = Spline::Shape::eSmooth;
    Ease ease = Ease::eLinear;
    /// The points are offsets from where the node is when the clip first begins.
    bool relative = false;
    /// Turns the node as it flies. This is the angle at which its nose points when it is not turned: 90 is up.
    std::optional<float> nose;
};

/// Flies the bound node along paths.
class PathTrack final : public TrackOf<PathSpan> {
public:
    void Check() const override;
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;
};

/// Calls registered methods on the bound node, each time the play head crosses their moment.
class EventTrack final : public TimelineTrack {
public:
    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const override;
    double End() const override;

    std::vector<ClipEvent> events;
};

}  // namespace engine
