/*
 * Builds and steers tweens through handles that share one state with the tween system. Making a
 * tween puts its state in the system's list, so it plays on even if the handle is dropped. After
 * that, either one Drive call gives it a motion and a duration, or the placing calls fill it with
 * parts and callbacks. The methods are const because they change the shared state and not the
 * handle, and the chaining ones return another handle to the same tween.
 */
#include "engine/animation/tween/Tween.h"

#include "engine/animation/tween/TweenSystem.h"
#include "engine/core/data/Register.h"

namespace engine {

Tween::Tween(const Object* owner) : Tween(owner ? owner->Id() : ObjectId{}, owner != nullptr) {}

Tween::Tween(ObjectId owner, bool owned) : mState_(std::make_shared<TweenState>()) {
    if (owned) mState_->owner = owner;
    Use<TweenSystem>().tweens.push_back(mState_);
}

Tween Tween::Drive(float seconds, std::unique_ptr<Motion> motion) const {
    if (!IsActive()) return *this;
    // The duration is checked as well because a sequence has no motion of its own, yet may already
    // have time in it.
    if (mState_->motion || mState_->duration > 0) throw std::logic_error("a tween changes one thing: use a sequence");
    mState_->motion = std::move(motion);
    mState_->duration = std::max(seconds, 0.f);
    return *this;
}

Tween Tween::Drive(ObjectId target, ObjectId node, float seconds, std::unique_ptr<Motion> motion) const {
    if (!IsActive()) return *this;
    // Runs before the ids are stored, so when it throws, the tween keeps its former target and
    // node.
    Drive(seconds, std::move(motion));
    mState_->target = target;
    mState_->node = node;
    return *this;
}

Tween Tween::Drive(Handle<Node> node, float seconds, std::unique_ptr<Motion> motion) const {
    return Drive(node.Id(), node.Id(), seconds, std::move(motion));
}

Tween Tween::Drive(Handle<Component> component, float seconds, std::unique_ptr<Motion> motion) const {
    // An empty component handle is never followed; the node's id is then left empty.
    return Drive(component.Id(), component ? component->GetNode().Id() : ObjectId{}, seconds, std::move(motion));
}

Tween Tween::Append(const Tween& part) const {
    if (!IsActive() || !part.mState_) return *this;
    // Marks the present end as the place for the part, and Join then puts it there. A later Join
    // reads the same mark, which is how it runs alongside.
    mState_->lastAppendedAt = mState_->duration;
    return Join(part);
}

Tween Tween::Join(const Tween& part) const {
    if (IsActive() && part.mState_) mState_->Place(mState_->lastAppendedAt, part.mState_);
    return *this;
}

Tween Tween::Insert(float at, const Tween& part) const {
    // Takes its time from the caller and sets no mark, unlike Append.
    if (IsActive() && part.mState_) mState_->Place(at, part.mState_);
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    if (!IsActive()) return *this;
    // The mark goes to where the interval begins, not where it ends. After 0.3 seconds, an
    // interval of 1 leaves the mark at 0.3 and the duration at 1.3, so a Join that follows starts
    // with the pause and an Append comes after it.
    mState_->lastAppendedAt = mState_->duration;
    mState_->duration += std::max(seconds, 0.f);
    return *this;
}

Tween Tween::AppendCallback(Callback callback) const {
    if (!IsActive() || !callback) return *this;
    mState_->lastAppendedAt = mState_->duration;
    mState_->Place(mState_->duration, std::move(callback));
    return *this;
}

Tween Tween::Loop(int count, LoopKind kind) const {
    if (!mState_) return *this;
    mState_->loops = count == 0 ? 1 : count;
    mState_->loopKind = kind;
    return *this;
}

Tween Tween::InsertCallback(float at, Callback callback) const {
    if (IsActive() && callback) mState_->Place(at, std::move(callback));
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (mState_) mState_->ease = ease;
    return *this;
}

Tween Tween::SetEase(Curve curve) const {
    if (mState_) mState_->curve = std::move(curve);
    return *this;
}

Tween Tween::Delay(float seconds) const {
    if (mState_) mState_->delay = std::max(seconds, 0.f);
    return *this;
}

Tween Tween::Relative(bool relative) const {
    // The flag lives in the motion, so this does nothing on a sequence or before the tween has
    // been told what to change.
    if (mState_ && mState_->motion) mState_->motion->relative = relative;
    return *this;
}

Tween Tween::From() const {
    // Acts at once instead of setting a flag for later, so the motion's other settings must be in
    // place by now.
    if (IsActive() && mState_->motion) mState_->motion->Reverse();
    return *this;
}

Tween Tween::Snap(bool snap) const {
    if (mState_ && mState_->motion) mState_->motion->snap = snap;
    return *this;
}

Tween Tween::RealTime(bool realTime) const {
    if (mState_) mState_->realTime = realTime;
    return *this;
}

Tween Tween::SetId(TweenId id) const {
    if (mState_) mState_->id = std::move(id);
    return *this;
}

Tween Tween::Reusable() const {
    if (mState_) mState_->reusable = true;
    return *this;
}

Tween Tween::OnStart(Callback callback) const {
    if (IsActive() && callback) mState_->onStart.Add(std::move(callback));
    return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
    if (IsActive() && callback) mState_->onUpdate.Add(std::move(callback));
    return *this;
}

Tween Tween::OnComplete(Callback callback) const {
    if (IsActive() && callback) mState_->onComplete.Add(std::move(callback));
    return *this;
}

Tween Tween::Pause() const {
    if (mState_) mState_->paused = true;
    return *this;
}

Tween Tween::Resume() const {
    if (mState_) mState_->paused = false;
    return *this;
}

void Tween::Restart() const {
    // A part runs on its sequence's clock, so it is not restarted by itself.
    if (mState_ && !mState_->IsPart()) mState_->Restart();
}

void Tween::Complete(InnerCallbacks inner) const {
    if (mState_ && !mState_->IsPart()) mState_->Complete(inner == InnerCallbacks::eRun);
}

void Tween::Kill(bool complete) const {
    // A listener may well clear or reassign this very handle.
    const std::shared_ptr<TweenState> state = mState_;
    if (!state || state->IsPart()) return;
    // Completing has to come before the kill, while the tween can still reach its end and tell its
    // listeners. Callbacks inside a sequence are skipped.
    if (complete) state->Complete(false);
    state->Kill();
}

bool Tween::IsActive() const {
    return mState_ && mState_->IsActive();
}

bool Tween::IsPlaying() const {
    return mState_ && mState_->IsPlaying();
}

bool Tween::IsComplete() const {
    return mState_ && mState_->IsComplete();
}

float Tween::Duration() const {
    return mState_ ? static_cast<float>(mState_->TotalDuration()) : 0.f;
}

Wait Tween::operator co_await() const {
    // Both tests are needed: a reusable tween is still active once complete, and a killed one may
    // never complete. The lambda holds its own copy of the handle, so reassigning the caller's
    // does not disturb the wait. For an empty handle the condition holds at once.
    return Until([tween = *this] { return !tween.IsActive() || tween.IsComplete(); });
}

}  // namespace engine

REGISTER_ENUM(engine::Axis, eX, eY, eZ);
REGISTER_ENUM(engine::LoopKind, eRestart, eYoyo, eIncremental);
