#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class PvpRankScoreData;
class PvpRankRewardScrollController;

/// The ranks of the duels with their rewards, highest at the top, a marker of where the player's score stands
/// between them that follows the list, and the claim of every reward reached at once.
class UI_PvpReward final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_PvpReward";

    void Init() override;
    void CheckClaimAllBtn();
    /// Claims every reached rank at once, on the server when its link is up.
    void GetAllRewards();

    int AutoScrollIndex() const { return mAutoScrollIndex; }
    int AchievedIndex() const { return mAchievedIndex; }
    float LittleRatio() const { return mLittleRatio; }

private:
    void InitRankScoreList();
    Routine JumpToReached();
    void Update() override;
    void Leave();
    void GrantLocally();
    void OnDisposed() override;

    int mCurScore = 0;
    std::shared_ptr<std::vector<std::shared_ptr<PvpRankScoreData>>> mAchievementDataList;
    int mAutoScrollIndex = -1;
    int mAchievedIndex = -1;
    float mLittleRatio = 0.f;
    float littleDistans = -1.f;
    float PosY_Top = 0.f;
    float PosY_Bottom = 0.f;
    float PosY_Top_Point = 0.f;
    float PosY_Bottom_Point = 0.f;
    bool updateTag = false;

    View<Text> Text_PointNum{this, "Text_PointNum"};
    View<PvpRankRewardScrollController> List{this, "List"};
    View<Slider> Slider_Achievement{this, "Slider_Achievement"};
    View<Node> Icon_Rank_Point{this, "Icon_Rank_Point"};
    View<Node> Pos_Top{this, "Pos_Top"};
    View<Node> Pos_Bottom{this, "Pos_Bottom"};
    View<Node> Pos_Top_Point{this, "Pos_Top_Point"};
    View<Node> Pos_Bottom_Point{this, "Pos_Bottom_Point"};
    View<Button> Btn_ClaimAll{this, "Btn_ClaimAll"};
    View<Button> Btn_Back{this, "Btn_Back"};
};
