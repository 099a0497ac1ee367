/*
 * Registers the window class with UI_WindowBase as its base.
 */
#include "ui/tips/UI_Tips_SyncData.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(UI_Tips_SyncData, UI_WindowBase);
