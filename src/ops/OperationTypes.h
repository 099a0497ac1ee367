#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "framework/collections/Shared.h"
#include "net/convert/Repeated.h"

class BaseEquipmentData;
class BaseItemData;
class RewardItems;

// What the operations hand to their callers. A record that a callback receives is the caller's own copy: the reply
// that it came in is gone when the handler returns.

namespace PlaneTcp {

using ItemList = SharedList<BaseItemData>;
using EquipmentList = SharedList<BaseEquipmentData>;
/// Empty means that the server said no, which a list without a success flag cannot say otherwise.
using MaybeItems = std::optional<ItemList>;

}  // namespace PlaneTcp
