/*
 * Small, independent components that each try one mechanism: steering by touch, tilting by
 * gyroscope, turning a model, measuring the camera's view, distorting the picture, passing on
 * drags. TestSceneInit prepares the platform and the tables; the others work on their own node or
 * on the handles they were given. Several take a starting position in OnStart that their Update
 * then relies on.
 */
#include "game/session/TestSceneComponents.h"

#include <cmath>

#include "engine/animation/animator/Animator.h"
#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/renderers/LineRenderer.h"
#include "framework/sound/SoundManager.h"
#include "game/Facets.h"
#include "game/session/TableLoading.h"
#include "services/sdk/KeloSdk.h"

namespace {

/// The ground of the test scenes.
constexpr LayerBits kGroundLayers = 1u << 8;
constexpr float kGroundRayLength = 10000.f;
constexpr float kZoneRayLength = 20.f;
constexpr float kBankDegrees = 30.f;
constexpr float kTurnDegrees = 80.f;
constexpr float kTurnRate = 4.f;
/// Less movement than this, in world units, is standing still.
constexpr float kStill = 0.01f;
constexpr int kMaskWidth = 128;

/// The closed outline of four corners given as top left, top right, bottom left, bottom right.
std::vector<Vec3> Outline(const std::array<Vec3, 4>& corners) {
    // The bottom corners are swapped because going row by row would cross the outline; the first
    // corner is repeated to close it, which makes five points.
    return {corners[0], corners[1], corners[3], corners[2], corners[0]};
}

}  // namespace

void TestSceneInit::OnCreate() {
    KeloSdk::Instance().Init();
    // The tables live on the manager, so a scene without one only gets the platform started.
    if (HasManager()) Manager<TableLoading>().LoadEditorDataInTestScene();
}

void PlayerTest::OnStart() {
    SoundManager::GetInstance()->PlayMusicFromResources("bgm/Battle1", true);
    // Until the first touch the target is the plane's own position; otherwise it would set off for
    // the origin.
    mDestPos_ = GetNode().Position();
}

void PlayerTest::Update() {
    Node& node = GetNode();
    if (Input::TouchCount() > 0) {
        if (const Handle<Camera> camera = Camera::Main()) {
            const Ray ray = camera->ScreenToRay(Input::GetTouch(0).position);
            // Height runs along z here, so the hit gives only x and y. A ray that misses the
            // ground keeps the last target, as does lifting the finger.
            if (const auto hit = Physics3D::Raycast(ray, kGroundRayLength, kGroundLayers))
                mDestPos_ = Vec3(hit->point.x, hit->point.y, mPlayerStayPosY_);
        }
    }
    const Vec3 at = node.Position();
    // Each step covers a share of the distance that is left, so the plane slows as it arrives: at
    // speed 1 and 0.02 seconds a frame, it covers 2% of the rest.
    node.SetPosition(Lerp(at, mDestPos_, Time::Delta() * mMoveSpeed_));
    const float toRight = mDestPos_.x - at.x;
    // A target 0.5 to the right banks by -30 degrees, one to the left by 30, and within 0.01 the
    // plane levels out. The rotation below eases towards this angle, and its clamped share keeps a
    // long frame from overshooting.
    const float bank = std::abs(toRight) <= kStill ? 0.f : toRight > 0.f ? -kBankDegrees : kBankDegrees;
    node.SetRotation(glm::slerp(node.Rotation(), AngleAxis(bank, kUp), Clamp01(Time::Delta() * mRotateSpeed_)));
}

void AnimationTest::OnStart() {
    // An animator that was already assigned takes precedence over the one on this node.
    if (!aniCom) aniCom = GetComponent<Animator>();
}

void AnimationTest::Update() {
    if (aniCom && Input::WasPressed(Key::eSpace)) aniCom->Play("Attack");
}

void GyroTest::OnStart() {
    Input::SetGyroscopeEnabled(true);
    // The state is read back because the request may not take effect; while it is false, Update
    // leaves the node alone.
    mGyroEnable = Input::IsGyroscopeEnabled();
    if (!mCurTrans_) mCurTrans_ = Handle<Node>(&GetNode());
    mSrcPosition_ = mCurTrans_->LocalPosition();
}

