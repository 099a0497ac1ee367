#pragma once

#include "battle/bullets/tasks/TargetSearch.h"
#include "engine/behaviour/Task.h"

/// Turns its node one frame's worth towards a target, and ends; a tree repeats it to track.
class FSM_FaceToObject_Action : public ActionFor<Node>, public TargetSearch {
protected:
    /// Searches and turns; gives the collider that it found.
    Handle<Component> FaceNewTarget();
    float AngleTo(const Node& target) const;

private:
    friend Reflect<FSM_FaceToObject_Action>;

    void OnExecute() final;
    virtual void Face2D() { FaceNewTarget(); }
    void Face3D();

    float mAngleOffset_ = 0.f;
    bool mGoAngleWhenNoTarget_ = false;
    float mAngleWhenNoTarget_ = 0.f;
};

/// The same, but it can lock on: it then snaps to its first target in every run, until that one is gone.
class FSM_FaceToObject_ActionEx final : public FSM_FaceToObject_Action {
    friend Reflect<FSM_FaceToObject_ActionEx>;

    void Face2D() override;
    bool IsLockedOn() const;

    bool mChangeTargetAlways_ = true;
    Handle<Node> mPreTarget_;
    Handle<Component> mCollider2D_;
};
