/*
 * Declares the cell that shows a rank with its rewards, and the list controller that pairs rank
 * records with such cells.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/lists/ListScrollController.h"

class BaseItemData;
class ItemShow;
class PvpRankScoreData;

/// A rank of the duels with its rewards, claimable once the player's score reaches it.
class PvpRankRewardCell final : public RecycleScrollerCell {
public:
    void SetData(std::shared_ptr<PvpRankScoreData> rank);
    void ChangeUIAfterGetRewards();

    View<Text> Text_Score{this, "Text_Score"};
    View<Text> Text_RewardTips{this, "Text_RewardTips"};
    View<Node> RewardList{this, "RewardList"};
    View<Node> Text_Claimed{this, "Text_Claimed"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Node> Btn_Unclaimed{this, "Btn_Unclaimed"};
    View<Node> Bg_Achievement_Claim{this, "Bg_Achievement_Claim"};
    View<Node> Bg_Achievement_Claimed{this, "Bg_Achievement_Claimed"};

private:
    void OnStart() override;
    void OnDestroy() override { ClearRewards(); }
    void InitUI();
    void RefreshTaskUI();
    void RefreshTaskRewards();
    void ClearRewards();
    void Claim();

    std::shared_ptr<PvpRankScoreData> mData;
    // Records built from the rank's rewards; a local claim hands them to the pop-up.
    std::vector<std::shared_ptr<BaseItemData>> mAwardList;
    // Icons to be returned to their pool by ClearRewards. There may be fewer of them than records,
    // so the two lists must not be matched by index.
    std::vector<Handle<ItemShow>> mAwardCells;
    // Score as of the last InitUI; later changes in PvpStanding are not seen until the next one.
    int mCurScore = 0;
    bool isStart = false;
};

class PvpRankRewardScrollController final : public ListScrollController<PvpRankScoreData, PvpRankRewardCell> {};
