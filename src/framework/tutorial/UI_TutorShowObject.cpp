/*
 * Plays the enter and out actions of a hint's part, killing the enter tween first so that the two
 * do not compete.
 */
#include "framework/tutorial/UI_TutorShowObject.h"

#include "engine/core/data/Register.h"

void UI_TutorShowObject::RunEnterAction() {
    if (EnterAction_) EnterTween_ = EnterAction_->Run(GetNode());
}

void UI_TutorShowObject::RunOutAction() {
    EnterTween_.Kill();
    if (OutAction_) OutAction_->Run(GetNode());
}

REGISTER_CLASS(UI_TutorShowObject, Component, EnterAction_, OutAction_);
