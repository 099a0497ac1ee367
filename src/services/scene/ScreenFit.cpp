/*
 * Small components that fit cameras and nodes to screens whose shape differs from the design's, or
 * hold a node's rotation. CameraAdjust and SkelAdapter work from the ratio of screen to design,
 * the others from values set on them or from the main camera. Apart from RotationLock, which acts
 * at every late update, they do their work on creation or start.
 */
#include "services/scene/ScreenFit.h"

#include <cmath>

#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "framework/windows/UI_Manager.h"

float CameraAdjust::Factor(int screenWidth, int screenHeight, int designWidth, int designHeight) {
    // Multiplied out for a design of 720 by 1280: a screen of 1080 by 2400 is taller, its height
    // at design width is 1600, and the factor is 1600 / 1280 = 1.25. A screen of the same shape or
    // a wider one gives exactly 1.
    const double screenShape = static_cast<double>(screenHeight) / screenWidth;
    const double designShape = static_cast<double>(designHeight) / designWidth;
    const double height = screenShape > designShape
                              ? std::nearbyint(static_cast<double>(designWidth) / screenWidth * screenHeight)
                              : designHeight;
    return static_cast<float>(height / designHeight);
}

void CameraAdjust::OnCreate() {
    // The camera's own size is remembered before it is changed, so that RefreshAdjust can run
    // again without multiplying its earlier result.
    if (const Handle<Camera> camera = GetNode().GetComponent<Camera>()) mDefaultOrthographicSize = camera->size;
    RefreshAdjust();
}

void CameraAdjust::RefreshAdjust() {
    const float factor = Factor(Screen::kWidth, Screen::kHeight, mDesignWidth_, mDesignHeight_);
    if (const Handle<Camera> camera = GetNode().GetComponent<Camera>()) {
        if (camera->orthographic) {
            camera->size = factor * mDefaultOrthographicSize;
        } else {
            camera->fieldOfView = factor * mDefaultFOV;
        }
    }
    // Sent after the camera has its new values, since those who answer copy them.
    UI_Manager::Refresh("SyncCamera");
}

Vec3 SkelAdapter::Adapted(Vec3 scale, int screenWidth, int screenHeight, int designX, int designY, bool adaptX,
                          bool adaptY) {
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    // At most one axis changes, and it only grows. For a design of 720 by 1280, 1080 by 2400
    // stretches y by 1.25 and 1536 by 2048 stretches x by about 1.33.
    if (width / height > static_cast<float>(designX) / static_cast<float>(designY)) {
        if (adaptX) scale.x = scale.x * (width * static_cast<float>(designY)) / static_cast<float>(designX) / height;
    } else if (adaptY) {
        scale.y = scale.y * (height * static_cast<float>(designX)) / static_cast<float>(designY) / width;
    }
    return scale;
}

void SkelAdapter::OnStart() {
    GetNode().SetLocalScale(
        Adapted(GetNode().LocalScale(), Screen::kWidth, Screen::kHeight, DesignX, DesignY, AdaptX, AdaptY));
}

void RotationLock::LateUpdate() {
    if (!mTransform) mTransform = Handle<Node>(&GetNode());
    mTransform->SetLocalRotation(mLockRotation);
}

void PositionLock::OnStart() {
    mTransformCom_ = Handle<Node>(&GetNode());
}

void VirtualCameraSyncFOV::OnStart() {
    const Handle<Camera> rig = GetComponent<Camera>();
    const Handle<Camera> main = Camera::Main();
    // Copied once, at start; a later change of the main camera is not followed.
    if (rig && main && mSyncFOV_) rig->fieldOfView = main->fieldOfView;
}

REGISTER_CLASS(CameraAdjust, Component, mDesignWidth_, mDesignHeight_, mDefaultFOV);
REGISTER_CLASS(SkelAdapter, Component, DesignX, DesignY, AdaptX, AdaptY);
REGISTER_CLASS(RotationLock, Component);
REGISTER_CLASS(PositionLock, Component, mLockOffset_, mLockTransform);
REGISTER_CLASS(VirtualCameraSyncFOV, Component, mSyncFOV_);
