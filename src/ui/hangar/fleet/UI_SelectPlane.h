#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/OrderedMap.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/hangar/fleet/PlaneCells.h"
#include "ui/widgets/kit/TopMenu.h"

class PlayerPlaneData;

/// The hangar's planes: one cell for each, in the order of their sort ids, and the one shown with its numbers, its
/// skill and exactly the buttons that its state calls for: view and buy while it is not owned, select while it is
/// owned and not flown, upgrade once owned. Choosing a plane is kept at once, and told to the server.
class UI_SelectPlane final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_SelectPlane";
    /// The list's viewport and a cell's height, for scrolling a cell into view.
    static constexpr float scrollViewHight = 376.f;
    static constexpr float cellHight = 160.f;

    void Init() override;

    /// Turns on that plane's cell, which shows it; nothing for a plane without one.
    void SelectPlaneByIndex(int index);
    void OnPlaneItemSelected(int index);
    void RefreshPlaneVariableInfo();
    void CheckBtnUpgrade();
    void BuyPlaneSuccess();
    void RefreshPlaneInfo_IOS();
    void RefreshTopInfo();
    void RefreshAvatar();

    const std::shared_ptr<PlayerPlaneData>& Shown() const { return curSelectedPlane; }
    const OrderedMap<int, Handle<Btn_PlaneItemSAComponent>>& Cells() const { return mAllPlaneItemDic; }
    bool CanUpgrade() const { return mCanUpgrade; }

private:
    void OnDisposed() override;
    void InitTopInfo();
    void InitPlaneItemList();
    void RefreshSelectedTag();
    void CheckPlaneItemPosAnScroll(int index);
    /// The skill box under the figures, with the skill's icon and name and the plane's description; a plane that
    /// brings no skill shows its description there alone.
    void ShowSkill();
    void ShowVideo();
    void ShowBuyButtons();
    void Back(bool hideAnchor);
    void OnSelect();
    void OnUpgrade();
    void OnPayBuy();
    void OnPaymentResult(const std::string& payId);
    Routine RefreshPlaneModelInSelectPlane();
    static bool IsUpgradeOpen();
    /// A purchase's answer may come after the window has gone: what it does to the window is then left undone.
    std::function<void()> WhileOpen(std::function<void(UI_SelectPlane&)> step);

    std::shared_ptr<PlayerPlaneData> curSelectedPlane;
    OrderedMap<int, Handle<Btn_PlaneItemSAComponent>> mAllPlaneItemDic;
    int mLastSelectedIndex = 0;
    Handle<Node> mPlaneObj_Select;
    Handle<Node> mPlaneModel_;
    std::string mPlaneModelPath_;
    std::string mPlaneLvStr;
    int mPlaneMaxLv = 1;
    /// Upgrades are open, or a plane has been bought in the store since the window opened.
    bool mCanUpgrade = false;

    View<TopMenu> Top{this, "TopMenu"};
    View<Node> SelectPlane{this, "SelectPlane"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> Btn_Restore{this, "Btn_Restore"};
    View<Image> RI_HeroModelView{this, "RI_HeroModelView"};
    View<Text> Text_PlaneName{this, "Text_PlaneName"};
    View<Text> Text_PlaneLv{this, "Text_PlaneLv"};
    View<Text> Text_Hp{this, "Text_Hp"};
    View<Text> Text_Atk{this, "Text_Atk"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Node> VideoShow{this, "VideoShow"};
    View<Node> PlaneSkillInfo{this, "PlaneSkillInfo"};
    /// Where the name, level and figures stand over a skill box, read once.
    View<Text> Text_PlaneSkill{this, "PlaneSkillInfo/Text_PlaneSkill"};
    View<Image> Icon_PlaneSkill{this, "Icon_PlaneSkill"};
    View<Text> Text_SkillName{this, "PlaneSkillInfo/Text_SkillName"};
    View<Text> Text_PlaneDesc{this, "PlaneDescInfo/Text_PlaneDesc"};
    View<Node> PlaneDescInfo{this, "PlaneDescInfo"};
    View<Node> Text_PlaneSelected{this, "Text_PlaneSelected"};
    View<Button> Btn_View{this, "Btn_View"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Button> Btn_Upgrade{this, "Btn_Upgrade"};
    View<Node> Upgrade_Disable{this, "Upgrade_Disable"};
    View<Node> Mark_Hint_Upgrade{this, "Btn_Upgrade/Mark_Hint_Upgrade"};
    View<Button> Btn_GoldBuy{this, "Btn_GoldBuy"};
    View<Text> Text_TMP_Gold{this, "Text_TMP_Gold"};
    View<Button> Btn_GemBuy{this, "Btn_GemBuy"};
    View<Text> Text_TMP_Gem{this, "Text_TMP_Gem"};
    View<Button> Btn_PayBuy{this, "Btn_PayBuy"};
    View<Button> Btn_DailyReward{this, "Btn_DailyReward"};
    View<Button> Btn_VTCoin{this, "Btn_VTCoin"};
    View<Text> Text_VTCoin{this, "Text_VTCoin"};
    View<Node> Content{this, "Content"};
    View<Btn_PlaneItemSAComponent> Btn_PlaneItem{this, "Btn_PlaneItem"};
};
