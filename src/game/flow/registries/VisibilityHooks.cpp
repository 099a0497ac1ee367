/*
 * Components that react when a node is seen, enabled or created. Two of them subscribe to the
 * node's renderers through HearVisibility: one passes the change on to its listeners, the other
 * resets the node's transform. The scripts of the first kind also enter a shared table by key
 * while they are enabled. The trail component hides and clears a trail between uses, and the last
 * one puts its node into the SceneRegistry.
 */
#include "game/flow/registries/VisibilityHooks.h"

#include "engine/animation/tween/TweenAnimation.h"
#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"
#include "game/flow/registries/SceneRegistry.h"

namespace {

/// Each renderer of the node tells the component of its changes of view.
template <class Owner>
void HearVisibility(Owner* owner) {
    // A node with several renderers reports each one's change separately, so OnVisibility can run
    // more than once for one appearance.
    for (const Handle<Renderer>& renderer : owner->GetNode().template GetComponents<Renderer>()) {
        renderer->OnVisibilityChanged().Add(owner, [owner](bool visible) { owner->OnVisibility(visible); });
    }
}

}  // namespace

void BeVisibleCallScript::Register(Handle<BeVisibleCallScript> script) {
    Scripts& scripts = (*mRegisterCall)[script->mKey];
    // A script already listed returns before the event, so listeners hear only of real additions.
    if (std::ranges::find(scripts, script) != scripts.end()) return;
    scripts.push_back(script);
    (*OnRegisterChangedDelegate)();
}

void BeVisibleCallScript::UnRegister(Handle<BeVisibleCallScript> script) {
    const auto found = mRegisterCall->find(script->mKey);
    // The key stays in the table with an empty list, and no event is raised. GetScriptsByKey then
    // returns an empty list, not null.
    if (found != mRegisterCall->end()) std::erase(found->second, script);
}

const BeVisibleCallScript::Scripts* BeVisibleCallScript::GetScriptsByKey(const std::string& key) {
    const auto found = mRegisterCall->find(key);
    return found == mRegisterCall->end() ? nullptr : &found->second;
}

void BeVisibleCallScript::OnCreate() {
    HearVisibility(this);
}

void BeVisibleCallScript::OnEnable() {
    if (!mKey.empty()) Register(Handle<BeVisibleCallScript>(this));
}

void BeVisibleCallScript::OnDisable() {
    // The entry is sought under the present key, so mKey must not change while the script is
    // enabled.
    if (!mKey.empty()) UnRegister(Handle<BeVisibleCallScript>(this));
}

void BeVisibleCallScript::OnVisibility(bool visible) {
    OnBecameVisibleOrInvisibleCallback(mTriggerObject ? mTriggerObject : Handle<Node>(&GetNode()), visible);
}

void BecameStateChangeResetor::OnCreate() {
    HearVisibility(this);
}

void BecameStateChangeResetor::OnVisibility(bool visible) {
    // Each direction has its own switch, but both put back the same stored values.
    if (!(visible ? mIsResetBecameVisible_ : mIsResetBecameInvisible_)) return;
    Node& node = GetNode();
    if (mIsResetPosition_) {
        mUseWorldPosition_ ? node.SetPosition(mResetPositionValue_) : node.SetLocalPosition(mResetPositionValue_);
    }
    if (mIsResetRotation_) {
        mUseWorldRotation_ ? node.SetEuler(mResetRotationValue_) : node.SetLocalEuler(mResetRotationValue_);
    }
    if (mIsResetScale_) node.SetLocalScale(mResetScaleValue_);
    if (visible && mReplayTween_) {
        if (const Handle<TweenAnimation> animation = node.GetComponent<TweenAnimation>()) animation->Restart();
    }
}

void TrailRenderReset::OnCreate() {
    mTrailRendererCom_ = GetNode().GetComponent<TrailRenderer>();
    if (!mTrailRendererCom_) return;
    // Keeps the widths as they were at creation. Scaling always starts from these, so reuse
    // doesn't compound it: a width of 2 at scale 0.5 becomes 1 every time.
    for (const CurveKey& key : mTrailRendererCom_->width.keys) mTrailWidthList_.push_back(key.value);
}

void TrailRenderReset::OnEnable() {
    if (mTrailRendererCom_) mTrailRendererCom_->Clear();
    // The trail is switched on a frame later, so that a reused node can be moved into place first
    // without drawing a streak from its old position.
    StartRoutine(ShowNextFrame(), "ShowNextFrame");
}

Routine TrailRenderReset::ShowNextFrame() {
    co_await NextFrame();
    // The renderer may have been destroyed during the wait.
    if (!mTrailRendererCom_) co_return;
    mTrailRendererCom_->SetEnabled(true);
    if (!mScaleNode_) co_return;
    const Vec3 scale = mScaleNode_->WorldScale();
    // The smaller side decides, so a node of scale 2 by 0.5 gets half the width.
    const float factor = std::min(scale.x, scale.y);
    std::vector<CurveKey>& keys = mTrailRendererCom_->width.keys;
    // Bounded by both lists, since the curve may have gained or lost keys since creation.
    for (size_t i = 0; i < keys.size() && i < mTrailWidthList_.size(); ++i)
        keys[i].value = factor * mTrailWidthList_[i];
}

void TrailRenderReset::OnDisable() {
    if (!mTrailRendererCom_) return;
    mTrailRendererCom_->Clear();
    mTrailRendererCom_->SetEnabled(false);
}

void TrailRenderReset::ResetPos() {
    if (!mTrailRendererCom_) return;
    mTrailRendererCom_->Clear();
    for (TrailRenderer::Point& point : mTrailRendererCom_->Points()) point.position = GetNode().Position();
}

void GameMangerRegister::OnCreate() {
    Manager<SceneRegistry>().RegisterGameObject(mRegisterName_, Handle<Node>(&GetNode()));
    // Comes after the registration, so the node can be found by name even while it is inactive.
    if (mAfterRegisterInactive_) GetNode().SetActive(false);
}

void GameMangerRegister::OnDestroy() {
    if (HasManager()) Manager<SceneRegistry>().UnregisterGameObject(Handle<Node>(&GetNode()));
}

REGISTER_CLASS(BeVisibleCallScript, Component, mKey, mTriggerObject);
REGISTER_CLASS(BecameStateChangeResetor, Component, mIsResetBecameVisible_, mIsResetBecameInvisible_, mIsResetPosition_,
               mUseWorldPosition_, mResetPositionValue_, mIsResetRotation_, mUseWorldRotation_, mResetRotationValue_,
               mIsResetScale_, mResetScaleValue_, mReplayTween_);
REGISTER_CLASS(TrailRenderReset, Component, mScaleNode_);
REGISTER_CLASS(GameMangerRegister, Component, mRegisterName_, mAfterRegisterInactive_);
