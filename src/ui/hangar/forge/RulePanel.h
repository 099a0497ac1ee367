#pragma once

#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "framework/Prelude.h"

/// Opens a hidden rules panel or closes a shown one: the backdrop fades, the box pops in or out. Its close button and
/// its backdrop take no taps until the animation has ended.
Routine ToggleRulePanel(Component& owner, Handle<Button> backdrop, Handle<Button> close, Handle<Node> box);
