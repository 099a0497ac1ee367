#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/windows/UI_WindowBase.h"

class AchievementScrollController;
class StageAward;

/// The campaign's stage awards as one path, newest at the top: award rows that can be claimed once their stage and
/// wave are reached, rows that announce the features opening there, the difficulty headers, and a line that climbs
/// to the furthest award reached. The claims are the device's own.
class UI_Task_Achievement final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Task_Achievement";

    void Init() override;
    void LoadLockItemList();
    void InitMainTaskInfo();
    void CheckClaimAllBtn();
    /// Claims every reached award and shows what they give, one record for each kind of goods.
    void GetAllRewards();

    const std::vector<std::shared_ptr<StageAward>>& Rows() const { return *mAchievementDataList; }
    int AchievedIndex() const { return mAchievedIndex; }
    int AutoScrollIndex() const { return mAutoScrollIndex; }

private:
    void OnDisposed() override;
    void Update() override;
    Routine JumpToReached();
    bool IsReached(const StageAward& award) const;

    std::vector<std::pair<int, int>> mLockItemDataList;
    int mAchievedStage = 0;
    int mAchievedWave = 0;
    int mAchievedIndex = -1;
    int mAutoScrollIndex = -1;
    std::shared_ptr<std::vector<std::shared_ptr<StageAward>>> mAchievementDataList =
        std::make_shared<std::vector<std::shared_ptr<StageAward>>>();
    bool updateTag = false;
    float PosY_Top = 0.f;
    float PosY_Bottom = 0.f;

    View<AchievementScrollController> List{this, "List"};
    View<Slider> Slider_Progress{this, "Line"};
    View<Node> Mark_Top{this, "Mark_Top"};
    View<Node> Mark_Bottom{this, "Mark_Bottom"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_ClaimAll{this, "Btn_ClaimAll"};
};
