#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/assets/Material.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "framework/Prelude.h"

namespace engine {
class Animator;
class Camera;
class LineRenderer;
}  // namespace engine

// Components that only the developers' test scenes hold, to try one part of the game by itself.

/// Starts the platform and loads both table sets from the built-in data, as the splash would.
class TestSceneInit final : public Component {
private:
    void OnCreate() override;
};

/// A plane that flies to where the screen is touched, over the ground of layer 8, banking as it goes.
class PlayerTest final : public Component {
public:
    float mMoveSpeed_ = 1.f;
    float mRotateSpeed_ = 1.f;
    /// The height at which it stays.
    float mPlayerStayPosY_ = 0.f;
    Vec3 mDestPos_{0.f};

private:
    void OnStart() override;
    void Update() override;
};

/// Plays the animation "Attack" whenever the space key goes down.
class AnimationTest final : public Component {
public:
    Handle<Animator> aniCom;

private:
    void OnStart() override;
    void Update() override;
};

/// Moves its node about its start by how fast the device turns, within limits: a rate, not a sum of rates.
class GyroTest final : public Component {
public:
    bool mGyroEnable = false;
    Handle<Node> mCurTrans_;
    /// The lowest and the highest offset from the start.
    Vec2 mMinMaxX_{-1.f, 1.f};
    Vec2 mMinMaxY_{-1.f, 1.f};
    float mRate_ = 100.f;
    Vec3 mSrcPosition_{0.f};

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
};

/// Turns a model towards where it moves: away from the camera as it goes right, towards it as it goes left.
class TestRotateModel final : public Component {
public:
    enum class MoveTrend { eNone = 0, eBottomLeft = 1, eBottomRight = 2, eTopLeft = 3, eTopRight = 4 };

    Vec3 mPrePosition_{0.f};
    MoveTrend mLastMoveTrend_ = MoveTrend::eNone;

private:
    void OnStart() override;
    void Update() override;
};

/// Shows the corners of the camera's view at a distance in red, and where rays through them meet layer 8 in yellow,
/// as the battle measures its playfield.
class TestCameraZone final : public Component {
public:
    Handle<Camera> theCamera;
    float lowerDistance = 5.64f;
    /// Top left, top right, bottom left, bottom right.
    std::array<Vec3, 4> mCorners_{};
    /// At the origin for a ray that met nothing.
    std::array<Vec3, 4> mHits_{};

private:
    void OnStart() override;
    void LateUpdate() override;

    Handle<LineRenderer> mViewLines_, mHitLines_;
};

/// The air distortion by itself: a mask that a second camera draws bends the picture of the camera on this node.
class TestAirDistortion final : public ImageEffect {
public:
    bool IsNeeded() const override { return static_cast<bool>(mAirDistortionMaterial_); }
    std::shared_ptr<RenderTarget> Apply(Frame& frame, std::shared_ptr<RenderTarget> image) override;

    std::shared_ptr<Material> mAirDistortionMaterial_;
    std::shared_ptr<RenderTarget> mAirDistortionRT_;
    Handle<Camera> mAirDistortionCamera_;

private:
    void OnStart() override;
    void OnDestroy() override;
};

/// Hands the drags of its node to whoever has set a callback.
class TestUIEvent final : public Component, public DragHandler {
public:
    using DragDelegate = std::function<void(const PointerEvent&)>;

    DragDelegate OnDragEnter, OnDragging, OnDragEnd;

private:
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
};

/// The values of a lasting battle effect, as a record that is copied in and out of a map.
struct TestStruct {
    int mType_ = 0;
    int mTimer_ = 0;
    float mAttackValue_ = 0.f;
    float mAttackChangeValue_ = 0.f;
    float mEffectHoldTime_ = 0.f;
    float mEffectTriggerDamageInterval_ = 0.f;
};

/// Times a hundred thousand updates of a record kept by value in a map, each time the space key comes up.
class SampleFuncTest final : public Component {
public:
    static constexpr int kUpdates = 100000;

    std::map<int, TestStruct> dd;

private:
    void OnStart() override;
    void Update() override;
};

/// The settings of a frame counter; the frame rate itself is shown by the developer overlay.
class FPSCounter final : public Component {
public:
    float updateInterval = 1.f;
    float accum = 0.f;
    int frames = 0;
    float timeleft = 0.f;
    float fps = 15.f;
    float lastSample = 0.f;
    int gotIntervals = 0;
};
