/*
 * Declares the window through which the player looks over the pilots, buys or upgrades them and
 * picks one. The shared pointer to the shown pilot is the state that its methods have in common,
 * and an ordered map ties each pilot type to its cell in the list. Parts of the layout are reached
 * through views, which take the window and a node name, so those strings and the layout have to
 * change together.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/hangar/HangarTypes.h"
#include "engine/core/base/OrderedMap.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/hangar/fleet/PilotCells.h"

// The declaration is enough here because the header only holds shared pointers to it; code that
// reads a pilot's fields must include the full definition.
class PilotData;

/// The pilots: one cell for each, and the one shown with the figure, numbers, skill and the buttons that the pilot's
/// state calls for. The chosen pilot flies with every plane; the choice is kept at once and told to the server.
class UI_SelectPilot final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_SelectPilot";

    void Init() override;

    void OnPilotItemSelected(PilotType type);
    void RefreshPilotVariableInfo();
    void CheckBtnUpgrade();
    /// Marks that pilot owned and announces it; null for the one shown.
    void BuyPilotSuccess(std::shared_ptr<PilotData> bought = {});
    void RefreshPilotInfo_IOS();
    /// Opens or closes the panel that tells what pilots do.
    void OprateRuleDes();

    // Hands out a reference to the member itself: it is null until a pilot has been set, and it
    // changes with the next choice. Copy the pointer to keep hold of one pilot.
    const std::shared_ptr<PilotData>& Shown() const { return curSelectedPilot; }
    const OrderedMap<PilotType, Handle<Btn_PilotItemSAComponent>>& Cells() const { return mAllPilotItemDic; }

private:
    void OnDisposed() override;
    void InitBtnListener();
    void InitPilotItemList();
    void RefreshSelectedTag();
    void ShowFigure();
    void ShowBuyButtons();
    void SetBtnsEnable(bool enable);
    void Back();
    void OnSelect();
    void OnUpgrade();
    void OpenUpgrade();
    void OnPaymentResult(const std::string& payId);
    // Turns a step that wants the window into a callback without arguments, so the step gets the
    // window as a parameter and need not capture it.
    std::function<void()> WhileOpen(std::function<void(UI_SelectPilot&)> step);

    std::shared_ptr<PilotData> curSelectedPilot;
    PilotType mLastSelectedType = PilotType::PilotIndex0;
    OrderedMap<PilotType, Handle<Btn_PilotItemSAComponent>> mAllPilotItemDic;
    std::string mPilotLvStr;
    int mPilotMaxLv = 1;
    bool isRuleAct = false;
    // A plain handle, not a view: it has no node name to be found by and stays empty until code
    // assigns it.
    Handle<Node> mAnimAnchor;

    // The string, not the member's name, picks the node, as here where the two differ.
    View<Node> Content_Main{this, "SelectPilot"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> Btn_Restore{this, "Btn_Restore"};
    View<Node> Pilot_Pos{this, "Pilot_Pos"};
    View<Node> Pilot_Pos_EN{this, "Pilot_Pos_EN"};
    View<Image> Img_PilotPortrait{this, "Img_PilotPortrait"};
    View<Text> Text_PilotName{this, "Text_PilotName"};
    View<Text> Text_PilotLv{this, "Text_PilotLv"};
    View<Text> Text_Hp{this, "Text_Hp"};
    View<Text> Text_Atk{this, "Text_Atk"};
    View<Node> SkillInfo{this, "SkillInfo"};
    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Text> Text_SkillName{this, "Text_SkillName"};
    View<Text> Text_SkillDesc{this, "Text_SkillDesc"};
    View<Node> Text_PilotSelected{this, "Text_PilotSelected"};
    View<Button> Btn_PilotStats{this, "Btn_PilotStats"};
    View<Button> Btn_View{this, "Btn_View"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Button> Btn_Upgrade{this, "Btn_Upgrade"};
    View<Node> Upgrade_Disable{this, "Upgrade_Disable"};
    // A path: the mark is named as a child of the upgrade button, so moving it in the layout
    // breaks this string.
    View<Node> Mark_Hint_Upgrade{this, "Btn_Upgrade/Mark_Hint_Upgrade"};
    View<Button> Btn_GoldBuy{this, "Btn_GoldBuy"};
    View<Text> Text_TMP_Gold{this, "Text_TMP_Gold"};
    View<Button> Btn_GemBuy{this, "Btn_GemBuy"};
    View<Text> Text_TMP_Gem{this, "Text_TMP_Gem"};
    View<Button> Btn_PayBuy{this, "Btn_PayBuy"};
    View<Text> Text_TMP_Pay{this, "Text_TMP_Pay"};
    View<Button> Btn_DailyReward{this, "Btn_DailyReward"};
    View<Button> Btn_VTCoin{this, "Btn_VTCoin"};
    View<Text> Text_VTCoin{this, "Text_VTCoin"};
    View<Button> Panel_Pilot_Rule{this, "Panel_Pilot_Rule"};
    // The same node as the view above, seen through another component; the node needs both a
    // Button and a CanvasGroup.
    View<CanvasGroup> Panel_Pilot_Rule_Group{this, "Panel_Pilot_Rule"};
    View<Node> Rule_PopUp{this, "Rule_PopUp"};
    View<Text> Text_Rule{this, "Text_Rule"};
    View<Button> Btn_Close_Panel_Pilot_Rule{this, "Btn_Close_Panel_Pilot_Rule"};
    View<Btn_PilotItemSAComponent> Btn_PilotItem{this, "Btn_PilotItem"};
};
