#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseItemData;
class ItemData;

/// What the sign-in's days and chests share when they pay out.
namespace sign_in {

/// The reason that a day's goods carry into storage, and a chest's.
inline constexpr std::string_view kDayReason = "gem_DailyReward";
inline constexpr std::string_view kChestReason = "gem_DailyRewardTotal";

/// The item's rolled goods when it is random, else the item itself; empty without one.
SharedList<BaseItemData> LocalRewards(const std::shared_ptr<ItemData>& item);
/// The got-items pop-up, which grants them, and their analytics. Nothing for an empty list.
void Present(const SharedList<BaseItemData>& rewards, std::string_view reason);
/// The stamp that lands on a signed day: from three times its size to its own, fading in.
void PlayStamp(engine::Component& owner, const engine::Handle<engine::CanvasGroup>& stamp);

}  // namespace sign_in
