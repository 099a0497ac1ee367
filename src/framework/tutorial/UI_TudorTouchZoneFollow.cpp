/*
 * Projects a moving control to the screen in every frame and moves the cut-out, the hint and the
 * touchable zone to it. Init supplies the targets; until they and a camera are there, Update does
 * nothing. KeepOpen then either refreshes the zone or counts down to its first opening.
 */
#include "framework/tutorial/UI_TudorTouchZoneFollow.h"

#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "framework/tutorial/UI_TutorLayer.h"

TouchZone TouchZone::Of(const UiRect& control, const Camera& camera) {
    std::array<Vec3, 4> fourCorners = control.WorldCorners();
    for (Vec3& corner : fourCorners) corner = camera.WorldToScreen(corner);
    const auto& [bottomLeft, topLeft, topRight, bottomRight] = fourCorners;

    TouchZone zone{bottomLeft.x, bottomRight.x, topLeft.y, bottomLeft.y, topRight.y - bottomLeft.y};
    // With left 100, right 300, bottom 50 and height 80, the centre is at (200, 90). The depth is
    // that of the bottom left corner.
    zone.centre = {zone.left + (zone.right - zone.left) / 2, zone.bottom + zone.height / 2, bottomLeft.z};
    return zone;
}

void TouchZone::OpenIn(const UI_TutorLayer& layer, float delay, std::function<void()> opened) const {
    layer.UI_RayIgnore_->SetNotIgnoreScreenZone(left, right, top, bottom, delay, std::move(opened));
}

void UI_TudorTouchZoneFollow::Init(Handle<UI_TutorLayer> layer, Handle<UiRect> control, Handle<Canvas> canvas,
                                   Handle<Node> showObject, float delay, std::function<void()> afterDelay) {
    mUI_TutorLayer_ = layer;
    mUI_TutorLayerRT_ = layer ? &UiRect::Of(layer->GetNode()) : nullptr;
    mDestControlRT_ = control;
    mWorldCanvas_ = canvas;
    mShowObject_ = showObject;
    mSetIgnoreZoneDelayTime_ = delay;
    // Without a delay the next Update opens the zone, and `afterDelay` is never called.
    mWillDelayCallAction_ = delay > 0.f;
    mAfterIgnoreZoneTimeAction_ = std::move(afterDelay);
}

void UI_TudorTouchZoneFollow::Update() {
    if (!mUI_TutorLayer_ || !mUI_TutorLayerRT_ || !mDestControlRT_ || !mWorldCanvas_) return;
    const Handle<Camera> camera = mWorldCanvas_->GetCamera();
    if (!camera) return;

    const TouchZone zone = TouchZone::Of(*mDestControlRT_, *camera);
    if (mUpdatePosCallBack_) mUpdatePosCallBack_(zone.left, zone.bottom, zone.right - zone.left, zone.height);
    UI_TutorLayer::PlaceOnScreen(*mUI_TutorLayerRT_, GetNode(), zone.centre);
    // Must follow PlaceOnScreen, so that the hint takes this frame's position and not the last
    // one's.
    if (mShowObject_) mShowObject_->SetPosition(GetNode().Position());
    KeepOpen(zone);
}

// Once open, the zone is set again in every frame, since the control may have moved. A delay of
// 0.5 s at 0.2 s a frame leaves 0.3, 0.1 and then -0.1, so the third frame opens it and passes the
// callback on, once.
void UI_TudorTouchZoneFollow::KeepOpen(const TouchZone& zone) {
    if (!mWillDelayCallAction_) {
        zone.OpenIn(*mUI_TutorLayer_);
        return;
    }
    mSetIgnoreZoneDelayTime_ -= Time::RealDelta();
    if (mSetIgnoreZoneDelayTime_ > 0.f) return;
    mWillDelayCallAction_ = false;
    zone.OpenIn(*mUI_TutorLayer_, 0.f, mAfterIgnoreZoneTimeAction_);
}

REGISTER_CLASS(UI_TudorTouchZoneFollow, Component);
