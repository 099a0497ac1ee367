#pragma once

#include <memory>

class BaseEquipmentData;

/// Shows a piece's details over the open windows, with no actions and no slot, as the shop and the forge's recipes do.
void ShowEquipDetails(const std::shared_ptr<BaseEquipmentData>& piece);
