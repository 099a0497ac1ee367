#pragma once

#include "framework/Prelude.h"

class BaseEquipmentData;

/// The grey picture of a material that a recipe asks for, in the slot that it goes into: the forge's evolution and
/// the suit remake draw theirs alike. `which` is 1 or 2, the slot.
void DrawMaterialPlaceholder(Node& window, const BaseEquipmentData& piece, int which);
