/*
 * Carries out tutorial steps, the main one leading a tap to a single control. Its routine waits
 * for the window, finds the control, cuts it out of the mask, listens for the tap and then watches
 * that the window stays open. What it changes on the way, such as switched-off lists, an added
 * image or the cut-out, is kept in handles that OnEndTutor uses to undo it. The other two steps
 * act at once and go on. Tap and drag limits are static in HVPageView, so they outlast the step
 * that sets them.
 */
#include "ui/menu/tutorial/GameTutorSteps.h"

#include "engine/assets/Assets.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/tutorial/UI_TudorTouchZoneFollow.h"
#include "framework/tutorial/UI_TutorClick.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/tutorial/UI_TutorShowObject.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Manager.h"
#include "net/PlaneTcpMgr.h"
#include "net/tcp/NetMessageMgr.h"

namespace {

constexpr int kSettleFrames = 2;
/// Windows take this long to come into place.
constexpr float kSettleSeconds = 0.5f;

/// Tabs count only within the control, so that the tutorial leads the tap there.
void LimitTabsTo(float left, float bottom, float width, float height) {
    // This also turns tapping back on when an earlier UI_TutorHVPageViewControl had turned it off.
    // The limit stays until another step replaces it or clears it with an empty rectangle.
    HVPageView::sEnableTapAction_ = true;
    HVPageView::sTapControlRect_ = Rect{left, bottom, width, height};
}

// Each step gets its own sequence, so running one does not touch that of its copy. The cast is
// unchecked and relies on Clone returning an ActionSequence.
std::shared_ptr<ActionSequence> CopyOf(const std::shared_ptr<ActionSequence>& sequence) {
    return sequence ? std::static_pointer_cast<ActionSequence>(sequence->Clone()) : nullptr;
}

}  // namespace

std::string_view UI_TutorTouchUIObjetExtend::CheckMember() const {
    return UI_TutorLayer::CheckTouchStep(WindowName_, ControlName_, LayerName_, static_cast<bool>(MaskImage_));
}

// Handles and lists from a running step, such as MaskObject_ and mHeldLists_, start empty in the
// copy, so it cannot undo what the original put up. A new setting reaches copies, and Clone, only
// if it is added here.
UI_TutorTouchUIObjetExtend::UI_TutorTouchUIObjetExtend(const UI_TutorTouchUIObjetExtend& other)
    : UI_TutorStep(other),
      WindowName_(other.WindowName_),
      ControlName_(other.ControlName_),
      LayerName_(other.LayerName_),
      MaskImage_(other.MaskImage_),
      MaskImageEnterAction_(CopyOf(other.MaskImageEnterAction_)),
      MaskImageOutAction_(CopyOf(other.MaskImageOutAction_)),
      prefabShowObject_(other.prefabShowObject_),
      prefabShowObjectAutoDestory_(other.prefabShowObjectAutoDestory_) {}

std::shared_ptr<UI_TutorAtomBaseData> UI_TutorTouchUIObjetExtend::Clone() const {
    return std::make_shared<UI_TutorTouchUIObjetExtend>(*this);
}

// Returns before the window has been looked for, since the routine first waits for things to
// settle.
void UI_TutorTouchUIObjetExtend::OnBeginTutor(Handle<UI_TutorLayer> layer) {
    Scope()->StartRoutine(Begin(layer), "UI_TutorTouchUIObjetExtend");
}

