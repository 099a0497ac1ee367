#include "engine/animation/timeline/TimelineDirector.h"

#include "engine/animation/clip/Pose.h"
#include "engine/core/data/Register.h"

namespace engine {
namespace {

/// A head that is put here then crosses whatever lies exactly at `time`.
double JustBefore(double time) {
    return time - 3 * Playback::kSlack;
}

}  // namespace

void TimelineDirector::OnEnable() {
    Playback::OnEnable();
    if (mPlayOnEnable_) Play();
}

void TimelineDirector::SetTimeline(std::shared_ptr<Timeline> timeline) {
    // One that had nothing to play when it was enabled makes up for that now.
    const bool underWay = mRun_ || (!mTimeline_ && mPlayOnEnable_ && IsRunning());
    EndRun();
    mTimeline_ = std::move(timeline);
    mBindings_.clear();
    mMutes_.clear();
    if (underWay) BeginRun();
}

void TimelineDirector::Play() {
    mPaused_ = false;
    if (!mRun_) BeginRun();
}

void TimelineDirector::Stop() {
    const bool wasUnderWay = mRun_ != nullptr;
    EndRun();
    if (wasUnderWay) OnStopped();
}

void TimelineDirector::BeginRun() {
    if (!mTimeline_) return;
    mRun_ = std::make_shared<Run>(Run{mTimeline_, mTimeline_->Duration(), {}, JustBefore(mTime_)});
    for (const auto& track : mTimeline_->tracks) {
        // A binding is kept, since an enemy leaves its wave's tree once it is in play.
        Handle<Node>& bound = mBindings_[static_cast<int>(mRun_->mixers.size())];
        if (bound.Id() == ObjectId{}) bound = FindAnimatedNode(GetNode(), track->node);
        mRun_->mixers.push_back(track->CreateMixer(*this));
    }
}

void TimelineDirector::EndRun() {
    mTime_ = 0;
    const std::shared_ptr<Run> run = std::exchange(mRun_, nullptr);
    if (!run) return;
    for (const auto& mixer : run->mixers) Guarded("a timeline track", [&] { mixer->OnStop(); });
}

void TimelineDirector::SetTime(double time) {
    mTime_ = std::max(time, 0.0);
    if (!mRun_ || (!mRun_->evaluating && mTime_ >= mRun_->evaluated)) return;
    mRun_->evaluated = JustBefore(mTime_);
    mRun_->jumped = true;
}

void TimelineDirector::Evaluate() {
    if (!mRun_) {
        BeginRun();
        mPaused_ = true;
    }
    const std::shared_ptr<Run> run = mRun_;
    if (!run || run->evaluating) return;
    const double time = std::min(mTime_, run->duration);
    const double previous = std::exchange(run->evaluated, time);
    run->evaluating = true;
    run->jumped = false;
    for (int i = 0; i < std::ssize(run->mixers) && mRun_ == run; ++i) {
        if (IsMuted(i)) continue;
        Guarded("a timeline track", [&] { run->mixers[i]->Process({*this, mBindings_[i], previous, time}); });
    }
    run->evaluating = false;
}

void TimelineDirector::Advance(double seconds) {
    if (!IsPlaying() || mManual_) return;
    const std::shared_ptr<Run> run = mRun_;
    const double beyond = mTime_ + seconds - run->duration;
    mTime_ = std::min(mTime_ + seconds, run->duration);
    Evaluate();
    if (mRun_ != run || run->jumped || beyond + kSlack < 0) return;

    if (mWrap_ == Wrap::eStop) {
        Stop();
    } else if (mWrap_ == Wrap::eLoop && run->duration > 0) {
        mTime_ = std::fmod(std::max(beyond, 0.0), run->duration);
        run->evaluated = JustBefore(0);
        Evaluate();
    }
}

bool TimelineDirector::Bind(int track, Handle<Node> node) {
    if (HasTrack(track)) mBindings_[track] = node;
    return HasTrack(track);
}

bool TimelineDirector::SetMuted(int track, bool muted) {
    if (HasTrack(track)) mMutes_[track] = muted;
    return HasTrack(track);
}

bool TimelineDirector::IsMuted(int track) const {
    const auto chosen = mMutes_.find(track);
    return chosen == mMutes_.end() ? mTimeline_->tracks[track]->muted : chosen->second;
}

int TimelineDirector::FindTrack(std::string_view name) const {
    for (int i = 0; HasTrack(i); ++i) {
        if (mTimeline_->tracks[i]->name == name) return i;
    }
    return -1;
}

}  // namespace engine

REGISTER_ENUM(engine::TimelineDirector::Wrap, eStop, eHold, eLoop);
REGISTER_CLASS(engine::TimelineDirector, engine::Playback, mTimeline_, mWrap_, mPlayOnEnable_, mManual_);
