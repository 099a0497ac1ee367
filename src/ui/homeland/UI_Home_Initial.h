#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class HL_InitialData;
class RowCell_HomeBooster;

/// The homeland's hub: one deck of the player's own base at a time over the base's scene, the ladder score and rank,
/// the season's clock, the four booster slots, and the ways to every other homeland window. The first entry of a
/// player who has reached the homeland fetches the starter base and runs the lesson of the hub.
class UI_Home_Initial final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Home_Initial";

    void Init() override;
    void Update() override;

    /// Runs once, while the hub sets itself up, after the deck is drawn. Null is ignored.
    void SetCreateCallback(std::function<void()> action);

    /// The deck on show, -1 for none.
    int CurrentPlatform() const { return mCurrentSelectPlatformId_; }
    /// Draws the base's boosters in their slots, and the slots that none fills as free.
    void ShowBoosterItem();

private:
    void OnCreate() override;
    void OnDisposed() override;

    void SetUp();
    /// The first-entry gift; asked once more when its answer does not come, while the hub is already set up, since the
    /// second answer brings what the first would have.
    void AskWelcomeGift(int triesLeft);
    void BindButtons();
    void DoTutor();
    /// Puts the main menu back in view and closes the hub.
    void Leave();
    void Step(int by);
    void RefreshArrows();
    Routine CreateInitialModel();
    void RefreshPlatform(int position);
    void RefreshPlatformIcon(std::string_view path);
    void RefreshBossIcon(std::string_view path);
    void RefreshScoreData();
    void RefreshEndTime();
    void RefreshShowEffect();
    void RefreshPlayerAtkInfo(HL_InitialData& marker);
    /// The base\'s latest raids, as strips over the hub\'s model.
    void DrawAttackers(HL_InitialData& marker);

    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Platform_View{this, "Platform_View"};
    View<Button> Btn_Left{this, "Btn_Left"};
    View<Button> Btn_Right{this, "Btn_Right"};
    View<Button> Btn_Ladder{this, "Btn_Ladder"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_FortChest{this, "Btn_FortChest"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    View<Node> Panel_Rule{this, "Panel_Rule"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Text> Text_Season_Num{this, "Text_Season_Num"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};
    View<Text> Text_Current_Trophy{this, "Text_Current_Trophy"};
    View<Text> Text_Current_Trophy_1{this, "Text_Current_Trophy_1"};
    View<Text> Text_Platform_Num{this, "Text_Platform_Num"};
    View<Node> Bg_Boss{this, "Bg_Boss"};
    View<Image> Icon_Boss{this, "Icon_Boss"};
    View<Node> Bg_PlatformTypeC{this, "Bg_PlatformTypeC"};
    View<Node> Bg_Platform_FrameB{this, "Bg_Platform_FrameB"};
    View<Node> Bg_Platform_FrameA{this, "Bg_Platform_FrameA"};
    View<Node> Bg_Platform_FrameS{this, "Bg_Platform_FrameS"};
    View<Node> Bg_Platform_FrameSS{this, "Bg_Platform_FrameSS"};
    View<Node> Display{this, "Display"};
    View<Image> Icon_Rank{this, "Icon_Rank"};
    View<Slider> Bg_Fill{this, "Bg_Fill"};
    View<Node> Bg_Ladder_CanClaim{this, "Bg_Ladder_CanClaim"};
    View<Node> Bg_Booster{this, "Bg_Booster"};
    View<Node> Booster_item{this, "Booster_item"};

    int mFirstPlatformId_ = -1;
    int mEndPlatfromId_ = -1;
    int mCurrentSelectPlatformId_ = -1;
    std::function<void()> mCreateWindowCallback_;
    std::string mLvStr_, mSeasionStr_, mEndTimeStr_, mScoreStr_, mScoreStr1_;
    bool isEndActivity_ = false;
    bool mIsSetUp_ = false;
    Handle<Node> mInitialNode_;
    Handle<HL_InitialData> mInitialData_;
    std::vector<Handle<Node>> AddBoosterBtns;
    std::vector<Handle<RowCell_HomeBooster>> showBoosters;
};
