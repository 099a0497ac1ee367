#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/scene/Node.h"

namespace engine {

class TimelineDirector;

/// A span of a track. A kind of track derives its own clips from this and registers them.
struct TimelineClip {
    virtual ~TimelineClip() = default;

    virtual float Length() const { return duration; }
    double End() const { return double{start} + Length(); }

    float start = 0.f;
    /// With 0 the clip is a moment.
    float duration = 0.f;
};

/// One evaluation of a track: the play head has come from just after `previous` to `time`.
struct TrackFrame {
    /// Whether the head is in the clip. The timeline's very end still belongs to a clip that ends there.
    bool IsInside(const TimelineClip& clip) const;
    /// Whether the head is in the clip or has passed through it in this step, so that no clip is too short to count.
    bool Touches(const TimelineClip& clip) const;
    /// Whether it has reached that moment in this step.
    bool Crosses(double moment) const;

    TimelineDirector& director;
    /// The node that the track is bound to; empty if there is none, or it is destroyed.
    Handle<Node> bound;
    double previous;
    double time;
};

/// Plays one track for one director, from when that starts until it stops. The track itself is shared and stays as it
/// is.
class TrackMixer {
public:
    virtual ~TrackMixer() = default;

    virtual void Process(const TrackFrame& frame) = 0;
    virtual void OnStop() {}
};

/// A row of clips. A new kind derives from this, registers itself and makes its own mixer.
class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;

    virtual std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector& director) const = 0;
    /// Throws to refuse the file that the track was read from.
    virtual void Check() const {}
    /// Where the track's content ends.
    virtual double End() const = 0;

    /// For binding it by code.
    std::string name;
    /// What it is bound to until then: a path or a name below the director's node, or empty for that node itself.
    std::string node;
    bool muted = false;
};

/// A track of one class of clips. Register `clips` among the fields of the class that derives from this.
template <std::derived_from<TimelineClip> Clip>
class TrackOf : public TimelineTrack {
public:
    double End() const override {
        double end = 0;
        for (const Clip& clip : clips) end = std::max(end, clip.End());
        return end;
    }

    std::vector<Clip> clips;
};

/// A scripted sequence: tracks that a TimelineDirector plays side by side, in their order.
class Timeline final : public Asset {
public:
    void OnLoaded() override;
    /// `duration`, or else where the last track ends.
    double Duration() const;

    std::optional<float> duration;
    /// For tracks that count in frames.
    float frameRate = 60.f;
    std::vector<std::shared_ptr<TimelineTrack>> tracks;
};

}  // namespace engine
