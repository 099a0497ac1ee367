/*
 * Registers the component without listing any of its members.
 */
#include "framework/ui/input/UI_EventDrugExtend.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(UI_EventDrugExtend, Component);
