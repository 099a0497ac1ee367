#pragma once

#include "framework/actions/ActionBase.h"

/// What the actions that change a property over time have in common.
class TweenAction : public ActionBase {
public:
    float duration_ = 1.f;
    /// The value is an offset from what the property has.
    bool relative_ = true;
    /// The property jumps to the value when the sequence is built, and the tween takes it back.
    bool from_ = false;
    /// Counts only outside a sequence.
    bool ignoreTimeScale_ = true;

protected:
    /// Gives the tween the ease kind or the curve, whichever is chosen.
    Tween WithChosenEase(const Tween& tween) const;
    Tween Link(const Tween& tween, const Tween& parent) const;
};

enum class AxisType { X = 0, Y = 1, Z = 2 };

/// Moves the node, or only one of its axes.
class Action_Transform_Move final : public ActionKind<Action_Transform_Move, TweenAction> {
public:
    static std::string_view GetActionTypeName() { return "Transform/移动行为(世界或本地坐标系)"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    bool useWorldCoordinate = false;
    Vec3 position_{0.f};
    bool separateCoordinateAxis_ = false;
    AxisType axisType_ = AxisType::X;
    float separateAxisValue_ = 0.f;
};

/// Turns the node. Unlike the others, it starts in from-mode.
class Action_Transform_Rotate final : public ActionKind<Action_Transform_Rotate, TweenAction> {
public:
    Action_Transform_Rotate() { from_ = true; }
    static std::string_view GetActionTypeName() { return "Transform/旋转行为(世界或本地坐标系)"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    bool useWorldCoordinate = false;
    Vec3 rotation_{0.f};
};

class ActionScale final : public ActionKind<ActionScale, TweenAction> {
public:
    static std::string_view GetActionTypeName() { return "Transform/缩放行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    Vec3 scale_{1.f};
};

/// Fades the node's canvas group, if it has one. It takes no custom curve.
class Action_CanvasGroup_Fade final : public ActionKind<Action_CanvasGroup_Fade, TweenAction> {
public:
    static std::string_view GetActionTypeName() { return "CanvasGroup/透明度"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
    bool IsApplyToCreate(Handle<Node> obj) const override;

    float opacity_ = 1.f;
};
