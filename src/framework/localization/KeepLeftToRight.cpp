/*
 * Registers a marker component that has no fields of its own.
 */
#include "framework/localization/KeepLeftToRight.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(KeepLeftToRight, Component);
