/*
 * Shows the hint and arms up to two ways to move on, a timer and a tap listener on the mask. The
 * normal end dismisses the hint, while an abort leaves it to the manager, which clears the layer
 * afterwards. Both stop the timers and remove the click component.
 */
#include "framework/tutorial/steps/UI_TutorShowTips.h"

#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorClick.h"
#include "framework/tutorial/UI_TutorLayer.h"

void UI_TutorShowTips::OnBeginTutor(Handle<UI_TutorLayer> layer) {
    ShowObject_ = layer->ShowHint(TemplateShowObject_);
    if (AutoGoNextTutorTime > 0.f) RunningSequence_ = After(AutoGoNextTutorTime, GoNextTutor);
    if (!CanTouchGoNextTutor) return;
    if (TouchGoNextTutorDelayTime > 0.f) {
        mTouchDelaySequence_ = After(TouchGoNextTutorDelayTime, [this, layer] { ListenForTap(*layer); });
    } else {
        ListenForTap(*layer);
    }
}

void UI_TutorShowTips::OnEndTutor(Handle<UI_TutorLayer>) {
    UI_TutorLayer::DismissHint(ShowObject_, templateShowObjectAutoDestory_);
    StopTimers();
    UI_TutorClick::Remove(ControlObject_);
}

void UI_TutorShowTips::OnAbortTutor(Handle<UI_TutorLayer>) {
    StopTimers();
    UI_TutorClick::Remove(ControlObject_);
}

void UI_TutorShowTips::StopTimers() {
    // The member is emptied as its tween is killed, so a second call finds nothing left to stop.
    std::exchange(RunningSequence_, {}).Kill();
    std::exchange(mTouchDelaySequence_, {}).Kill();
}

void UI_TutorShowTips::ListenForTap(UI_TutorLayer& layer) {
    ControlObject_ = layer.MaskLayer_->GetNode().GetOrAddComponent<UI_TutorClick>();
    // Registered under the step's scope, because the mask outlives the step.
    ControlObject_->OnClick.Add(Scope().Get(), GoNextTutor);
}

REGISTER_CLASS(UI_TutorShowTips, UI_TutorAtomBaseData, AutoGoNextTutorTime, CanTouchGoNextTutor,
               TouchGoNextTutorDelayTime, TemplateShowObject_, templateShowObjectAutoDestory_);
