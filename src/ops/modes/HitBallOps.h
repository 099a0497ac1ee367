#pragma once

#include <functional>
#include <vector>

#include "ops/OperationTypes.h"

class HitBallBattlePassData;

namespace PlaneTcp {

/// The operations of two timed modes: the hit-ball pass, whose state the callers apply, and the proving ground's
/// plane upgrades and best scores, which are applied here.
class HitBallOps {
public:
    using Pass = std::shared_ptr<HitBallBattlePassData>;

    /// isStartGame is false when the player changes planes within a run.
    static void StartHitBallGame(std::function<void(bool, Pass)> callback, int playPlaneID, bool isStartGame);
    static void EndHitBallGame(std::function<void(bool, Pass)> callback, int mainScore);
    static void PayHitBallVip(std::function<void(bool, Pass)> callback);
    /// Claims the levels of both tracks; the caller grants the items.
    static void GetHitBallShop(std::function<void(bool, Pass, const ItemList&)> callback,
                               const std::vector<int>& normalReward, const std::vector<int>& specialReward);

    /// Type 0 hit points, 1 attack, 2 score gain.
    static void UpgradePlaneAttribute(int type, std::function<void(bool)> callback);
    static void SetTrialFieldTallScore(int curLv, int curScore, bool isPass, int coinCount,
                                       std::function<void(bool)> callback);
};

}  // namespace PlaneTcp