void GyroTest::Update() {
    if (!mGyroEnable || !mCurTrans_) return;
    const Vec3 rate = Input::RotationRate();
    const float step = Time::Delta() * mRate_;
    // The offset is always taken from the start, so the node returns there once the device stops
    // turning. Turning about y moves it along x, and the other way round. With the default
    // settings and 0.02 seconds a frame the step is 2: a rate of 0.3 gives an offset of 0.6, and a
    // rate of 0.8 gives 1.6, cut to 1.
    const float x =
        Clamp(mSrcPosition_.x + rate.y * step, mSrcPosition_.x + mMinMaxX_.x, mSrcPosition_.x + mMinMaxX_.y);
    const float y =
        Clamp(mSrcPosition_.y + rate.x * step, mSrcPosition_.y + mMinMaxY_.x, mSrcPosition_.y + mMinMaxY_.y);
    mCurTrans_->SetLocalPosition(Vec3(x, y, mCurTrans_->LocalPosition().z));
}

void GyroTest::OnDestroy() {
    Input::SetGyroscopeEnabled(false);
}

void TestRotateModel::OnStart() {
    mPrePosition_ = GetNode().Position();
}

void TestRotateModel::Update() {
    Node& node = GetNode();
    const Vec3 at = node.Position();
    const Vec3 moved = at - mPrePosition_;
    mPrePosition_ = at;
    float yaw = 0.f;
    // The threshold applies to one frame's movement: at 50 frames a second, anything slower than
    // 0.5 units a second along x counts as standing still, and the model turns back to yaw 0.
    if (std::abs(moved.x) >= kStill) {
        const bool right = moved.x > 0.f;
        // Movement with no change in y keeps the previous trend. The yaw depends on left or right
        // alone.
        if (moved.y > 0.f) mLastMoveTrend_ = right ? MoveTrend::eTopRight : MoveTrend::eTopLeft;
        if (moved.y < 0.f) mLastMoveTrend_ = right ? MoveTrend::eBottomRight : MoveTrend::eBottomLeft;
        yaw = right ? 360.f - kTurnDegrees : kTurnDegrees;
    }
    const Vec3 euler = ToEuler(node.LocalRotation());
    const float share = Clamp01(Time::Delta() * kTurnRate);
    // Moving right aims at 360 - 80 = 280 degrees. From 0 the shorter way there is -80, so with
    // 0.02 seconds a frame the share is 0.08 and the first step is -6.4 degrees.
    const float turned = euler.y + DeltaAngle(euler.y, yaw) * share;
    node.SetLocalEuler(Vec3(euler.x, turned, euler.z));
}

void TestCameraZone::OnStart() {
    const auto lines = [this](const char* name, const char* color) {
        const Handle<Node> node = Node::Create(name, Handle<Node>(&GetNode()));
        const Handle<LineRenderer> line = node->AddComponent<LineRenderer>();
        // The points set in LateUpdate are world positions, so the lines must not follow this
        // node's own transform.
        line->worldSpace = true;
        line->startColor = line->endColor = Color::Parse(color);
        return line;
    };
    mViewLines_ = lines("ViewCorners", "#FF4D6D");
    mHitLines_ = lines("GroundCorners", "#FFC53D");
}

void TestCameraZone::LateUpdate() {
    if (!theCamera) return;
    const Node& eye = theCamera->GetNode();
    // Half the height of the view at lowerDistance, from the vertical field of view: with 60
    // degrees and 5.64 units, 0.577 x 5.64 is about 3.26. The width follows from the screen's
    // proportions.
    const float halfHeight = std::tan(glm::radians(theCamera->fieldOfView / 2.f)) * lowerDistance;
    const float halfWidth = halfHeight * Screen::kSize.x / Screen::kSize.y;
    const Vec3 right = eye.Rotation() * kRight;
    const Vec3 up = eye.Rotation() * kUp;
    const Vec3 ahead = eye.Position() + eye.Rotation() * kForward * lowerDistance;
    mCorners_ = {ahead - right * halfWidth + up * halfHeight, ahead + right * halfWidth + up * halfHeight,
                 ahead - right * halfWidth - up * halfHeight, ahead + right * halfWidth - up * halfHeight};
    for (size_t i = 0; i < mCorners_.size(); ++i) {
        // The ray starts at the eye, not at the corner, so its length of 20 units counts from the
        // camera and ground nearer than lowerDistance is hit too.
        const Ray ray{eye.Position(), glm::normalize(mCorners_[i] - eye.Position())};
        const auto hit = Physics3D::Raycast(ray, kZoneRayLength, kGroundLayers);
        mHits_[i] = hit ? hit->point : Vec3(0.f);
    }
    if (mViewLines_) mViewLines_->points = Outline(mCorners_);
    if (mHitLines_) mHitLines_->points = Outline(mHits_);
}

