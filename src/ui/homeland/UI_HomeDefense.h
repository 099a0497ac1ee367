#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/homeland/HomelandRecords.h"

class HL_Platform;
class RowCell_HomeBooster;

/// The defence of a home base, deck by deck: the deck's platform, cannons and boss as models on the homeland's stage,
/// the lists of what the player owns on three pages, the cannons placed on their slots by touch, the attack, HP and
/// energy of the deck, the four booster slots, and a test battle against the player's own layout. Opened with
/// SetOtherPlayerData, it shows another player's base instead, read-only, with the buttons that attack it.
class UI_HomeDefense final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_HomeDefense";
    /// The view types of another player's base, each of the raid window's tab of the same number.
    enum ViewType { eRaidTarget = 0, eRevengeTarget = 1, eRankedBase = 2, eDefenceLogBase = 3 };
    static constexpr int kBoosterSlots = 4;

    void Init() override;
    void Update() override;

    /// Shows another player's base, whose layout the opener has put in the homeland layouts' other map. Called in
    /// the frame that opens the window. A booster list of another length than four counts as four empty slots.
    void SetOtherPlayerData(int type, bool isAtk, int stage, SharedList<HL_BoosterData> boosters, int64_t endTimeStemp);
    /// The attack, HP and energy of the deck shown.
    void RefreshAHE();

    // What the tests and the booster part read.
    int OtherPlayerType() const { return mOtherPlayerType_; }
    int SelectedDeck() const { return mCurSelectPlatformId_; }
    const Handle<HL_Platform>& PlatformModel() const { return mHLPlatform_; }
    int AddBoosterIndex = 0;

private:
    enum class Page { eNone, ePlatform, eCannon, eBoss, eBooster };

    void OnCreate() override;
    void OnDisposed() override;

    void DoTutor();
    void RefreshCurrentPlatformConfigData();
    void InitOtherPlayerUI();
    void BindButtons();
    void InitUI();
    Routine InitBackground();
    void OnDeckToggle(int deck, bool on);
    void SwitchPlatform(int deck);
    void InitPlatformModel(bool exchangeEffect);
    void InitCannonModel();
    void InitBossModel();
    void RemovePlatformModel();
    void ShowEmptyBoss();
    void SetDefaultPlatform();
    void RegisterEvents();

    void OpenPage(Page page);
    /// Closes the open page, or the window when none is open.
    void Back();
    void PlatformGoUp(bool withBoss);
    void PlatformGoDown();
    void RefreshPlatformShow();
    void RefreshCannonShow();
    void RefreshBossShow();
    void RefreshFuseHint();

    void TouchSlots();
    bool IsCanAddCannon(const HL_CannonData* chosen, const HL_CannonData* replaced) const;
    /// The stock still holds a cannon of that kind and level to place.
    static bool IsInStock(const HL_CannonData& cannon);
    void SetAllCanEquipBatteryOutline();
    void CancelAllBatteryOutline();
    void UnEquipCannon();

    void TestBattle();
    void Attack(bool paid);
    void Revenge();
    /// For a raid or revenge that the server has begun: on the manager, so that its battle comes without this window.
    static void StartBattle(bool revenge, int64_t start);
    static Routine WaitToBattle();
    Routine WaitShowBuyEnegy();

    // The boosters.
    void initBoosterEquip();
    void ShowBoosterItem();
    void showBoosterIndex(int slot);
    void RefreshBoosterView();
    void showAddBooster();
    void ShowBoosterPanel();
    /// The value raised by each running booster of the list that raises that kind of value, in turn.
    static int64_t Boosted(int64_t value, const SharedList<HL_BoosterData>& boosters, int first, int last);
    const SharedList<HL_BoosterData>& CountedBoosters() const;

    View<Node> SelectPlatform{this, "SelectPlatform"};
    View<Node> Scroll_View_Platform{this, "Scroll_View_Platform"};
    View<Node> SelectCannon{this, "SelectCannon"};
    View<Node> SelectBoss{this, "SelectBoss"};
    View<Node> SelectBooster{this, "SelectBooster"};
    View<Node> Energy_Board{this, "Energy_Board"};
    View<Text> Text_Cannon_Atk_Num{this, "Text_Cannon_Atk_Num"};
    View<Text> Text_Cannon_Life_Num{this, "Text_Cannon_Life_Num"};
    View<Text> Text_Cannon_Energy_Num{this, "Text_Cannon_Energy_Num"};
    View<Button> Btn_Platform{this, "Btn_Platform"};
    View<Button> Btn_Cannon{this, "Btn_Cannon"};
    View<Button> Btn_Boss{this, "Btn_Boss"};
    View<Toggle> Btn_Platform1{this, "Btn_Platform1"};
    View<Toggle> Btn_Platform2{this, "Btn_Platform2"};
    View<Toggle> Btn_Platform3{this, "Btn_Platform3"};
    View<Node> Platform2_Locked{this, "Platform2_Locked"};
    View<Text> Text_Platform2_Locked{this, "Text_Platform2_Locked"};
    View<Node> Deck2{this, "Deck2"};
    View<Node> Platform3_Locked{this, "Platform3_Locked"};
    View<Text> Text_Platform3_Locked{this, "Text_Platform3_Locked"};
    View<Node> Deck3{this, "Deck3"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Test{this, "Btn_Test"};
    View<Button> Btn_Fuse{this, "Btn_Fuse"};
    View<Node> Mark_Hint_Fuse{this, "Mark_Hint_Fuse"};
    View<Button> Btn_GotoBox{this, "Btn_GotoBox"};
    View<Button> Btn_Restore{this, "Btn_Restore"};
    View<Node> Icon_Boss{this, "Icon_Boss"};
    View<Node> Icon_Enemy{this, "Icon_Enemy"};
    View<Node> Tutor_Button{this, "Tutor_Button"};
    View<Node> Booster{this, "Booster"};
    View<Node> Two_button{this, "Two_button"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_StartGame_Free{this, "Btn_StartGame_Free"};
    View<Button> Btn_FightBack{this, "Btn_FightBack"};
    View<Node> Booster_item{this, "Booster_item"};
    View<Node> Scroll_View_Booster{this, "Scroll_View_Booster"};
    View<Node> Text_Booster_empty{this, "Text_Booster_empty"};

    Handle<Node> mHomeland_;
    Handle<Node> mBackground_;
    Handle<Node> mPlatform_;
    Handle<Node> mBoss_;
    Handle<HL_Platform> mHLPlatform_;
    int mCurrentSelectBatteryIndex_ = -1;
    SharedMap<int, HL_PlatformConfigData> mHLPlatformConfigDataDic_;
    std::shared_ptr<HL_PlatformConfigData> mCurrentHLPlatformConfigData_;
    int mCurSelectPlatformId_ = -1;
    int mOtherPlayerType_ = -1;
    bool mIsAtk_ = false;
    int mPlayerStage_ = 0;
    int64_t mEndTimeStemp = 0;
    std::string mDeckStr_;
    bool mIsSetUp_ = false;
    Page mPage_ = Page::eNone;

    std::vector<Handle<Node>> AddBoosterBtns;
    std::vector<Handle<Toggle>> mShowBoosterToggleList;
    std::vector<Handle<Node>> mShowboosterContents;
    SharedList<HL_BoosterData> otherBooster;
    std::vector<Handle<RowCell_HomeBooster>> homeBoosters;
    std::vector<Handle<RowCell_HomeBooster>> showBoosters;

    friend Reflect<UI_HomeDefense>;
};
