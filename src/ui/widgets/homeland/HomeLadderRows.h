#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;
class HomelandRankData;
class ItemEquip;
class ItemNormal;

/// What the three reward rows of the homeland's ladder share: the tier's rewards as pooled views, its claim state
/// from the server's two lists, and the claim.
class HomeLadderRewardRow : public Component {
public:
    enum class ClaimState { eNotEarned, eClaimable, eClaimed };

    /// Draws at once only once the row has been created; before that, when it is.
    void SetData(const std::shared_ptr<HomelandRankData>& row, int index);
    virtual void InitUI() = 0;
    virtual void RefreshUI() = 0;
    void RefreshRewards();
    void ClearRewards();
    void ChangeGetRewards();
    ClaimState State() const;

    View<Node> RewardList{this, "RewardList"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Button> Btn_Unclaimed{this, "Btn_Unclaimed"};
    View<Text> Text_Claimed{this, "Text_Claimed"};

    std::shared_ptr<HomelandRankData> mData;
    int mIndex = 0;

protected:
    void OnStart() override;
    void OnDestroy() override { ClearRewards(); }
    /// Shows only the button or text of the state.
    void ShowClaimState(ClaimState state);
    void Claim();

    std::vector<std::shared_ptr<BaseItemData>> mAwardList;
    std::vector<Handle<ItemNormal>> mAwardItemList;
    std::vector<Handle<ItemEquip>> mAwardEquipList;
    bool isStart = false;
};

/// A plain tier: its backgrounds of the three states, its name, icon and points.
class ItemRow_HomeLadder final : public HomeLadderRewardRow {
public:
    void InitUI() override;
    void RefreshUI() override;

    View<Image> Bg1{this, "Bg1"};
    View<Image> Bg2{this, "Bg2"};
    View<Image> Bg3{this, "Bg3"};
    View<Node> Bg_Rank_ToBeAchieved{this, "Bg_Rank_ToBeAchieved"};
    View<Node> Bg_Rank_Achieved{this, "Bg_Rank_Achieved"};
    View<Image> RankIcon{this, "RankIcon"};
    View<Image> RankIconYellow{this, "RankIconYellow"};
    View<Text> RankText{this, "RankText"};
    View<Text> RankTextYellow{this, "RankTextYellow"};
    View<Text> RankNumber{this, "RankNumber"};
};

/// The league line's tier, and the highest one, which shows at least 8000 points.
class ItemRow_Home_league : public HomeLadderRewardRow {
public:
    void InitUI() override;
    void RefreshUI() override { ShowClaimState(State()); }

    View<Image> Icon_General{this, "Icon_General"};
    View<Text> Text_General{this, "Text_General"};
    View<Text> Text_Rank_Num{this, "Text_Rank_Num"};

protected:
    virtual std::string PointsText() const;
};

class ItemRow_Home_League_Supper final : public ItemRow_Home_league {
public:
    static constexpr int kLeastPoints = 8000;

private:
    std::string PointsText() const override;
};

/// The strip under the league line: its points and the time left in the season.
class ItemRow_Home_Strip final : public Component {
public:
    void SetData(const std::shared_ptr<HomelandRankData>& row, int index);
    void RefreshTime();
    static std::string FormatTimeDHM(int64_t seconds);
    int GetCellIndex() const { return mIndex; }

    View<Text> Text_Current_Trumphy{this, "Text_Current_Trumphy"};
    View<Text> Text_TimeRemaining{this, "Text_TimeRemaining"};
    View<Button> Btn_Info{this, "Btn_Info"};

    std::shared_ptr<HomelandRankData> mData;
    int mIndex = 0;

private:
    void OnStart() override;
    void Update() override;
};

/// The list's cells, which hand their row to the row component of their node.
template <class Target>
class HomeLadderCell : public RecycleScrollerCell {
public:
    void SetData(const std::shared_ptr<HomelandRankData>& row, int index) {
        if (mTarget_) mTarget_->SetData(row, index);
    }

    Handle<Target> mTarget_;
};

class ItemRow_HomeLadderCell final : public HomeLadderCell<ItemRow_HomeLadder> {};
class ItemRow_Home_leagueCell final : public HomeLadderCell<ItemRow_Home_league> {};
class ItemRow_Home_League_SupperCell final : public HomeLadderCell<ItemRow_Home_League_Supper> {};
/// Tells the ladder window when the strip comes into view or leaves it, so that it can show its own copy.
class ItemRow_Home_StripCell final : public HomeLadderCell<ItemRow_Home_Strip> {
private:
    void OnEnable() override;
    void OnDisable() override;
};
