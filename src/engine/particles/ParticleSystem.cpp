/*
 * Plays particle systems by turning elapsed time into births, which the base class spawns and
 * moves. Begin sets a system emitting and lists it with the ticker, which steps it as long as it
 * runs and is not paused. Advance turns it to fading when its length is over, and Finish to
 * stopped once its particles and those of the layers below allow it; the ticker then drops it. The
 * public controls walk the node and its descendants, whereas enabling, stepping and finishing
 * concern one system.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/Time.h"

namespace engine {

/// Steps the systems that play, and deals out their seeds.
class ParticleTicker final : public System {
public:
    // The complement gives the ticker a different seed from the engine's own. Systems that begin
    // in the same order get the same seeds in each run with the same option.
    ParticleTicker() : System(Phase::eParticles), mSeeds_(~Engine::Current().Options().seed) {}

    // Every Begin draws a new seed, also for a system still in the list, but mListed_ keeps it
    // from being entered and stepped twice.
    void Add(ParticleSystem& system) {
        system.mRandom_ = RandomSource(mSeeds_.NextBits());
        if (!std::exchange(system.mListed_, true)) mSystems_.push_back(system);
    }

    void Step() override {
        // Goes by index and reads the size anew, because a step may run onStopped listeners that
        // begin other systems and so grow the list. Those are stepped in this same pass.
        for (size_t i = 0; i < mSystems_.size(); ++i) {
            ParticleSystem* system = mSystems_[i].Get();
            if (system && system->IsRunning() && system->IsPlaying()) system->Step();
        }
        // Dropping waits until the pass is over, so no entry shifts during it. A paused system
        // stays listed, since its state is not eStopped.
        std::erase_if(mSystems_, [](const Handle<ParticleSystem>& system) {
            if (system) system->mListed_ = system->mState_ != ParticleSystem::State::eStopped;
            return !system || !system->mListed_;
        });
    }

private:
    RandomSource mSeeds_;
    std::vector<Handle<ParticleSystem>> mSystems_;
};

namespace {

// Visits a node's own systems before its children's. It reads components and siblings as it goes,
// so an action must not add or remove any.
template <class Action>
void ForEachSystemIn(const Node& node, Action& action) {
    for (Component* component : node.Components()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(component); system && system->IsRunning()) action(*system);
    }
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) ForEachSystemIn(*child, action);
}

}  // namespace

template <class Action>
void ParticleSystem::ForWholeEffect(Action action) {
    ForEachSystemIn(GetNode(), action);
}

void ParticleSystem::Play() {
    ForWholeEffect([](ParticleSystem& system) {
        // A paused system only loses its flag and goes on from where it was. One that is fading or
        // stopped begins anew, and its living particles stay.
        if (!std::exchange(system.mPaused_, false) && system.mState_ != State::eEmitting) system.Begin();
    });
}

void ParticleSystem::Pause() {
    // Layers that have ended are paused too, so that resuming does not begin them again.
    if (IsPlaying()) ForWholeEffect([](ParticleSystem& system) { system.mPaused_ = true; });
}

void ParticleSystem::Stop() {
    ForWholeEffect([](ParticleSystem& system) {
        // The ticker skips paused systems, so with the flag left on the last particles would not
        // age and the stop would not come.
        system.mPaused_ = false;
        if (system.mState_ == State::eEmitting) system.mState_ = State::eFading;
    });
}

void ParticleSystem::Clear() {
    ForWholeEffect([](ParticleSystem& system) { system.RemoveParticles(); });
}

void ParticleSystem::Restart() {
    Clear();
    // Begin leaves living particles alone, hence the Clear before it.
    ForWholeEffect([](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Begin();
}

// Does not go through Finish, so no stop action runs. mListed_ stays as it is, because the ticker
// may still hold the entry until its next pass, and enabling again before then must not add a
// second.
void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    RemoveParticles();
    mState_ = State::eStopped;
    mPaused_ = false;
    mTime_ = 0.f;
}

void ParticleSystem::Begin() {
    mState_ = State::eEmitting;
    mPaused_ = false;
    mTime_ = 0.f;
    mDelayLeft_ = delay;
    mOwed_ = 0.f;
    mLastPosition_.reset();
    Use<ParticleTicker>().Add(*this);
}

void ParticleSystem::Step() {
    // Finish may hide or destroy the node, so nothing may follow it in this step.
    if (HasEnded()) return Finish();

    if (!mLastPosition_) {
        mLastPosition_ = GetNode().Position();
        constexpr float kPrewarmStep = 0.05f;
        // Runs one longest life ahead: a life.max of 0.12 gives 3 steps. The last position equals
        // the present one meanwhile, so ratePerUnit adds nothing.
        const int steps = prewarm && loop ? CeilToInt(life.max / kPrewarmStep) : 0;
        for (int i = 0; i < steps; ++i) Advance(kPrewarmStep);
    }
    const float seconds = realTime ? Time::RealDelta() : Time::Delta();
    if (seconds > 0.f) Advance(seconds);
    // Set only after Advance, which measures the node's way from the old position.
    mLastPosition_ = GetNode().Position();
}

void ParticleSystem::Advance(float seconds) {
    // Moving comes first, so that particles born in this step stay at their birthplace until the
    // next.
    MoveParticles(seconds);
    // Only what is left after the delay counts as played: a step of 0.1 with 0.04 of delay left
    // plays 0.06.
    const float waited = std::min(mDelayLeft_, seconds);
    mDelayLeft_ -= waited;
    seconds -= waited;

    const float from = std::exchange(mTime_, mTime_ + seconds);
    if (mState_ != State::eEmitting) return;

    const float length = Length();
    EmitBursts(from, mTime_);
    // Without a loop, births end with the length: from 0.95 of 1, a step of 0.1 emits for 0.05.
    EmitSteadily(loop ? seconds : Clamp(length - from, 0.f, seconds));
    // With a length of 1, a step from 0.9 to 1.2 has fired the bursts from 0.9 on above, then
    // wraps to 0.2 and fires those from 0 up to 0.2. A step longer than several rounds fires the
    // bursts of each.
    while (loop && mTime_ >= length) {
        mTime_ -= length;
        EmitBursts(0.f, mTime_);
    }
    if (mTime_ >= length) mState_ = State::eFading;
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        // The start counts and the end does not, so a burst at 0.1 fires once when one step ends
        // at 0.1 and the next begins there.
        if (burst.time < from || burst.time >= to) continue;
        MakeRoomFor(burst.count);
        for (int i = 0; i < burst.count; ++i) Spawn(mRandom_);
    }
}

// Spreads the births over the way that the node has come, so that a fast trail has no gaps.
void ParticleSystem::EmitSteadily(float seconds) {
    if (seconds <= 0.f) return;
    const Vec3 here = GetNode().Position();
    const Vec3 wayBack = mLastPosition_.value_or(here) - here;
    mOwed_ += rate * seconds + ratePerUnit * glm::length(wayBack);
    const int count = std::min(FloorToInt(mOwed_), maxParticles);
    // Drops the whole part even where maxParticles cut the count, so no backlog builds up. An owed
    // 1.44 gives one birth and keeps 0.44.
    mOwed_ -= std::floor(mOwed_);
    // For a move from 0 to 4 with 4 births the shifts are -3, -2, -1 and 0: oldest first, the last
    // at the node.
    for (int left = count - 1; left >= 0; --left) Spawn(mRandom_, wayBack * (static_cast<float>(left) / count));
}

float ParticleSystem::Length() const {
    float length = std::max(duration, Time::kStep);
    // A burst exactly at the end would be left out by the range in EmitBursts, so the length goes
    // one step beyond it.
    for (const ParticleBurst& burst : bursts) length = std::max(length, burst.time + Time::kStep);
    return length;
}

// Looks at itself first, which spares the walk through the tree in most steps of its play. Below
// it, a loop that emits does not hold back the end, but a system still emitting without a loop, or
// fading with living particles, does.
bool ParticleSystem::HasEnded() {
    if (mState_ == State::eEmitting || ParticleCount() > 0) return false;
    bool ended = true;
    ForWholeEffect([&](const ParticleSystem& system) {
        ended &= system.mState_ == State::eEmitting ? system.loop : system.ParticleCount() == 0;
    });
    return ended;
}

void ParticleSystem::Finish() {
    // Set before the action, so that a listener of onStopped can call Play and the new state
    // stands.
    mState_ = State::eStopped;
    switch (stopAction) {
        case StopAction::eReport:
            return onStopped();
        case StopAction::eHide:
            return GetNode().SetActive(false);
        case StopAction::eDestroy:
            return GetNode().Destroy();
    }
}

}  // namespace engine

REGISTER_ENUM(engine::ParticleSystem::StopAction, eReport, eHide, eDestroy);
REGISTER_CLASS(engine::ParticleSystem, engine::ParticleEmitter, stopAction, duration, delay, loop, prewarm,
               playOnEnable, realTime, bursts, rate, ratePerUnit);
