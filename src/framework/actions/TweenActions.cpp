/*
 * Builds the tweens that move, turn, scale or fade a node. Each kind makes a tween for its
 * property, gives it an ease, and passes it to Link, which applies the shared settings and places
 * it in the parent.
 */
#include "framework/actions/TweenActions.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"

Tween TweenAction::WithChosenEase(const Tween& tween) const {
    if (actionEaseType_ == ActionEaseType::eDefault) return tween.SetEase(easeType_);
    // If the curve is chosen but none is set, the tween keeps the ease it came with.
    return easeAnimationCurve_ ? tween.SetEase(*easeAnimationCurve_) : tween;
}

Tween TweenAction::Link(const Tween& tween, const Tween& parent) const {
    tween.Relative(relative_).RealTime(ignoreTimeScale_);
    // The jump to the value happens here, while the sequence is being built, and not when the
    // tween's turn comes.
    if (from_) tween.From();
    return Place(tween, parent);
}

Tween Action_Transform_Move::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    const Tween tween(obj);
    // The cast relies on AxisType numbering the axes as the engine's Axis does.
    const auto axis = static_cast<Axis>(axisType_);
    if (separateCoordinateAxis_ && useWorldCoordinate) {
        // With axis Y and a value of 5, a node at height 2 ends at 7 if relative_ is set, or else
        // at 5. The other axes are left alone.
        tween.Move(obj, axis, separateAxisValue_, duration_);
    } else if (separateCoordinateAxis_) {
        tween.MoveLocal(obj, axis, separateAxisValue_, duration_);
    } else if (useWorldCoordinate) {
        tween.Move(obj, position_, duration_);
    } else {
        tween.MoveLocal(obj, position_, duration_);
    }
    return Link(WithChosenEase(tween), parent);
}

Tween Action_Transform_Rotate::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    // In from-mode, which is the default here, rotation_ is where the turn begins and the node's
    // present rotation is where it ends.
    const Tween tween = useWorldCoordinate ? Tween(obj).Rotate(obj, rotation_, duration_)
                                           : Tween(obj).RotateLocal(obj, rotation_, duration_);
    return Link(WithChosenEase(tween), parent);
}

Tween ActionScale::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    // The defaults do not leave the size alone: scale_ 1 as an offset takes a node from scale 1 to
    // 2.
    return Link(WithChosenEase(Tween(obj).Scale(obj, scale_, duration_)), parent);
}

Tween Action_CanvasGroup_Fade::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    // Without a node or a canvas group there is nothing to fade, and the parent gets no entry.
    if (!IsApplyToCreate(obj)) return {};
    Link(Tween(obj).Fade(obj->GetComponent<CanvasGroup>(), opacity_, duration_).SetEase(easeType_), parent);
    // The fade is already in the parent. The caller gets an empty tween in either case and cannot
    // use the result to tell whether one was built.
    return {};
}

bool Action_CanvasGroup_Fade::IsApplyToCreate(Handle<Node> obj) const {
    return obj && obj->GetComponent<CanvasGroup>();
}

REGISTER_ENUM(AxisType, X, Y, Z);
REGISTER_CLASS(TweenAction, ActionBase, duration_, relative_, from_, ignoreTimeScale_);
REGISTER_CLASS(Action_Transform_Move, TweenAction, useWorldCoordinate, position_, separateCoordinateAxis_, axisType_,
               separateAxisValue_);
REGISTER_CLASS(Action_Transform_Rotate, TweenAction, useWorldCoordinate, rotation_);
REGISTER_CLASS(ActionScale, TweenAction, scale_);
REGISTER_CLASS(Action_CanvasGroup_Fade, TweenAction, opacity_);
