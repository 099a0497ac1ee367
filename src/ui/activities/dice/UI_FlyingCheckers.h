#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/events/DiceThrow.h"

class BaseItemData;
class DiceForce;
class ItemData;
class ItemNormal;
class Panel_Redeem_FlyingCheckersSAComponent;
class Redeem_Item_DiceSAComponent;
class RewardItems;

/// The dice board: a throw of the die walks the piece round the board, the cell where it stops pays its goods and
/// each lap pays 500 stars on either board, which the star shop takes. A throw spends a die, or 50 gems without one;
/// several dice go at once through the chooser, rolled by the server. The server decides what each throw pays.
class UI_FlyingCheckers final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_FlyingCheckers";
    enum class PopType { eRule = 0, eBuyDice = 1, eStarShop = 2, eNone = 3 };
    static constexpr int kLapStars = 500;
    static constexpr int kNoNetworkTip = 39;
    static constexpr int kTooFewGemsTip = 7;

    /// Opens the board over the others, or gives the board already open: a second one would take the first one's
    /// die off the scene's model stage, and with it a throw under way, which would then never land.
    static Handle<UI_FlyingCheckers> Open();

    void Init() override;
    void Update() override;
    void LateUpdate() override;
    void ClearUIComponents() override {}

    /// As the throw button: a single throw, the chooser, or the gems' tip. The die that the model camera shows is
    /// thrown, and the face that comes up on it is the throw; until it has loaded, or in a scene without its stage,
    /// the device rolls the face itself, or shows `deviceFace` when it is one.
    void OnThrow(int deviceFace = 0);
    /// The die has come to rest on that face, 1 to 6, or -1 when none can be read.
    void OnDieFace(int face);
    /// The chooser's throw of its number of dice.
    void ThrowChosen();
    void ChooserMinus();
    void ChooserPlus();
    void ChooserMaximum();
    void ChooserTyped(std::string_view text);
    /// Full refresh: the dice, the stars, the shop's mark and its rows; `diceOnly` stops after the dice.
    void RefreshUI(bool diceOnly = false);
    void TogglePopup(PopType type);

    int CurrentCell() const;
    int Cells() const { return mMaxGridCount; }
    bool ThrowInProgress() const { return mThrow_.InProgress(); }
    int ChosenDice() const { return mDiceChooseNum_; }
    PopType ActType() const { return mActType_; }
    const std::vector<Handle<Redeem_Item_DiceSAComponent>>& ShopCells() const { return mShopCells_; }
    /// The display copy of the cells' goods, gold scaled by the player's idle rate.
    const std::vector<std::shared_ptr<ItemData>>& CellRewards() const { return mDiceRewardDataList_; }
    /// What the last walk listed locally, before the reply's goods took its place.
    const std::vector<std::shared_ptr<BaseItemData>>& LastLocalRewards() const { return mLastLocalRewards_; }
    /// The cells that the piece visited in the last walk, in order.
    const std::vector<int>& LastSteps() const { return mLastSteps_; }

    /// The model camera shows the die, or else the plane as the hangar left it. Also by "ShowPlaneOrDice".
    void ShowDie(bool show);
    bool HasDie() const { return static_cast<bool>(mDiceForceScript); }
    Handle<DiceForce> Die() const { return mDiceForceScript; }

private:
    void OnDisposed() override;
    engine::Routine LoadDie();
    void ShowLog(std::string_view text) const;
    void BuildCells();
    void BuildShopCells();
    void PlacePiece();
    void SetMasks(int target, bool light);
    void ShowPack();
    void BuyPack();
    void RefreshTime();
    bool IsBusy() const { return mThrow_.InProgress() || mActType_ != PopType::eNone; }
    int DiceHeld() const;
    int CoinRatio() const;
    DiceThrow::Hooks Hooks();
    void SingleWalk(int start, int face, std::shared_ptr<RewardItems> reward, int diceLeft, bool fromServer);
    void MultiWalk(std::vector<int> rolls, std::shared_ptr<RewardItems> reward, int diceLeft, bool fromServer);
    void Rewards(const std::vector<int>& landings, const std::shared_ptr<RewardItems>& reward);
    void TrackRewards(const std::vector<std::shared_ptr<BaseItemData>>& rewards);
    void TrackThrow();
    float AngleTo(Vec3 from, Vec3 to) const;
    void EndWalk(int diceLeft, bool fromServer, int spent);
    /// The board's display goods of the landing cells other than the start, then the laps' stars.
    std::vector<std::shared_ptr<BaseItemData>> LocalRewards(const std::vector<int>& landings) const;

    /// What a throw grants and spends in the game once its walk ends, kept from the walk's start.
    struct Unbooked {
        std::shared_ptr<RewardItems> reward;
        std::vector<std::shared_ptr<BaseItemData>> local;
        int diceLeft = 0;
        bool fromServer = false;
        int spent = 0;
    };
    /// The dice spent by a walk, then the server's count when it gave one.
    static void SettleDice(int diceLeft, bool fromServer, int spent);
    /// A throw's goods and dice, granted without the reward pop-up or the walk.
    static void BookUnshown(const Unbooked& walk);
    /// A throw that the server answered after the board had gone: the piece moves by its rolls, and the rest is booked.
    static void BookAnswerUnshown(int cells, int start, std::span<const int> rolls, std::shared_ptr<RewardItems> reward,
                                  int diceLeft);
    Vec3 CellPosition(int cell) const;

    int mMaxGridCount = 0;
    int mDiceChooseNum_ = 1;
    bool mUseDiamondThrow_ = false;
    DiceThrow mThrow_;
    std::vector<Handle<Node>> mGridObjectList_;
    std::vector<std::shared_ptr<BaseItemData>> mExtraAddItemList_;
    std::vector<std::shared_ptr<ItemData>> mDiceRewardDataList_;
    std::vector<Handle<ItemNormal>> mItemNormalList_;
    /// Each cell's count, in the order of the cells.
    std::vector<Handle<Text>> mCellCounts_;
    std::vector<Handle<ItemNormal>> mPackCells_;
    std::vector<Handle<Redeem_Item_DiceSAComponent>> mShopCells_;
    std::vector<std::shared_ptr<BaseItemData>> mLastLocalRewards_;
    std::vector<int> mLastSteps_;
    /// The walk under way, until its end step books it; a board that goes first, as a scene change takes it, books it
    /// unshown, since the server booked the throw when it answered.
    std::optional<Unbooked> mUnbooked_;
    Handle<Node> mDiceModel_;
    Handle<DiceForce> mDiceForceScript;
    /// The scene's model stage: the plane view, the die view and their camera, with where the camera stood.
    Handle<Node> mPlaneObj_Equip;
    Handle<Node> mDiceObj_Show;
    Handle<Node> mModelCamera_;
    Vec3 mCameraPosition_{0.f};
    Quat mCameraRotation_{};
    float mCameraSize_ = 0.f;
    Vec3 mForceOffsetPos{0.f};
    PopType mActType_ = PopType::eNone;
    /// The opening or closing of each pop-up that is under way, by `PopType`.
    Tween mPopupMoves_[3];
    bool showEnd = false;
    float mTimeInterval = 1.f;
    std::string mActivityEndTimeStr_;
    std::string mActivityOverEndTimeStr_;
    std::string Text_Dice_Tips_Str;
    std::string mPriceStr_;

