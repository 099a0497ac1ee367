#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class HitBallBattlePassConfig;
class PlayerPlaneData;
class UI_BattingMaster_SelectPlane;

/// A bonus plane of the ball activity: its picture, its quality and, when owned, its level; a plane not owned yet
/// wears a padlock in the level's place.
class SpecialFighterItemSAComponent final : public Component {
public:
    void InitWithPlaneIndex(int planeIndex);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}
    /// The plane it shows, or -1 before it is filled.
    int PlaneIndex() const { return mPlaneIndex_; }

    View<Image> Bg_Unlocked{this, "Bg_Unlocked"};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Locked{this, "Locked"};

private:
    std::string planeLvStr;
    int mPlaneIndex_ = -1;
};

/// The ball activity's window: the score of its pass and its level, the runs left, the time left, the bonus planes,
/// the rules and the start buttons, which lead to the plane choice.
class UI_BattingMaster final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_BattingMaster";
    static constexpr int kBallActivity = 15;
    /// The runs of an activity whose pass names fewer than one.
    static constexpr int kDefaultRuns = 3;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// Closes the ball windows that are open.
    static void CloseBallWindows();

private:
    void Update() override;
    void OnDisposed() override;
    void DrawScore();
    void DrawClaimMark();
    void DrawRuns();
    void DrawBonusPlanes();
    void UpdateTime();
    void OnEnergyStart();

    View<Node> Bg_BattingMaster_Title{this, "Bg_BattingMaster_Title"};
    View<Button> Bg_Token{this, "Bg_Token"};
    View<Node> Bg_Token_Normal{this, "Bg_Token_Normal"};
    View<Node> Bg_Token_CanClaim{this, "Bg_Token_CanClaim"};
    View<Text> Text_TMP_TokenNum{this, "Text_TMP_TokenNum"};
    View<Slider> Bg_Fill{this, "Bg_Fill"};
    View<Text> Text_TMP_Token_Level_Num{this, "Text_TMP_Token_Level_Num"};
    View<Text> Text_EndTime_BattingMaster{this, "Text_EndTime_BattingMaster"};
    View<Text> Text_EndTime_TimeOver{this, "Text_EndTime_TimeOver"};
    View<Text> Text_BattingMaster_PlayNum{this, "Text_BattingMaster_PlayNum"};
    View<Button> Btn_Info_Fuse{this, "Btn_Info_Fuse"};
    View<SpecialFighterItemSAComponent> SpecialFighterItem{this, "SpecialFighterItem"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_Energy_Start{this, "Btn_Energy_Start"};
    View<Text> Text_TMP_SpNum{this, "Text_TMP_SpNum"};
    View<Node> End{this, "End"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> Panel_BattingMaster_Rule{this, "Panel_BattingMaster_Rule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};

    std::string tokenNumStr;
    std::string remainEnterTimeStr;
    std::string remainActivityTimeStr;
    std::string remainGetBattlePassTimeStr;
    std::shared_ptr<HitBallBattlePassConfig> mHitBallBattlePassConfig_;
    float mTimeInterval = 0.f;
    bool showEnd = false;
    int mStamina_ = 0;
};

/// One plane of the ball activity's plane choice: flown already, not owned, or ready to fly.
class Btn_PlaneItem_BattingMasterSAComponent final : public Component {
public:
    void InitWith(std::shared_ptr<PlayerPlaneData> plane, Handle<UI_BattingMaster_SelectPlane> window);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    /// On the window manager, so that it outlives the ball windows: the equipment page's plane choice, at that plane.
    static Routine FindeMainMenuAndShowEquipPageAndPopPlaneSelect(int planeIndex);

    const std::shared_ptr<PlayerPlaneData>& Plane() const { return mPlayerPlaneData_; }
    bool IsUsed() const { return mIsUsedData_; }

    View<Toggle> SrcType{this, "."};
    View<Image> Bg_Unlocked{this, "Bg_Unlocked"};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Node> Icon_Death{this, "Icon_Death"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Text> Text_Plane_Level{this, "Text_Plane_Level"};
    View<Node> Icon_Sp{this, "Icon_Sp"};
    /// The padlock of a plane not owned, as the activity's bonus planes wear it.
    View<Node> Locked{this, "Locked"};

private:
    void OnToggle(bool on);
    void OnGet();

    std::shared_ptr<PlayerPlaneData> mPlayerPlaneData_;
    bool mIsUsedData_ = false;
    Handle<UI_BattingMaster_SelectPlane> mFatherUI_;
    std::string lvStr;
};

/// The ball activity's plane choice: every plane, with the ones flown already marked; the chosen one starts a run.
class UI_BattingMaster_SelectPlane final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_BattingMaster_SelectPlane";
    static constexpr int kBonusScore = 500;
    static constexpr int kPlaneUsedTip = 76;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void ShowSelectPlaneButton(bool show, std::function<void()> action);
    void ShowGetPlaneButteon(bool show, std::function<void()> action);
    /// Starts the run of the chosen plane.
    void StartRun();
    /// What a run's start does once it is paid: the plane's bonus, the mode and the curtain.
    static void BeginRun(int plane);

    const std::vector<Handle<Btn_PlaneItem_BattingMasterSAComponent>>& Cells() const { return mCells_; }
    bool IsStarting() const { return mStarting_; }

private:
    void OnDisposed() override;
    Routine ShowListLater(Handle<Node> list);

    View<Text> Text_Remaining{this, "Text_Remaining"};
    View<Btn_PlaneItem_BattingMasterSAComponent> Btn_PlaneItem_BattingMaster{this, "Btn_PlaneItem_BattingMaster"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Button> Btn_Get{this, "Btn_Get"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> SkeletonView_npc_1{this, "SkeletonView_npc_1"};
    View<Node> SkeletonView_npc_1_en{this, "SkeletonView_npc_1_en"};
    View<Node> PlaneList{this, "PlaneList"};

    std::string selectTimeStr;
    std::vector<Handle<Btn_PlaneItem_BattingMasterSAComponent>> mCells_;
    bool mStarting_ = false;
};