Routine UI_TutorTouchUIObjetExtend::Begin(Handle<UI_TutorLayer> layer) {
    co_await Frames(kSettleFrames);
    co_await Seconds(kSettleSeconds);
    // Reset before anything listens, as a tap left over from an earlier run would end the wait
    // below at once.
    touchInvaildCount = 0;
    mTapped_ = false;
    // If the window is open already, the loop is passed over.
    Handle<Node> window = OpenWindow();
    // A window that a server's answer opens, as the talent roulette, comes with that answer: the step waits for it
    // while an answer is on its way, as long as the link itself waits for one, and a few frames more.
    for (float waited = 0.f; !window && waited < QN::Core::NetMessageMgr::TimeOutInSeconds;
         waited += Time::RealDelta()) {
        // Asked without bringing up a link where none was made.
        if (!PlaneTcpMgr::IsInstantiated() || !PlaneTcpMgr::GetInstance()->IsAwaitingReply()) {
            // No answer is due any more, so this is the last look, whatever it finds; the frames
            // give an answer just received time to open the window.
            co_await Frames(kSettleFrames);
            window = OpenWindow();
            break;
        }
        // While an answer is due, the window is looked for every frame. The wait is counted in
        // real time, so a slowed or stopped game does not lengthen it.
        co_await NextFrame();
        window = OpenWindow();
    }
    if (!window) {
        Log::Warning("The tutorial ends, as the window '{}' is not open", WindowName_);
        UI_TutorManager::GetInstance()->ForceEndTutor();
        co_return;
    }
    const Handle<Node> control = FindControl(*window);
    if (!control) {
        Log::Warning("The tutorial skips a step, as '{}' has no '{}'", WindowName_,
                     mControlFindType_ == ControlFindType::eName   ? ControlName_
                     : mControlFindType_ == ControlFindType::ePath ? ControlPath_
                                                                   : ControlAssignName_);
        GoNextTutor();
        co_return;
    }
    // The clear image gives touches something to land on without being seen. Its handle is kept so
    // that OnEndTutor removes only an image that this step added.
    if (!control->GetComponent<Graphic>()) {
        mPreAddMaskableGraphics_ = control->AddComponent<Image>();
        mPreAddMaskableGraphics_->SetColor(kClear);
    }
    Highlight(*layer, *control, window->GetComponent<Canvas>());
    if (!mEnableMaskObjectAlwaysFollowControl_) HoldListsStill(*control);
    ListenForTap(*control);

    // A window can close by itself while the step waits, as the talent roulette does on a refusal: the mask would then
    // hold every touch, with its cut-out over a control that is gone and the back key off.
    co_await Until([this, window, control] {
        // A window closed and opened again under the same name is a different node, so it counts
        // as closed too.
        const auto windows = UI_Manager::GetInstance();
        return mTapped_ || !control || !windows || windows->GetWindow(WindowName_, LayerName_) != window;
    });
    // The tap has already arranged for the next step, which ending the tutorial here would cut
    // off.
    if (mTapped_) co_return;
    Log::Warning("The tutorial ends, as the window '{}' closed under it", WindowName_);
    UI_TutorManager::GetInstance()->ForceEndTutor();
}

Handle<Node> UI_TutorTouchUIObjetExtend::OpenWindow() const {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->GetWindow(WindowName_, LayerName_) : nullptr;
}

// Returns null when nothing matches. A path is followed without turning back: for "Panel/Btn_Ok"
// the first child named "Panel" is taken, and if it has no "Btn_Ok" the search fails, even if a
// second "Panel" has one.
Handle<Node> UI_TutorTouchUIObjetExtend::FindControl(Node& window) const {
    switch (mControlFindType_) {
        case ControlFindType::eName:
            return TransformExtension::GetChildByName(Handle(&window), ControlName_);
        case ControlFindType::ePath: {
            Handle<Node> at(&window);
            for (const std::string& part : Split(ControlPath_, '/')) {
                Handle<Node> next;
                for (const Handle<Node>& child : at->Children()) {
                    if (child->Name() == part) {
                        next = child;
                        break;
                    }
                }
                if (!next) return nullptr;
                at = next;
            }
            // Without this test, a path that yields no parts would return the window itself as the
            // control.
            return ControlPath_.empty() ? nullptr : at;
        }
        case ControlFindType::eAssignByCode:
            // The window plays no part here: the target is whatever was offered under the name.
            return UI_TutorManager::GetInstance()->GetAssignTransform(ControlAssignName_);
    }
    return nullptr;
}

void UI_TutorTouchUIObjetExtend::Highlight(UI_TutorLayer& layer, Node& control, Handle<Canvas> canvas) {
    MaskObject_ = layer.CreateCutOut(control, MaskImage_, MaskImageType_);

    const Handle<Camera> camera = canvas ? canvas->GetCamera() : nullptr;
    if (camera) {
        const TouchZone zone = TouchZone::Of(UiRect::Of(control), *camera);
        layer.PlaceOnScreen(*MaskObject_, zone.centre);
        // A cut-out that follows leaves the opening of the touch zone to UI_TudorTouchZoneFollow
        // below, which is given the same delay.
        if (!mEnableMaskObjectAlwaysFollowControl_) {
            zone.OpenIn(layer, mDelayTouchVaildTime_,
                        [zone] { LimitTabsTo(zone.left, zone.bottom, zone.right - zone.left, zone.height); });
        }
    } else {
        // With no camera the position is used as it stands, as the middle of the control. A centre
        // of (400, 300) and a size of 200 by 80 give left 300, right 500, top 340 and bottom 260.
        const Vec2 centre = control.Position();
        const Vec2 half = UiRect::Of(control).Size() / 2.f;
        TouchZone{centre.x - half.x, centre.x + half.x, centre.y + half.y, centre.y - half.y}.OpenIn(
            layer, mDelayTouchVaildTime_);
    }
    // The hint has to exist before the follower is set up, as Init is handed ShowObject_ to move
    // along; it stays empty when there is no prefab.
    if (prefabShowObject_) {
        ShowObject_ = layer.ShowHint(prefabShowObject_, MaskObject_);
        ShowObject_->SetAsLastSibling();
    }
    if (camera && mEnableMaskObjectAlwaysFollowControl_) {
        const Handle<UI_TudorTouchZoneFollow> follow = MaskObject_->AddComponent<UI_TudorTouchZoneFollow>();
        follow->Init(Handle(&layer), Handle(&UiRect::Of(control)), canvas, ShowObject_, mDelayTouchVaildTime_);
        follow->SetUpdatePosCallBack(LimitTabsTo);
    }
    if (MaskImageEnterAction_) MaskImageEnterAction_->Run(MaskObject_);
}

