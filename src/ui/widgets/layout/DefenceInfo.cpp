/*
 * Registers DefenceInfo, whose two marks are switched as opposites in its header.
 */
#include "ui/widgets/layout/DefenceInfo.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(DefenceInfo, Component);
