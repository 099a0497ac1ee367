#pragma once

#include <string>

#include "framework/collections/Shared.h"

class BaseItemData;

namespace task_rewards {

/// The got-items pop-up, which grants what it shows; where it cannot open the goods are granted at once. Nothing for
/// an empty list.
void ShowGotItems(SharedList<BaseItemData> rewards, bool needTitle, std::string diamondEventName = {});

}  // namespace task_rewards
