/*
 * Holds the state of a seven-day task window between its refresh methods, with no logic beyond two
 * plain getters. The chosen day and group are kept as numbers, and the rows and cells on show as
 * lists of handles. The equipment choice has its own pair of indices and two arrays split by kind,
 * one for the records and one for their cells. The views at the end are members as well, so they
 * are built with the window, after the plain fields above them.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

// Names are enough here because the header holds these types just through pointers, handles and
// views; a source file that calls into one of them needs its full definition.
class BaseEquipmentData;
class Day_NoviceSAComponent;
class EquipItem_NoviceSAComponent;
class Icon_ActivityChest_NoviceSAComponent;
class ItemNormal;
class NoviceTaskCell;
class TaskIntegralData;

/// A new player's first week: seven days of tasks in four groups, the week's points on one bar with four chests, and
/// the choice of an epic piece that the last chest gives.
class UI_Novice7Days final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Novice7Days";
    // Chests count from 0, so with four of them index 3 is the last, the one whose reward is
    // picked by the player.
    static constexpr int kChoiceChest = 3;

    void Init() override;

    void RefreshOneDayTaskUI();
    void RefreshEachGroupRedPointUI(int group);
    void ShowIntegralRewardsPop(int index);
    void ShowChooseEpicEquipUI();
    void RefreshSelectedInfo(int index);
    void ChooseEquip();

    int ChosenDay() const { return mCurChooseDayIndex_; }
    int ChosenGroup() const { return mCurTaskIndex; }
    // Hands out the live list, not a copy: a loop over it must not cause the rows to be added or
    // removed, or its iterators turn invalid.
    const std::vector<Handle<NoviceTaskCell>>& TaskRows() const { return mPackNoviceList_; }
    const std::vector<Handle<NoviceTaskCell>>& WelfareCells() const { return mWelfarePackNovice_; }
    // Returns a reference to a shared pointer; a caller that needs the piece beyond the current
    // selection should copy the pointer, which then shares ownership.
    const std::shared_ptr<BaseEquipmentData>& SelectedEquip() const;

private:
    friend Reflect<UI_Novice7Days>;

    // Private overrides are still reached through the base class's virtual calls, so they stay out
    // of the window's own interface.
    void OnDisposed() override;
    void Update() override;

    void BuildPointBar();
    void RefreshIntegral();
    void BuildDays();
    void WireGroups();
    void ShowGroup(int group);
    void OnDayChosen(std::string_view day);
    void BuildEquipChoice();
    /// The pieces that the last chest offers, by kind.
    void ReadEquipChoice();
    /// The foot of the page: one piece of each kind that the last chest offers, under the points that open it.
    void BuildPrize();
    void ChooseEquipGroup(int group);
    void CountDown();
    void OnBackKey();
    void ShowRule(bool show);
    void HideChoice();

    SharedList<TaskIntegralData> mAllTaskIntegralData_;
    std::vector<Handle<Icon_ActivityChest_NoviceSAComponent>> noviceIntegralItemList;
    std::vector<Handle<Day_NoviceSAComponent>> mDays_;
    /// Each day's picture, from the first day on: the last days' hold more.
    std::vector<std::shared_ptr<Sprite>> mAllSprite_;
    // Days count from 1 but the pictures above lie in a vector, so day 1 has its picture at index
    // 0 and day 7 at index 6. Groups, in the next field, count from 0.
    int mCurChooseDayIndex_ = 1;
    int mCurTaskIndex = 0;
    std::vector<Handle<NoviceTaskCell>> mPackNoviceList_;
    std::vector<Handle<NoviceTaskCell>> mWelfarePackNovice_;
    std::vector<Handle<ItemNormal>> mBubbleIcons_;
    std::string mOriginCutDownStr_;
    bool popActOver = true;
    // The outer index is the kind, 0 to 3, and operator[] does not check it. The cells in the next
    // array are split the same way, so a change to the number of kinds must reach both.
    std::array<std::vector<std::shared_ptr<BaseEquipmentData>>, 4> mEquipDataDic;
    std::array<std::vector<Handle<EquipItem_NoviceSAComponent>>, 4> mEquipItemDic;
    int mGroupIndex = 0;
    // Starts at 0, which is also the first position in a list, so the value alone can't tell an
    // untouched choice from the first piece.
    int mSelectdIndex = 0;
    bool InitModelTag = false;
    float mCheckTime_ = 1.f;
    // A time left that has not run below zero can't equal -1, so comparing the first reading with
    // it finds a change, even when that reading is 0.
    int mLastLeftTime_ = -1;
    bool isActRule = false;

    // In this block each string repeats its member's name. The compiler does not compare the two,
    // so renaming a member leaves its string behind and a misspelt one still builds.
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Backdrop{this, "Backdrop"};
    View<Button> Btn_Help{this, "Btn_Help"};
    View<Node> Page{this, "Page"};
    View<Text> Text_CountDown{this, "Text_CountDown"};
    View<Node> DayRoot{this, "DayRoot"};
    View<Day_NoviceSAComponent> Day_Novice{this, "Day_Novice"};
    View<Text> Text_Points{this, "Text_Points"};
    View<Slider> Bar_Points{this, "Bar_Points"};
    View<Node> ChestRoot{this, "ChestRoot"};
    View<Toggle> Toggle_Group0{this, "Toggle_Group0"};
    View<Toggle> Toggle_Group1{this, "Toggle_Group1"};
    View<Toggle> Toggle_Group2{this, "Toggle_Group2"};
    View<Toggle> Toggle_Group3{this, "Toggle_Group3"};
    View<Node> Dot_Group0{this, "Dot_Group0"};
    View<Node> Dot_Group1{this, "Dot_Group1"};
    View<Node> Dot_Group2{this, "Dot_Group2"};
    View<Node> Dot_Group3{this, "Dot_Group3"};
    View<Node> TaskContent{this, "TaskContent"};
    View<Node> Prize{this, "Prize"};
    View<Text> Text_PrizePoints{this, "Text_PrizePoints"};
    View<Node> Prize_Piece{this, "Prize_Piece"};
    View<Node> Bubble_Integral{this, "Bubble_Integral"};
    View<Node> IntegralRewardRoot{this, "IntegralRewardRoot"};

    View<Node> Panel_ChooseEquip{this, "Panel_ChooseEquip"};
    View<Toggle> Toggle_Equip0{this, "Toggle_Equip0"};
    View<Toggle> Toggle_Equip1{this, "Toggle_Equip1"};
    View<Toggle> Toggle_Equip2{this, "Toggle_Equip2"};
    View<Toggle> Toggle_Equip3{this, "Toggle_Equip3"};
    View<Node> EquipContent{this, "EquipContent"};
    View<EquipItem_NoviceSAComponent> EquipItem_Novice{this, "EquipItem_Novice"};
    View<Node> SelectFrame{this, "SelectFrame"};
    View<Text> Text_EquipName{this, "Text_EquipName"};
    View<Text> Text_EquipDesc{this, "Text_EquipDesc"};
    View<Button> Btn_Choose{this, "Btn_Choose"};
    View<Button> Btn_CloseChoose{this, "Btn_CloseChoose"};

    View<CanvasGroup> Panel_Rule{this, "Panel_Rule"};
    View<Node> Rule_Popup{this, "Rule_Popup"};
    View<Button> Btn_CloseRule{this, "Btn_CloseRule"};
    View<Button> Bg_Rule{this, "Bg_Rule"};
};
