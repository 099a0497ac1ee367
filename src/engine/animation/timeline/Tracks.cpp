#include "engine/animation/timeline/Tracks.h"

#include <algorithm>

#include "engine/animation/clip/Pose.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"

namespace engine {
namespace {

/// A clip is shown once more in the step in which it ends, so that it leaves its node exactly at its end.
bool Shows(const TrackFrame& frame, const TimelineClip& clip) {
    return frame.Touches(clip) || (frame.Crosses(clip.End()) && frame.previous >= clip.start);
}

double TimeIn(const TimelineClip& clip, double time) {
    return std::min(time, clip.End()) - clip.start;
}

void Send(Handle<Node> node, const std::vector<ClipEvent>& events) {
    for (const ClipEvent& event : events) {
        if (node) Guarded("a timeline event", [&] { node->Send(event.name, event.argument); });
    }
}

class AnimationMixer final : public TrackMixer {
public:
    explicit AnimationMixer(const AnimationTrack& track) : mTrack_(track) {}

    void Process(const TrackFrame& frame) override {
        if (std::exchange(mBound_, frame.bound) != frame.bound) mPose_ = {};
        for (const AnimationSpan& span : mTrack_.clips) {
            if (!frame.bound || !span.clip || !Shows(frame, span)) continue;
            const AnimationClip& clip = *span.clip;
            const double time = TimeIn(span, frame.time) * span.speed;
            mPose_.Add(*frame.bound, span.clip, clip.LocalTime(time, clip.loop), 1.f);
            mPose_.EndLayer();
            mPose_.Apply(Pose::Afterwards::eHold);
            const double from =
                frame.Crosses(span.start) ? AnimationClip::kBeforeStart : TimeIn(span, frame.previous) * span.speed;
            Send(frame.bound, clip.EventsBetween(from, time, clip.loop));
        }
    }

private:
    const AnimationTrack& mTrack_;
    Handle<Node> mBound_;
    Pose mPose_;
};

class ActivationMixer final : public TrackMixer {
public:
    explicit ActivationMixer(const ActivationTrack& track) : mTrack_(track) {}

    void Process(const TrackFrame& frame) override {
        if (!frame.bound) return;
        const bool active = std::ranges::any_of(mTrack_.clips, [&](const auto& clip) { return frame.Touches(clip); });
        // Only changes are written: an enemy that the game has switched off must not come back.
        const Written now{frame.bound, active};
        if (std::exchange(mWritten_, now) != now) frame.bound->SetActive(active);
    }

private:
    using Written = std::pair<Handle<Node>, bool>;

    const ActivationTrack& mTrack_;
    Written mWritten_;
};

class PathMixer final : public TrackMixer {
public:
    explicit PathMixer(const PathTrack& track) {
        for (const PathSpan& span : track.clips) mFlights_.push_back({span, Spline(span.points, span.shape)});
    }

    void Process(const TrackFrame& frame) override {
        for (Flight& flight : mFlights_) {
            if (frame.bound && Shows(frame, flight.span)) Fly(*frame.bound, flight, frame.time);
        }
    }

private:
    struct Flight {
        const PathSpan& span;
        Spline spline;
        std::optional<Vec3> origin;
    };

    static void Fly(Node& node, Flight& flight, double time) {
        const PathSpan& span = flight.span;
        if (!flight.origin) flight.origin = span.relative ? node.LocalPosition() : Vec3(0.f);
        const float share = span.duration > 0.f ? static_cast<float>(TimeIn(span, time) / span.duration) : 1.f;
        const float progress = Eased(span.ease, share);
        node.SetLocalPosition(*flight.origin + flight.spline.At(progress));
        if (!span.nose) return;
        const Vec2 heading = flight.spline.DirectionAt(progress);
        if (heading != Vec2(0.f)) node.SetLocalEuler({0.f, 0.f, SignedAngle(kRight, heading) - *span.nose});
    }

    std::vector<Flight> mFlights_;
};

class EventMixer final : public TrackMixer {
public:
    explicit EventMixer(const EventTrack& track) : mTrack_(track) {}

    void Process(const TrackFrame& frame) override {
        std::vector<ClipEvent> crossed;
        for (const ClipEvent& event : mTrack_.events) {
            if (frame.Crosses(event.time)) crossed.push_back(event);
        }
        std::ranges::stable_sort(crossed, {}, &ClipEvent::time);
        Send(frame.bound, crossed);
    }

private:
    const EventTrack& mTrack_;
};

}  // namespace

std::unique_ptr<TrackMixer> AnimationTrack::CreateMixer(TimelineDirector&) const {
    return std::make_unique<AnimationMixer>(*this);
}

std::unique_ptr<TrackMixer> ActivationTrack::CreateMixer(TimelineDirector&) const {
    return std::make_unique<ActivationMixer>(*this);
}

std::unique_ptr<TrackMixer> PathTrack::CreateMixer(TimelineDirector&) const {
    return std::make_unique<PathMixer>(*this);
}

std::unique_ptr<TrackMixer> EventTrack::CreateMixer(TimelineDirector&) const {
    return std::make_unique<EventMixer>(*this);
}

double EventTrack::End() const {
    return events.empty() ? 0 : std::ranges::max(events, {}, &ClipEvent::time).time;
}

void PathTrack::Check() const {
    for (const PathSpan& span : clips) Spline(span.points, span.shape);
}

}  // namespace engine

REGISTER_CLASS(engine::AnimationSpan, engine::TimelineClip, clip, speed);
REGISTER_CLASS(engine::AnimationTrack, engine::TimelineTrack, clips);
REGISTER_CLASS(engine::ActivationTrack, engine::TimelineTrack, clips);
REGISTER_CLASS(engine::PathSpan, engine::TimelineClip, points, shape, ease, relative, nose);
REGISTER_CLASS(engine::PathTrack, engine::TimelineTrack, clips);
REGISTER_CLASS(engine::EventTrack, engine::TimelineTrack, events);
