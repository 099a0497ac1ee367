/*
 * Turns the start of a drag into one refresh message for the windows.
 */
#include "ui/widgets/input/TaskScrollRectDrag.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"

void TaskScrollRectDrag::OnBeginDrag(const PointerEvent&) {
    UI_Manager::Refresh("ExpRewards_Info_Hide");
}

REGISTER_CLASS(TaskScrollRectDrag, Component);
