#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "data/items/ItemType.h"

class BaseEquipmentData;

/// What the player's model reports. None of it changes the game.
namespace analytics {

/// Whether events are reported: a caller whose texts cost something to make asks first.
bool Tracking();
void TrackEvent(std::string_view name, std::string_view parameters = {});
/// On our own channel.
void TrackOwnEvent(std::string_view name, std::string_view parameters = {});
void SetUserProperty(std::string_view name, int value);
void SetUserProperty(std::string_view name, std::string_view value);

void GoodsSpent(ItemType type, std::string_view action, int change);
void EquipmentAdded(std::string_view action, const std::shared_ptr<BaseEquipmentData>& piece);
void EquipmentRemoved(std::string_view action, std::span<const std::shared_ptr<BaseEquipmentData>> pieces);

}  // namespace analytics
