#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;
class ItemEquip;
class ItemNormal;
class PaymentItems;
class StageAward;

/// The parts of an award row that the task cells share: its reward cells and its claimed, claimable and locked looks.
class AwardCellBase : public RecycleScrollerCell {
public:
    /// Redraws at once if the cell has started, else when it starts.
    void SetData(std::shared_ptr<StageAward> award);
    /// An award is reached when the player has come to its stage and wave.
    bool IsReached() const;
    /// The claimed look, without a full redraw.
    void ChangeUIAfterGetRewards();
    /// Counts an award's goods once its pop-up shows them.
    static void ReportGrantedAward(const std::vector<std::shared_ptr<BaseItemData>>& goods);
    /// For a claim that the server granted after its row had gone or moved on to another award: the award is
    /// claimed, and what the server sent is still the player's.
    static void KeepServerClaim(StageAward& award, const std::shared_ptr<PaymentItems>& goods);
    static constexpr std::string_view kGemEvent = "gem_Task";

    View<Text> Text_RewardTips{this, "Text_RewardTips"};
    View<Node> RewardList{this, "RewardList"};
    View<Node> Text_Claimed{this, "Text_Claimed"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Node> Btn_Unclaimed{this, "Btn_Unclaimed"};
    View<Node> Bg_Achievement_Claim{this, "Bg_Achievement_Claim"};
    View<Node> Bg_Achievement_Claimed{this, "Bg_Achievement_Claimed"};

protected:
    void OnStart() override;
    void OnDestroy() override { ClearRewards(); }
    void InitUI();
    virtual void RefreshTaskUI();
    void RefreshTaskRewards();
    void ClearRewards();
    /// Shows the rewards in the pop-up that grants them, and counts the gems.
    void GrantInPopUp();
    virtual void Claim() = 0;

    std::shared_ptr<StageAward> mData;
    std::vector<std::shared_ptr<BaseItemData>> mAwardList;
    std::vector<Handle<ItemNormal>> mAwardItemList;
    std::vector<Handle<ItemEquip>> mAwardEquipList;
    std::string Text_RewardTips_str;
    int mAchievedStage = 0;
    int mAchievedWave = 0;
    bool isStart = false;
};

/// An award of the main task, claimed through the server while there is one, and on the device without.
class AchievementTaskCell final : public AwardCellBase {
public:
    View<Text> Text_LevelNum{this, "Text_LevelNum"};
    View<Node> Bg_Complete{this, "Bg_Complete"};

private:
    void RefreshTaskUI() override;
    void Claim() override;
    void OnClaimed(bool success, const std::shared_ptr<PaymentItems>& goods);
};

/// An award of the honour road, claimed through the server.
class AchievementTaskCellNew final : public AwardCellBase {
private:
    void Claim() override;
    /// The server's goods, when it sends them, are what the pop-up shows and grants.
    void OnClaimed(bool success, const std::shared_ptr<PaymentItems>& goods);
};

/// A row that announces a feature opened at that point of the campaign.
class AchievementLockCell : public RecycleScrollerCell {
public:
    void SetData(std::shared_ptr<StageAward> award);

    View<Text> LockTitle{this, "LockTitle"};

private:
    friend Reflect<AchievementLockCell>;

    void OnStart() override;
    void InitUI();

    /// One object for each feature.
    std::vector<Handle<Node>> LockItemList;
    std::shared_ptr<StageAward> mData;
    std::string LockTitle_str;
    bool isStart = false;
};

class AchievementLockCellNew final : public AchievementLockCell {};

/// The row that names the difficulty of the awards below it.
class AchievementDifctCell final : public RecycleScrollerCell {
public:
    static constexpr int kSimple = -10;
    static constexpr int kHard = -11;
    static constexpr int kHell = -12;

    void SetData(std::shared_ptr<StageAward> award);

    View<Node> Obj_Simple{this, "Obj_Simple"};
    View<Node> Obj_Hard{this, "Obj_Hard"};
    View<Node> Obj_Hell{this, "Obj_Hell"};

private:
    void OnStart() override;
    void InitUI();

    std::shared_ptr<StageAward> mData;
    bool isStart = false;
};
