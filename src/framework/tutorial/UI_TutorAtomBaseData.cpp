/*
 * Links tutorial steps to the UI_TutorManager, which provides the scope of the running step and
 * moves on to the next.
 */
#include "framework/tutorial/UI_TutorAtomBaseData.h"

#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorManager.h"

std::shared_ptr<UI_TutorAtomBaseData> UI_TutorAtomBaseData::Clone() const {
    return CloneRecord(*this);
}

Handle<Component> UI_TutorAtomBaseData::Scope() {
    return UI_TutorManager::GetInstance()->StepScope();
}

Tween UI_TutorAtomBaseData::After(float seconds, Tween::Callback callback) {
    // The tween animates nothing: its interval alone serves as the timer, and the step's scope
    // owns it.
    return Tween(Scope()).AppendInterval(seconds).RealTime().OnComplete(std::move(callback));
}

void UI_TutorAtomBaseData::GoNextTutor() {
    UI_TutorManager::GetInstance()->GoNextTutor();
}

REGISTER_RECORD(UI_TutorAtomBaseData);
