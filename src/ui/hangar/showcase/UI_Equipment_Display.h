#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class Btn_EquipItemSAComponent;

/// One line of a suit's description, which the showcase copies once per line.
class Text_SuitDescSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Text_SuitDescSAComponent";
    View<Text> Text_Locked{this, "Text_Locked"};
};

/// The showcase of the legendary equipment, one suit at a time: the suit's plane on show, and a battle preview in
/// which that plane fires the chosen legendary weapon with two of the chosen legendary wingman beside it. Nothing is
/// sent or saved. The arrows, the back button and the shop wait for what is loading.
class UI_Equipment_Display final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Equipment_Display";
    /// Suits from this one on show a plane of their own; before it the plane flown.
    static constexpr int kFirstPlaneSuit = 7;
    static constexpr int kWingmanSuit = 4;

    /// The plane that shows a suit, or -1.
    static int SuitPlane(int suit);

    void Init() override;
    void OnEquipItemSelected(int index);
    void ChangeSuit(int step);
    bool IsLoading() const { return mAsyncPlaneOverTag_ || mAsyncBattleOverTag_ || mAsyncWingmanOverTag_; }

    int CurSuitIndex() const { return mCurSuitIndex; }
    int CurWeaponIndex() const { return mCurWeaponIndex; }
    int CurWingmanIndex() const { return mCurWingmanIndex; }
    const std::vector<std::shared_ptr<BaseEquipmentData>>& Entries() const { return allEquipDataList; }
    const Handle<Node>& PlaneModel() const { return mPlaneModel_; }
    const Handle<Node>& BattlePlaneModel() const { return mBattlePlaneModel_; }
    Handle<Node> WingmanModel(bool left) const { return left ? mWingmanModelLeft_ : mWingmanModelRight_; }

private:
    void OnDisposed() override;
    void SetUpStages();
    void BuildSuits();
    void BuildEquipment();
    void RestartSuitRoutine();
    Routine SuitRoutine();
    Routine PlaneModelRoutine();
    Routine BattleRoutine();
    Routine WingmanRoutine();
    void RefreshMainEmitter();
    void OprateRuleDes();
    void RefreshSuitAdditions();
    void GoToShop();
    void OnBackKey();
    void CloseWindow();

    int mCurSuitIndex = 0;
    int mSuitCount_ = 0;
    int mCurWeaponIndex = 0;
    int mCurWingmanIndex = 0;
    int mWeaponCount_ = 0;
    bool mAsyncPlaneOverTag_ = false;
    bool mAsyncBattleOverTag_ = false;
    bool mAsyncWingmanOverTag_ = false;
    bool isRuleAct = false;
    std::vector<std::shared_ptr<BaseEquipmentData>> allEquipDataList;
    std::vector<Handle<Toggle>> mDotToggleList;
    std::vector<Handle<Btn_EquipItemSAComponent>> mEquipCells_;
    std::vector<Handle<Text_SuitDescSAComponent>> mSuitAdItemList;

    Handle<Node> mPlaneObj_Equip, mPlaneObj_Select, mPlaneObj_Show;
    Vec3 mEquipObjPos_{};
    Handle<Node> mPlaneModel_, mBattle_Show, mBattlePlaneModel_, mMainEmitterGroupObj_;
    Handle<Node> mWingmanModelLeft_, mWingmanModelRight_;

    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> Title{this, "Title"};
    View<Text> Text_SuitName{this, "Text_SuitName"};
    View<Node> Text_Fighter_Exclusive{this, "Text_Fighter_Exclusive"};
    View<Button> Btn_Left{this, "Btn_Left"};
    View<Button> Btn_Right{this, "Btn_Right"};
    View<Toggle> Dot{this, "Dots/Dot"};
    View<ScrollView> EquipList{this, "EquipList"};
    View<Btn_EquipItemSAComponent> EquipItem{this, "EquipList/Content/EquipItem"};
    View<Button> Btn_SuitInfo{this, "Btn_SuitInfo"};
    View<Node> Panel_SuitAdd{this, "Panel_SuitAdd"};
    View<CanvasGroup> SuitAddGroup{this, "Panel_SuitAdd"};
    View<Button> SuitAddBackdrop{this, "Panel_SuitAdd/Backdrop"};
    View<Node> SuitAddPop{this, "Panel_SuitAdd/Pop"};
    View<Text_SuitDescSAComponent> Text_SuitDesc{this, "Panel_SuitAdd/Pop/Rows/Text_SuitDesc"};
    View<Button> Btn_Legende{this, "Btn_Legende"};
    View<Button> Btn_Shop{this, "Btn_Shop"};
};