void TestAirDistortion::OnStart() {
    // The mask keeps the screen's proportions at a width of 128. Multiplying before the integer
    // division matters: a screen of 1080 by 1920 gives 128 x 1920 / 1080 = 227, whereas dividing
    // first would give 128.
    mAirDistortionRT_ = std::make_shared<RenderTarget>(
        kMaskWidth, kMaskWidth * static_cast<int>(Screen::kSize.y) / static_cast<int>(Screen::kSize.x));
    if (mAirDistortionCamera_) mAirDistortionCamera_->target = mAirDistortionRT_;
    if (mAirDistortionMaterial_) mAirDistortionMaterial_->properties.SetTexture("_MaskSoildColor", mAirDistortionRT_);
}

void TestAirDistortion::OnDestroy() {
    // A target that someone else has given the camera in the meantime is left in place.
    if (mAirDistortionCamera_ && mAirDistortionCamera_->target == mAirDistortionRT_)
        mAirDistortionCamera_->target = nullptr;
    mAirDistortionRT_.reset();
}

// Uses the material without a check, so it may be called only while IsNeeded is true. The result
// goes to a scratch target of the same size, because the material reads the image while the copy
// is being drawn.
std::shared_ptr<RenderTarget> TestAirDistortion::Apply(Frame& frame, std::shared_ptr<RenderTarget> image) {
    std::shared_ptr<RenderTarget> distorted = frame.Scratch(image->Width(), image->Height());
    mAirDistortionMaterial_->properties.SetTexture("_MainTex", image);
    frame.Copy(*image, distorted, mAirDistortionMaterial_.get());
    return distorted;
}

// Calling an empty std::function throws, so each of the three handlers checks first and a drag
// without a callback is simply dropped.
void TestUIEvent::OnBeginDrag(const PointerEvent& event) {
    if (OnDragEnter) OnDragEnter(event);
}

void TestUIEvent::OnDrag(const PointerEvent& event) {
    if (OnDragging) OnDragging(event);
}

void TestUIEvent::OnEndDrag(const PointerEvent& event) {
    if (OnDragEnd) OnDragEnd(event);
}

void SampleFuncTest::OnStart() {
    dd[0] = TestStruct{};
}

void SampleFuncTest::Update() {
    if (!Input::WasReleased(Key::eSpace)) return;
    for (int i = 0; i < kUpdates; ++i) {
        // Copying the record out and back costs two map lookups a pass, 200,000 for each release
        // of the key. Afterwards mTimer_ is 99,999.
        TestStruct entry = dd[0];
        entry.mTimer_ = i;
        dd[0] = entry;
    }
}

REGISTER_CLASS(TestSceneInit, Component);
// Values worked out while running, such as mDestPos_ here and mSrcPosition_ in GyroTest, are left
// out of the listed fields.
REGISTER_CLASS(PlayerTest, Component, mMoveSpeed_, mRotateSpeed_, mPlayerStayPosY_);
REGISTER_CLASS(AnimationTest, Component, aniCom);
REGISTER_CLASS(GyroTest, Component, mCurTrans_, mMinMaxX_, mMinMaxY_, mRate_);
REGISTER_CLASS(TestRotateModel, Component);
REGISTER_CLASS(TestCameraZone, Component, theCamera, lowerDistance);
REGISTER_CLASS(TestAirDistortion, ImageEffect, mAirDistortionMaterial_, mAirDistortionCamera_);
REGISTER_CLASS(TestUIEvent, Component);
REGISTER_CLASS(SampleFuncTest, Component);
REGISTER_CLASS(FPSCounter, Component, updateInterval, fps);
