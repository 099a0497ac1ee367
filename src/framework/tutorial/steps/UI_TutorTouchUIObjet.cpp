/*
 * Finds the control, makes sure that it can be hit, lays the cut-out and the hint over it, opens
 * the touch zone and listens for the tap. For a window with a camera the zone is worked out
 * through that camera, otherwise from the control's position as it stands. ReleaseControl undoes
 * the changes to the control and closes the zone, for the normal end and for an abort alike. The
 * cut-out and the hint are dismissed only by the normal end, since after an abort the manager
 * clears the layer.
 */
#include "framework/tutorial/steps/UI_TutorTouchUIObjet.h"

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "engine/ui/controls/Button.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/tutorial/UI_TudorTouchZoneFollow.h"
#include "framework/tutorial/UI_TutorClick.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"

namespace {

/// In an overlay, world positions are screen pixels.
TouchZone ZoneInOverlay(Node& control) {
    // Takes the position as the centre: a control of 80 by 40 at (200, 100) gives 160, 240, 120
    // and 80, that is least x, greatest x, greatest y and least y.
    const Vec2 centre = control.Position();
    const Vec2 half = UiRect::Of(control).Size() / 2.f;
    return {centre.x - half.x, centre.x + half.x, centre.y + half.y, centre.y - half.y};
}

}  // namespace

std::string_view UI_TutorTouchUIObjet::CheckMember() const {
    return UI_TutorLayer::CheckTouchStep(WindowName_, ControlName_, LayerName_, static_cast<bool>(MaskImage_));
}

void UI_TutorTouchUIObjet::OnBeginTutor(Handle<UI_TutorLayer> layer) {
    const Handle<Node> window = UI_Manager::GetInstance()->GetWindow(WindowName_, LayerName_);
    const Handle<Node> control = window ? FindControl(window) : nullptr;
    if (!control) {
        Log::Warning("The tutorial ends, as it cannot find '{}' in the window '{}'",
                     mControlFindType_ == ControlFindType::eName ? ControlName_ : ControlPath_, WindowName_);
        // This calls OnAbortTutor on this very step, so ReleaseControl must also cope with a step
        // that has made no cut-out and no listener.
        UI_TutorManager::GetInstance()->ForceEndTutor();
        return;
    }
    MakeTouchable(*control);
    Highlight(*layer, *control, window->GetComponent<Canvas>());
    ListenForTap(*control);
}

void UI_TutorTouchUIObjet::OnEndTutor(Handle<UI_TutorLayer> layer) {
    // Comes first, since the follower is found through the cut-out, which RemoveCutOut may
    // destroy.
    ReleaseControl(*layer);
    UI_TutorLayer::DismissHint(ShowObject_, templateShowObjectAutoDestory_);
    UI_TutorLayer::RemoveCutOut(MaskObject_, MaskImageOutAction_);
}

Handle<Node> UI_TutorTouchUIObjet::FindControl(Handle<Node> window) const {
    if (mControlFindType_ == ControlFindType::eName) return TransformExtension::GetChildByName(window, ControlName_);
    // An empty path counts as no control, which ends the tutorial.
    return ControlPath_.empty() ? nullptr : window->Find(ControlPath_);
}

void UI_TutorTouchUIObjet::MakeTouchable(Node& control) {
    // Without a graphic the pointer has nothing to hit, so a transparent image is lent to the
    // control for the length of the step. It is remembered so that ReleaseControl takes away only
    // what was added here.
    if (control.GetComponent<Graphic>()) return;
    mPreAddMaskableGraphics_ = control.AddComponent<Image>();
    mPreAddMaskableGraphics_->SetColor(kClear);
}

void UI_TutorTouchUIObjet::Highlight(UI_TutorLayer& layer, Node& control, Handle<Canvas> canvas) {
    const Handle<Camera> camera = canvas ? canvas->GetCamera() : nullptr;
    const bool follows = camera && mEnableMaskObjectAlwaysFollowControl_;
    const TouchZone zone = camera ? TouchZone::Of(UiRect::Of(control), *camera) : ZoneInOverlay(control);

    CreateCutOut(layer, control);
    // The cut-out was made at the control's world position, which is not a pixel position under a
    // camera, so it moves to the projected centre. The hint copies the cut-out's position and
    // therefore has to come after this.
    if (camera) layer.PlaceOnScreen(*MaskObject_, zone.centre);
    ShowObject_ = layer.ShowHint(templateShowObject_, MaskObject_);
    if (follows) {
        MaskObject_->AddComponent<UI_TudorTouchZoneFollow>()->Init(layer, UiRect::Of(control), canvas, ShowObject_,
                                                                   mDelayTouchVaildTime_);
    } else {
        // A zone that does not follow is opened once, from where the control is now.
        zone.OpenIn(layer, mDelayTouchVaildTime_);
    }
    if (MaskImageEnterAction_) MaskImageEnterAction_->Run(MaskObject_);
}

void UI_TutorTouchUIObjet::CreateCutOut(UI_TutorLayer& layer, Node& control) {
    MaskObject_ = layer.CreateCutOut(control, MaskImage_, MaskImageType_);
}

void UI_TutorTouchUIObjet::ListenForTap(Node& control) {
    mBtnCom_ = control.GetComponent<Button>();
    if (mBtnCom_) {
        // A button reports the tap through its own event, and nothing is added to it. Other
        // controls get a UI_TutorClick, which ReleaseControl removes.
        mBtnCom_->OnClick.Add(Scope().Get(), DoGoNextTutor);
    } else {
        ControlObject_ = control.GetOrAddComponent<UI_TutorClick>();
        ControlObject_->OnClick.Add(Scope().Get(), DoGoNextTutor);
    }
}

void UI_TutorTouchUIObjet::ReleaseControl(UI_TutorLayer& layer) {
    // Neither a pending delay nor a cut-out that is still leaving may open the zone again.
    layer.UI_RayIgnore_->StopAllRoutines();
    if (const auto follow = MaskObject_ ? MaskObject_->GetComponent<UI_TudorTouchZoneFollow>() : nullptr) {
        follow->SetEnabled(false);
    }
    layer.UI_RayIgnore_->SetEnable(false);

    // Removed at once, because the next step may begin in the same call and look for a graphic on
    // the same control.
    if (mPreAddMaskableGraphics_) mPreAddMaskableGraphics_->DestroyComponentNow();
    UI_TutorClick::Remove(ControlObject_);
}

REGISTER_ENUM(UI_TutorTouchUIObjet::ControlFindType, eName, ePath);
REGISTER_CLASS(UI_TutorTouchUIObjet, UI_TutorAtomBaseData, WindowName_, LayerName_, mControlFindType_, ControlName_,
               ControlPath_, MaskImage_, MaskImageType_, mDelayTouchVaildTime_, MaskImageEnterAction_,
               MaskImageOutAction_, templateShowObject_, templateShowObjectAutoDestory_,
               mEnableMaskObjectAlwaysFollowControl_);
