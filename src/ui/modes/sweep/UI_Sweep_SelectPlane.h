#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/sweep/SweepData.h"
#include "protocol/common/Activities.pb.h"

class PlayerPlaneData;

/// One of the player's planes in the sweep window: its picture, level and quality, and its sweep's progress or the
/// mark that it is back. A toggle of the window's group.
class Btn_PlaneItem_SweepSAComponent final : public Component {
public:
    /// The cell, and whether its sweep has just come to its end.
    using ClickCallBack = std::function<void(Btn_PlaneItem_SweepSAComponent&, bool justCompleted)>;

    void InitWith(std::shared_ptr<PlayerPlaneData> plane, std::shared_ptr<SweepData> sweep, ClickCallBack callback);
    const std::shared_ptr<PlayerPlaneData>& Plane() const { return mPlaneData_; }
    const std::shared_ptr<SweepData>& Sweep() const { return mSweepData_; }
    Toggle* GetToggle() const { return SrcType.Get(); }

    View<Toggle> SrcType{this, "."};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Text> Text_Plane_Level{this, "Text_Plane_Level"};
    View<Node> Bg_Sweeping{this, "Bg_Sweeping"};
    View<Slider> Sweep_Countdown{this, "Sweep_Countdown"};
    View<Text> Text_Fill_Num{this, "Text_Fill_Num"};
    View<Node> Bg_SweepComplete{this, "Bg_SweepComplete"};

private:
    void OnStart() override;
    void Update() override;
    void ShowSweepState();
    void RefreshProgress();

    std::shared_ptr<PlayerPlaneData> mPlaneData_;
    std::shared_ptr<SweepData> mSweepData_;
    ClickCallBack mClickCallBack_;
    bool mIsNeedSweepTime_ = false;
    float timeInterval = 1.1f;
    std::string mLevelFormat_;
};

/// The one place where a sweep starts: the player's planes with their sweeps, how long the chosen plane takes, the
/// start for an entry and stamina or for gems, and the collection of the chosen plane's finished sweep. Its opener
/// calls SetSweepType, and for an activity SetActivityID, in the frame it opens it.
class UI_Sweep_SelectPlane final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Sweep_SelectPlane";
    static constexpr int kSweepKinds = 6;
    /// Minutes, by sweep kind: the longest sweep, for a level-1 plane, and the floor.
    static constexpr int mSweepMaxTime[kSweepKinds] = {30, 20, 15, 15, 10, 60};
    static constexpr int mSWeepMinTime[kSweepKinds] = {12, 8, 6, 6, 4, 30};
    static constexpr int kStaminaCost = 5;
    static constexpr int kEndlessGems = 50;

    /// Whole seconds: 1 % of the longest off for each level above the first, down to the floor, halved with the
    /// honour card.
    static int SweepSeconds(SweepType type, int planeLevel, bool honourCard);
    /// Opens it on "PopUp" and tells it its kind; null where it cannot open.
    static Handle<UI_Sweep_SelectPlane> Show(SweepType type, int level);

    void SetSweepType(SweepType type, int level);
    void SetActivityID(std::shared_ptr<Activity> activity, int serverId);

    void Init() override;
    void ClearUIComponents() override {}

    // For the look and for tests.
    bool IsDiamond() const { return isDiamond; }
    const std::shared_ptr<PlayerPlaneData>& SelectedPlane() const { return mCurPlaneData_; }
    const std::vector<Handle<Btn_PlaneItem_SweepSAComponent>>& Cells() const { return mCells_; }

private:
    void OnDisposed() override;
    void CheckBtnShow(Btn_PlaneItem_SweepSAComponent* cell, bool justCompleted);
    void ShowDialogUI();
    void StarSweepClick();
    void OnBuyWithGems();
    void OnClaim();
    int EnergyCost() const;
    void EnableStart(bool enabled);

    SweepType mSweepType_ = SweepType::ST_none;
    int mLevel_ = 0;
    int mSweepKey_ = 0;
    std::shared_ptr<Activity> mActivty;
    int mAcUIId = 0;
    int mAcServerId = 0;
    bool isDiamond = false;
    /// The player's planes by row, in the roster's order.
    OrderedMap<int, std::shared_ptr<PlayerPlaneData>> mAllPlaneData_;
    std::shared_ptr<PlayerPlaneData> mCurPlaneData_;
    std::shared_ptr<SweepData> mCurSweepData_;
    std::vector<Handle<Btn_PlaneItem_SweepSAComponent>> mCells_;
    std::string mSweepingStr_, mSweepCompleteStr_, mComfirm_;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Button> Btn_Select_Buy_Gem{this, "Btn_Select_Buy_Gem"};
    View<Text> Text_Buy{this, "Text_Buy"};
    View<Button> Btn_ClaimReward{this, "Btn_ClaimReward"};
    View<Btn_PlaneItem_SweepSAComponent> Btn_PlaneItem_Sweep{this, "Btn_PlaneItem_Sweep"};
    View<Node> Text_NoPlane{this, "Text_NoPlane"};
    View<Text> Text_Dialog_Sweeping{this, "Text_Dialog_Sweeping"};
    View<Text> Text_Dialog_Complete{this, "Text_Dialog_Complete"};
    View<Text> Text_Dialog_Comfirm{this, "Text_Dialog_Comfirm"};
    View<Node> Npc_Default{this, "Npc_Default"};
    View<Node> Npc_Style{this, "Npc_Style"};
};
