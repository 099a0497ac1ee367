#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/renderers/TrailRenderer.h"
#include "framework/Prelude.h"

/// Tells a listener when the node's renderer comes into or goes out of every camera's view, and keeps the live
/// scripts by key for whoever wants all of one kind.
class BeVisibleCallScript final : public Component {
public:
    /// In the order in which they came.
    using Scripts = std::vector<Handle<BeVisibleCallScript>>;

    /// Hears when a key gains a script.
    static inline PerRun<Event<>> OnRegisterChangedDelegate;

    static void Register(Handle<BeVisibleCallScript> script);
    static void UnRegister(Handle<BeVisibleCallScript> script);
    /// Null for a key never registered.
    static const Scripts* GetScriptsByKey(const std::string& key);

    std::string mKey = "default";
    /// Reported in place of the own node, when set.
    Handle<Node> mTriggerObject;
    /// The node, and whether it is now in view.
    Event<Handle<Node>, bool> OnBecameVisibleOrInvisibleCallback;

    void OnVisibility(bool visible);

private:
    static inline PerRun<std::map<std::string, Scripts, std::less<>>> mRegisterCall;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Puts the node back to a stored place, turn and scale when it comes into or goes out of view.
class BecameStateChangeResetor final : public Component {
public:
    bool mIsResetBecameVisible_ = false;
    bool mIsResetBecameInvisible_ = false;
    bool mIsResetPosition_ = false;
    bool mUseWorldPosition_ = false;
    Vec3 mResetPositionValue_{0.f};
    bool mIsResetRotation_ = false;
    bool mUseWorldRotation_ = false;
    /// Euler angles in degrees.
    Vec3 mResetRotationValue_{0.f};
    bool mIsResetScale_ = false;
    Vec3 mResetScaleValue_{1.f};
    /// Restarts the node's tween animation when it comes into view.
    bool mReplayTween_ = false;

    void OnVisibility(bool visible);

private:
    void OnCreate() override;
};

/// Clears a reused node's trail, and sizes it by the world scale of a chosen node.
class TrailRenderReset final : public Component {
public:
    /// Clears the trail, and lays whatever points it still holds at the node.
    void ResetPos();

    Handle<Node> mScaleNode_;
    Handle<TrailRenderer> mTrailRendererCom_;
    std::vector<float> mTrailWidthList_;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine ShowNextFrame();
};

/// Registers its node with the game manager under a name, for the battle's parts to find.
class GameMangerRegister final : public Component {
public:
    std::string mRegisterName_;
    bool mAfterRegisterInactive_ = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
