/*
 * Builds the actions that wait, log, switch or destroy a node, and change the scene. All but the
 * wait hand a callback to PlaceCall, which captures copies of the settings because it can run
 * after the action is gone.
 */
#include "framework/actions/SceneActions.h"

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"

Tween Action_Common_DelayTime::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    const Tween wait = Tween(nullptr).AppendInterval(delayTime_).RealTime(ignoreTimeScale_);
    // Appended directly, since Place would add delayTime_ once more and turn a wait of 2 seconds
    // into 4.
    parent.Append(wait);
    return wait;
}

Tween Action_Common_CustomLog::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [line = logInfo] { Log::Info(line); });
}

Tween Action_SceneObject_ActivateOrDeActivate::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [obj, active = activate, flip = reverseSet] {
        // The node may be gone by now, hence the check. Its state is read here and not at build
        // time, so a flip respects what earlier actions did.
        if (obj) obj->SetActive(flip ? !obj->IsActiveSelf() : active);
    });
}

Tween Action_SceneObject_Destory::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [doomed = WillDestorySceneObject_, delay = delayTime_] {
        if (doomed) doomed->Destroy(delay);
    });
}

Tween Action_Common_ChangeScene::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [scene = scenePath_] { Scenes::Load(scene); });
}

REGISTER_CLASS(Action_Common_DelayTime, ActionBase, ignoreTimeScale_);
REGISTER_CLASS(Action_Common_CustomLog, ActionBase, logInfo);
REGISTER_CLASS(Action_SceneObject_ActivateOrDeActivate, ActionBase, activate, reverseSet);
REGISTER_CLASS(Action_SceneObject_Destory, ActionBase, WillDestorySceneObject_);
REGISTER_CLASS(Action_Common_ChangeScene, ActionBase, scenePath_);
