#pragma once

#include <functional>
#include <vector>

#include "ops/OperationTypes.h"

class HLBossPlaneItem;
class HLCannonItem;
class HLPlatformConfigData;
class HLPlatformItem;
struct HL_CannonData;

namespace PlaneTcp {

/// The operations that change the player's base: placing, levelling, dismantling, unlocking and forging what stands
/// on its decks, and its boosters. The server owns the layout; its replies carry the whole layout and, in their sets,
/// the records of what changed as they stand now, which the windows install.
class HomelandLayoutOps {
public:
    using Layout = std::shared_ptr<Repeated<HLPlatformConfigData>>;
    using Set = std::shared_ptr<RewardItems>;
    using Platforms = std::shared_ptr<Repeated<HLPlatformItem>>;
    using Bosses = std::shared_ptr<Repeated<HLBossPlaneItem>>;
    /// Forges three cannons into one; a group of another size is left out.
    using CannonGroup = std::vector<std::shared_ptr<HL_CannonData>>;

    static void HomelandSetPlatform(int pos, const HLPlatformItem& platform, bool isRemove,
                                    std::function<void(bool, Layout, Set increase)> callback);
    static void HomelandSetCannon(int pos, int equipIndex, const HLCannonItem& cannonItem, bool isRemove,
                                  std::function<void(bool, Layout, Set increase, Set reduce)> callback);
    static void HomelandSetBoss(const HLBossPlaneItem& bossItem, int pos, bool isRemove,
                                std::function<void(bool, Layout, Set change)> callback);
    static void HomelandUpgradePlatform(const HLPlatformItem& platform,
                                        std::function<void(bool, Set increase, Set reduce)> callback);
    /// These two install the layout after their callback.
    static void HomelandUpgradeCannon(const HLCannonItem& cannon, int addLevel, int platformId, int equipIndex,
                                      std::function<void(bool, Set increase)> callback);
    static void HomelandUpgradeBoss(const HLBossPlaneItem& boss, std::function<void(bool, Set reduce)> callback);
    static void HomelandDecomposeCannon(const HLCannonItem& cannon, int platformId, int equipIndex,
                                        std::function<void(bool, Set increase, Set reduce, Layout)> callback);
    static void UnlockHomelandPlatform(int platformId, std::function<void(bool, Platforms, Set change)> callback);
    static void UnlockHomelandBoss(int bossId, std::function<void(bool, Bosses, Set change)> callback);
    /// Claims what the campaign's progress has opened, by table rows.
    static void UnlockHomelandStage(const std::vector<int>& platformIdList, const std::vector<int>& bossIdList,
                                    std::function<void(bool, Platforms, Bosses)> callback);
    static void HomeLandCannonComposite(const std::vector<std::shared_ptr<CannonGroup>>& cannons,
                                        std::function<void(bool, Set increase, Set change)> callback);
    /// Starts one booster on a slot of the player's own base.
    static void SetHLPlatBooster(int itemIDs, int position, std::function<void(bool)> callback);
};

}  // namespace PlaneTcp
