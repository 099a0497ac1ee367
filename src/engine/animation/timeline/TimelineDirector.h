#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/animation/Playback.h"
#include "engine/animation/timeline/Timeline.h"
#include "engine/core/scene/Event.h"

namespace engine {

/// Plays a timeline on the nodes that its tracks are bound to. Switching it off stops it.
class TimelineDirector final : public Playback {
public:
    /// What happens at the end.
    enum class Wrap { eStop, eHold, eLoop };

    TimelineDirector() : Playback(Phase::eTimelines) {}

    /// May be null.
    const std::shared_ptr<Timeline>& GetTimeline() const { return mTimeline_; }
    /// Goes back to the start and forgets bindings and mutes. A director that is playing plays the new timeline.
    void SetTimeline(std::shared_ptr<Timeline> timeline);
    double Duration() const { return mRun_ ? mRun_->duration : (mTimeline_ ? mTimeline_->Duration() : 0); }

    /// From the present time, which is 0 after a stop.
    void Play();
    void Pause() { mPaused_ = true; }
    /// Only undoes a pause: it starts nothing.
    void Resume() { mPaused_ = false; }
    /// Nodes stay as the tracks left them.
    void Stop();
    bool IsPlaying() const { return mRun_ && !mPaused_; }

    /// A manual director moves only by SetTime and Evaluate, and does not stop by itself.
    bool IsManual() const { return mManual_; }
    void SetManual(bool manual) { mManual_ = manual; }
    double GetTime() const { return mTime_; }
    /// The next evaluation crosses everything on the way forwards. Going back, or a call from a track, is a jump.
    void SetTime(double time);
    /// Processes the tracks at the present time.
    void Evaluate();

    /// These take a track's index, and can be called at any time. They give false for a track that does not exist.
    bool Bind(int track, Handle<Node> node);
    bool SetMuted(int track, bool muted);
    /// The index of the first track of that name, or -1.
    int FindTrack(std::string_view name) const;

    /// At the end or by Stop.
    Event<> OnStopped;

private:
    friend Reflect<TimelineDirector>;

    /// Shared with an evaluation, which a track's own event may stop.
    struct Run {
        std::shared_ptr<Timeline> timeline;
        double duration;
        std::vector<std::unique_ptr<TrackMixer>> mixers;
        /// Everything up to here has been crossed.
        double evaluated;
        bool evaluating = false;
        bool jumped = false;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Advance(double seconds) override;

    bool HasTrack(int index) const { return mTimeline_ && index >= 0 && index < std::ssize(mTimeline_->tracks); }
    bool IsMuted(int track) const;
    void BeginRun();
    void EndRun();

    std::shared_ptr<Timeline> mTimeline_;
    Wrap mWrap_ = Wrap::eStop;
    bool mPlayOnEnable_ = true;
    bool mManual_ = false;

    std::map<int, Handle<Node>> mBindings_;
    std::map<int, bool> mMutes_;
    std::shared_ptr<Run> mRun_;
    double mTime_ = 0;
    bool mPaused_ = false;
};

}  // namespace engine
