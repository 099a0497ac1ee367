/*
 * Finds the label on its own node unless one was set.
 */
#include "battle/objects/SceneTextControl.h"

#include "engine/core/data/Register.h"

void SceneTextControl::OnCreate() {
    if (!mTextCom_) mTextCom_ = GetComponent<Text>();
}

REGISTER_CLASS(SceneTextControl, Component, mTextCom_);
