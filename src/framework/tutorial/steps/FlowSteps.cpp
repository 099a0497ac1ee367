/*
 * Begins the steps that show the dimming, end the tutorial or open a window. The fades belong to
 * the step's scope and act once complete, while the window step moves on within its own begin
 * call.
 */
#include "framework/tutorial/steps/FlowSteps.h"

#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"

void UI_TutorStart::OnBeginTutor(Handle<UI_TutorLayer> layer) {
    layer->GetNode().SetActive(true);
    if (!KeepStartAlpha_) layer->SetDimming(StartAlpha_);
    // With the default values the dimming goes from 0 to 0.8 in half a second.
    layer->FadeDimming(Scope(), EndAlpha_, FadeInTime_).OnComplete([pause = GoNextTutorTime_] {
        After(pause, GoNextTutor);
    });
}

void UI_TutorEnd::OnBeginTutor(Handle<UI_TutorLayer> layer) {
    layer->FadeDimming(Scope(), EndAlpha_, FadeInTime_).OnComplete([layer] {
        // Hidden before the tutorial ends, as the end callback may start another that shows the
        // layer again.
        layer->GetNode().SetActive(false);
        UI_TutorManager::GetInstance()->EndCurrentTutor();
    });
}

void UI_TutorCreateUIWindow::OnBeginTutor(Handle<UI_TutorLayer>) {
    if (!WindowName.empty() && !LayerName.empty()) {
        UI_Manager::GetInstance()->CreateAndAddWindowByName(WindowName, LayerName);
    }
    GoNextTutor();
}

REGISTER_CLASS(UI_TutorStart, UI_TutorAtomBaseData, FadeInTime_, KeepStartAlpha_, StartAlpha_, EndAlpha_,
               GoNextTutorTime_);
REGISTER_CLASS(UI_TutorEnd, UI_TutorAtomBaseData, FadeInTime_, EndAlpha_);
REGISTER_CLASS(UI_TutorDelayTime, UI_TutorAtomBaseData, DelayTime_);
REGISTER_CLASS(UI_TutorCreateUIWindow, UI_TutorAtomBaseData, WindowName, LayerName);
