/*
 * Declares the actions that act on the flow of a sequence, on a node or on the scene. Each
 * constructor tells the base which shared settings its kind honours, and GetAndLinkTween puts the
 * work into the parent.
 */
#pragma once

#include "framework/actions/ActionBase.h"

/// Waits for `delayTime_`.
class Action_Common_DelayTime final : public ActionKind<Action_Common_DelayTime> {
public:
    Action_Common_DelayTime() { SetHonoured(eDelay); }
    static std::string_view GetActionTypeName() { return "延时行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    // Counts only outside a sequence, as the outermost one sets the clock.
    bool ignoreTimeScale_ = true;
};

// Writes `logInfo` to the log when its turn comes. The node plays no part.
class Action_Common_CustomLog final : public ActionKind<Action_Common_CustomLog> {
public:
    Action_Common_CustomLog() { SetHonoured(eParallel); }
    static std::string_view GetActionTypeName() { return "自定义LOG行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    std::string logInfo;
};

// Sets or flips the active state of the node when its turn comes, and does nothing if the node is
// gone.
class Action_SceneObject_ActivateOrDeActivate final : public ActionKind<Action_SceneObject_ActivateOrDeActivate> {
public:
    // Honouring nothing also makes PlaceCall ignore `isParallel_`, so the switch waits for its
    // turn.
    Action_SceneObject_ActivateOrDeActivate() { SetHonoured(eNothing); }
    static std::string_view GetActionTypeName() { return "SceneObject/激活与解除激活"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    bool activate = true;
    /// Flips the node's state, whatever `activate` says.
    bool reverseSet = false;
};

/// Destroys a node `delayTime_` after its turn comes; the sequence does not wait for that.
class Action_SceneObject_Destory final : public ActionKind<Action_SceneObject_Destory> {
public:
    // The delay is shown because Destroy receives it; PlaceCall itself does not apply it.
    Action_SceneObject_Destory() { SetHonoured(eDelay); }
    static std::string_view GetActionTypeName() { return "SceneObject/销毁"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    // The node to destroy, which need not be the one the action runs on. If it is empty, nothing
    // happens.
    Handle<Node> WillDestorySceneObject_;
};

// Loads the scene at `scenePath_` when its turn comes, whatever node the action runs on.
class Action_Common_ChangeScene final : public ActionKind<Action_Common_ChangeScene> {
public:
    Action_Common_ChangeScene() { SetHonoured(eNothing); }
    static std::string_view GetActionTypeName() { return "场景跳转行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    std::string scenePath_;
};