public:
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Text> Text_EndTime_FlyingCheckers{this, "Text_EndTime_FlyingCheckers"};
    View<Text> Text_EndTime_TimeOver{this, "Text_EndTime_TimeOver"};
    View<Text> Text_Star_Num_1{this, "Text_Star_Num_1"};
    View<Text> Text_Star_Num_2{this, "Text_Star_Num_2"};
    View<Button> Btn_Star_Exchange{this, "Btn_Star_Exchange"};
    View<Node> Mark_Hint_Star_Exchange{this, "Mark_Hint_Star_Exchange"};
    View<Node> Grid{this, "Grid"};
    View<Node> Item_Grid_Start_Mask{this, "Item_Grid_Start_Mask"};
    View<Node> Item_Grid_Mask{this, "Item_Grid_Mask"};
    View<Text> Text_Cell_Num{this, "Text_Cell_Num"};
    View<Node> Chessman{this, "Chessman"};
    /// The piece's picture, which stands on the upper half of the piece's cell.
    View<Node> Chessman_Plane{this, "Chessman/Plane"};
    View<Node> FX_glow_huodong{this, "FX_glow_huodong"};
    View<Node> FX_ligjt_huodong{this, "FX_ligjt_huodong"};
    View<Button> Btn_Throw{this, "Btn_Throw"};
    View<Node> Dice{this, "Dice"};
    View<Text> Text_Dice_Num_1{this, "Text_Dice_Num_1"};
    View<Node> Gem{this, "Gem"};
    View<Text> Text_Gem{this, "Text_Gem"};
    View<Text> Text_Dice_Tips{this, "Text_Dice_Tips"};
    View<Node> DiceView{this, "DiceView"};
    View<Node> Bg_Interstellar_Material{this, "Bg_Interstellar_Material"};
    View<Node> Interstellar_Material{this, "Interstellar_Material"};
    View<Button> Btn_Buy_Interstellar_Material{this, "Btn_Buy_Interstellar_Material"};
    View<Text> Text_Price_Interstellar_Material{this, "Text_Price_Interstellar_Material"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<UI_EventExtend> Panel_FlyingCheckers_Exchange{this, "Panel_FlyingCheckers_Exchange"};
    View<Node> PopupFlyingCheckersExchange{this, "PopupFlyingCheckersExchange"};
    View<Button> Btn_Close_FlyingCheckersExchange{this, "Btn_Close_FlyingCheckersExchange"};
    View<UI_EventExtend> Panel_FlyingCheckers_ContinuousThrow{this, "Panel_FlyingCheckers_ContinuousThrow"};
    View<Node> PopupContinuousThrow{this, "PopupContinuousThrow"};
    View<Button> Btn_Close_ContinuousThrow{this, "Btn_Close_ContinuousThrow"};
    View<Text> Text_Dice_Num_2{this, "Text_Dice_Num_2"};
    View<Button> Btn_Minus{this, "PopupContinuousThrow/Btn_Minus"};
    View<InputField> Bg_Input_Num{this, "PopupContinuousThrow/Bg_Input_Num"};
    View<Button> Btn_Plus{this, "PopupContinuousThrow/Btn_Plus"};
    View<Button> Btn_Maximum{this, "PopupContinuousThrow/Btn_Maximum"};
    View<Button> Btn_ContinuousThrow{this, "Btn_ContinuousThrow"};
    View<UI_EventExtend> Panel_FlyingCheckers_Exchanges_Rule{this, "Panel_FlyingCheckers_Exchanges_Rule"};
    View<Node> PopupFlyingCheckersExchangeRule{this, "PopupFlyingCheckersExchangeRule"};
    View<Button> Btn_Close_FlyingCheckersExchangeRule{this, "Btn_Close_FlyingCheckersExchangeRule"};
    View<Text> Text_Rule{this, "PopupFlyingCheckersExchangeRule/Text_Rule"};
    View<Node> Redeem_Item_Dice{this, "Redeem_Item_Dice"};
    View<Panel_Redeem_FlyingCheckersSAComponent> Panel_Redeem_FlyingCheckers{this, "Panel_Redeem_FlyingCheckers"};
};