// A Button's own click leads on directly. Any other control gets a UI_TutorClick, whose tap leads
// on a frame later.
void UI_TutorTouchUIObjetExtend::ListenForTap(Node& control) {
    mBtnCom_ = control.GetComponent<Button>();
    if (mBtnCom_) {
        mBtnCom_->OnClick.Add(Scope().Get(), [] { GoNextTutor(); });
        return;
    }
    ControlObject_ = control.GetOrAddComponent<UI_TutorClick>();
    ControlObject_->OnClick.Add(Scope().Get(), [this] {
        // Set at once and not with the delayed step: the control's own handler may close the
        // window meanwhile, and Begin would take that for a failure and end the tutorial.
        mTapped_ = true;
        // A frame later, so that the tap reaches the control's own handlers first.
        UI_TutorManager::GetInstance()->StepScope()->StartRoutine(
            []() -> Routine {
                // The lambda captures nothing, because a coroutine reads captures from the closure
                // object, which need not live as long as the routine.
                co_await NextFrame();
                GoNextTutor();
            },
            "TapNextFrame");
    });
}

void UI_TutorTouchUIObjetExtend::HoldListsStill(const Node& control) {
    // The cut-out is cut once, where the control was: a list switched off takes no drag, and every list around the
    // control is, so that a drag begun in the cut-out moves none of them.
    for (Handle<Node> at = control.Parent(); at; at = at->Parent()) {
        const Handle<ScrollView> list = at->GetComponent<ScrollView>();
        // A list that was already off is not recorded, so LetListsMove does not switch on
        // something that this step never switched off.
        if (!list || !list->IsEnabled()) continue;
        list->SetEnabled(false);
        mHeldLists_.push_back(list);
    }
}

void UI_TutorTouchUIObjetExtend::LetListsMove() {
    // A list may have been destroyed while the step waited, hence the test. Clearing afterwards
    // makes a second call do nothing, so both OnEndTutor and OnAbortTutor can call this.
    for (const Handle<ScrollView>& list : mHeldLists_)
        if (list) list->SetEnabled(true);
    mHeldLists_.clear();
}

void UI_TutorTouchUIObjetExtend::OnEndTutor(Handle<UI_TutorLayer> layer) {
    LetListsMove();
    mBtnCom_ = nullptr;
    // Routines are stopped before the disabling, so that none still running there can act after
    // it.
    layer->UI_RayIgnore_->StopAllRoutines();
    layer->UI_RayIgnore_->SetEnable(false);
    if (mPreAddMaskableGraphics_) mPreAddMaskableGraphics_->DestroyComponentNow();
    UI_TutorLayer::DismissHint(ShowObject_, prefabShowObjectAutoDestory_);
    UI_TutorClick::Remove(ControlObject_);
    UI_TutorLayer::RemoveCutOut(MaskObject_, MaskImageOutAction_);
}

void UI_TutorInvokeCallback::OnBeginTutor(Handle<UI_TutorLayer>) {
    // A name that nobody has offered is passed over quietly, and the tutorial goes on either way.
    if (const auto callback = UI_TutorManager::GetInstance()->GetAssignCallback(mAssignCallbackName_)) callback();
    GoNextTutor();
}

void UI_TutorHVPageViewControl::OnBeginTutor(Handle<UI_TutorLayer>) {
    HVPageView::sEnableTapAction_ = mTapEnable_;
    HVPageView::sEnableDragAction = mDragEnable_;
    HVPageView::sTapControlRect_ = Rect{};
    GoNextTutor();
}

REGISTER_ENUM(UI_TutorTouchUIObjetExtend::ControlFindType, eName, ePath, eAssignByCode);
// Only the settings are listed; the handles of a running step are left out, as Begin fills them
// anew.
REGISTER_CLASS(UI_TutorTouchUIObjetExtend, UI_TutorAtomBaseData, touchInvaildCount, WindowName_, mControlFindType_,
               ControlName_, ControlPath_, ControlAssignName_, LayerName_, MaskImage_, MaskImageType_,
               mDelayTouchVaildTime_, MaskImageEnterAction_, MaskImageOutAction_, prefabShowObject_,
               prefabShowObjectAutoDestory_, mEnableMaskObjectAlwaysFollowControl_);
REGISTER_CLASS(UI_TutorInvokeCallback, UI_TutorAtomBaseData, mAssignCallbackName_);
REGISTER_CLASS(UI_TutorHVPageViewControl, UI_TutorAtomBaseData, mDragEnable_, mTapEnable_);
