/*
 * Turns a node towards a target found around it and ends the action in the same call, whether or
 * not a target was found. The base class searches anew in every run, while
 * FSM_FaceToObject_ActionEx replaces just the 2D step and remembers its target between runs. The
 * 3D path therefore ignores the lock.
 */
#include "battle/bullets/tasks/FaceTasks.h"

#include "engine/core/data/Register.h"

void FSM_FaceToObject_Action::OnExecute() {
    mUse2DPhysics_ ? Face2D() : Face3D();
    EndAction();
}

Handle<Component> FSM_FaceToObject_Action::FaceNewTarget() {
    const Handle<Component> found = Find2D(Agent()->Position());
    if (found) {
        TurnTowards(*Agent(), AngleTo(found->GetNode()), mFaceChangeRate_);
    } else if (mGoAngleWhenNoTarget_) {
        // mAngleOffset_ is not added here; it applies to angles towards a target.
        TurnTowards(*Agent(), mAngleWhenNoTarget_, mFaceChangeRate_);
    }
    return found;
}

float FSM_FaceToObject_Action::AngleTo(const Node& target) const {
    return FacingAngle(target.Position() - Agent()->Position()) + mAngleOffset_;
}

void FSM_FaceToObject_Action::Face3D() {
    Node& agent = *Agent();
    const Handle<Component> found = Find3D(agent.Position());
    if (!found) return;
    const Quat look = LookRotation(Normalized(found->GetNode().Position() - agent.Position()));
    // A rate of 5 and a frame of 0.02 seconds cover a tenth of the remaining turn. The clamp keeps
    // a long frame from overshooting.
    agent.SetRotation(glm::slerp(agent.Rotation(), look, Clamp01(mFaceChangeRate_ * Time::Delta())));
}

void FSM_FaceToObject_ActionEx::Face2D() {
    if (IsLockedOn()) {
        SetAngle(*Agent(), AngleTo(*mPreTarget_));
        return;
    }
    mCollider2D_ = FaceNewTarget();
    // A failed search clears both handles, so the next run searches again.
    mPreTarget_ = mCollider2D_ ? &mCollider2D_->GetNode() : nullptr;
}

bool FSM_FaceToObject_ActionEx::IsLockedOn() const {
    if (mChangeTargetAlways_ || !mPreTarget_) return false;
    return mPreTarget_->IsActive() && (!mCollider2D_ || mCollider2D_->IsEnabled());
}

REGISTER_CLASS(FSM_FaceToObject_Action, ActionTask, mFaceLayerObject_, mSerchRadius_, mSerchType_, mFaceChangeRate_,
               mAngleOffset_, mStaticSaveCount_, mGoAngleWhenNoTarget_, mAngleWhenNoTarget_, mUse2DPhysics_);
REGISTER_CLASS(FSM_FaceToObject_ActionEx, FSM_FaceToObject_Action, mChangeTargetAlways_);
