#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;
class HLBattlePassConfig;
class RewardItems;
struct HL_CannonData;
struct HL_PlatformData;

/// How the homeland's reward windows show what a reward set holds: its first item, cannon and platform.
namespace homeland_look {

struct Shown {
    /// The first goods or piece of equipment, the first cannon and the first platform, each null when absent.
    std::shared_ptr<BaseItemData> item;
    std::shared_ptr<HL_CannonData> cannon;
    std::shared_ptr<HL_PlatformData> platform;
};
Shown FirstOf(const RewardItems& reward);

/// The cannon's icon from the cannons' atlas, and the background of its quality; nothing for a cannon without a row.
void ShowCannon(Handle<Image> icon, Handle<Image> back, const HL_CannonData& cannon);
/// The background of a cannon's quality, at most `highest`.
int CannonQuality(const HL_CannonData& cannon, int highest);
/// Replaces what `holder` holds by the platform's view (prototype 120), at its position and full size; nothing when
/// the prototype is missing.
Handle<Node> ShowPlatform(Handle<Node> holder, const std::shared_ptr<HL_PlatformData>& platform);

/// The season's time left in the label's format while the season runs, the label hidden outside it; nothing changes
/// without a season.
void ShowSeasonTimeLeft(Handle<Text> label, const std::string& format, const HLBattlePassConfig* season);

}  // namespace homeland_look
