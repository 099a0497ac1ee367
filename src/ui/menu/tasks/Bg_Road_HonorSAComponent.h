#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class AchievementScrollControllerNew;
class BaseItemData;
class PaymentItems;

class StageAward;

/// The honour road of the task window: the campaign's stage awards, the furthest on top, each feature that the
/// campaign opens announced above the award of its place, and a claim of every award earned at once.
class Bg_Road_HonorSAComponent final : public Component {
public:
    /// Earned at the stage and wave that the list was built with.
    bool IsEarned(const StageAward& award) const;
    /// Earned by a player who has reached that stage and wave.
    static bool Earned(const StageAward& award, int stage, int wave);
    const std::vector<std::shared_ptr<StageAward>>& List() const { return *mAchievementDataList; }
    int AutoScrollIndex() const { return mAutoScrollIndex; }
    void RefreshClaimAll();
    void ClaimAll();
    /// The goods of the awards, those of the same table and row together, in the order that they first appear.
    static SharedList<BaseItemData> MergedGoods(const std::vector<std::shared_ptr<StageAward>>& awards);

    View<AchievementScrollControllerNew> Panel_Achievement{this, "Panel_Achievement"};
    View<RecycleScroller> Achievement_RewardList{this, "Achievement_RewardList"};
    View<Button> Btn_ClaimAll_Road_Honor{this, "Btn_ClaimAll_Road_Honor"};
    View<Node> Btn_UnableClaim_Road_Honor{this, "Btn_UnableClaim_Road_Honor"};

private:
    void OnStart() override;
    void OnEnable() override;
    void LoadLockPoints();
    void BuildList();
    /// What the server's answer to a claim of all books, which the player gets also when the road has gone
    /// meanwhile; `stage` and `wave` are those that the claim was asked for at.
    static void Claimed(const Handle<Bg_Road_HonorSAComponent>& self, int stage, int wave, bool success,
                        const std::string& bits, const std::shared_ptr<PaymentItems>& goods);

    int mAchievedStage = 0;
    int mAchievedWave = 0;
    int mAutoScrollIndex = -1;
    std::shared_ptr<std::vector<std::shared_ptr<StageAward>>> mAchievementDataList =
        std::make_shared<std::vector<std::shared_ptr<StageAward>>>();
    std::vector<std::pair<int, int>> mLockItemDataList;
};
