/*
 * Drives a particle effect's events by its playback time and deals with the effect when it stops:
 * back to the pool, hidden or destroyed. Start must find the particle system first, since Update
 * and ResetEvents do nothing without it.
 */
#include "framework/effects/ParticleSystemExtend.h"

#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/effects/PSE_Events.h"
#include "framework/pools/PoolManager.h"

// Pooling is on unless it is switched off, so a prefab that names another ending means that one alone.
void ParticleSystemExtend::OnCreate() {
    // Destroying is checked first, so it wins when hiding is set as well.
    CheckDestoryMode();
    CheckInvisibleMode();
}

void ParticleSystemExtend::Start() {
    mMainPS_ = GetComponent<ParticleSystem>();
    if (!mMainPS_) return;
    // Removing the old subscription first keeps a repeated Start from handling each stop twice.
    mMainPS_->onStopped.RemoveOwner(this);
    mMainPS_->onStopped.Add(this, [this] { OnParticleSystemStopped(); });
    if (isForceUseCallBackStopActionMode_) {
        mMainPS_->stopAction = ParticleSystem::StopAction::eReport;
        mMainPS_->loop = false;
    }
}

void ParticleSystemExtend::AddTriggerAction(const std::string& name, std::function<void()> action) {
    mTriggerActionSaver_[name] = std::move(action);
}

void ParticleSystemExtend::TriggerAtion(const std::string& name) {
    const auto found = mTriggerActionSaver_.find(name);
    if (found == mTriggerActionSaver_.end()) return;
    // A copy, as the action may remove or replace itself.
    if (const std::function<void()> action = found->second) action();
}

void ParticleSystemExtend::ResetEvents() {
    if (!mMainPS_) return;
    // Time and flags go back together: with the flags alone cleared, events already due would fire
    // again at once.
    mMainPS_->SetPlaybackTime(0.f);
    for (const auto& event : mEventList_) event->Reset();
}

void ParticleSystemExtend::CheckDestoryMode() {
    if (isDestoryWhenStop_) isInvisibleWhenStop_ = isUsePoolMode_ = false;
}

void ParticleSystemExtend::CheckInvisibleMode() {
    if (isInvisibleWhenStop_) isDestoryWhenStop_ = isUsePoolMode_ = false;
}

// OnCreate leaves this one out, as with pooling on it would clear the ending that a prefab chose.
void ParticleSystemExtend::CheckPoolMode() {
    if (isUsePoolMode_) isDestoryWhenStop_ = isInvisibleWhenStop_ = false;
}

void ParticleSystemExtend::Update() {
    if (!mMainPS_ || mEventList_.empty()) return;
    const Vec3 localPosition = GetNode().LocalPosition();
    const Vec3 worldPosition = GetNode().Position();
    // An event may run a registered action of the game, so the list's size and the particle system
    // are checked again before each one.
    for (size_t i = 0; i < mEventList_.size() && mMainPS_; ++i) {
        mEventList_[i]->DoEvent(*this, mMainPS_->PlaybackTime(), worldPosition, localPosition);
    }
}

void ParticleSystemExtend::OnParticleSystemStopped() {
    const Handle<Node> ownNode = GetNode();
    OnParticleSystemStoppedCallback();
    // The ending applies to mPoolObject_ when it is set, otherwise to the effect's own node.
    const Handle<Node> target = mPoolObject_ ? mPoolObject_ : ownNode;

    if (isUsePoolMode_) {
        if (const Handle<PoolManager> pools = PoolManager::GetInstance()) pools->StoreObject(target, true);
        // Readies the events for the next playback, as the same object is used again.
        ResetEvents();
    }
    if (isInvisibleWhenStop_ && target) {
        target->SetActive(false);
        ResetEvents();
    }
    if (isDestoryWhenStop_ && target) target->Destroy();
}

REGISTER_CLASS(ParticleSystemExtend, Component, isDestoryWhenStop_, isInvisibleWhenStop_, isUsePoolMode_,
               isForceUseCallBackStopActionMode_, mPoolObject_, mEventList_);
