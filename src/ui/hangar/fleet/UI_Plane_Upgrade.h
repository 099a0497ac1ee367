#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/hangar/PlaneAnchors.h"
#include "ui/hangar/cells/Bg_StatusSAComponent.h"

class ItemData;
class PlayerPlaneData;

/// One plane in detail: its numbers with their gain a level, its extra abilities and the level that opens each, and
/// one level a click for gold and power crystals. A plane not owned shows its buy button instead. The levels are
/// applied at once and collected into one request, which goes when the window is destroyed.
class UI_Plane_Upgrade final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Plane_Upgrade";

    /// Opens it on "PopUp" for that plane; null where it cannot open.
    static Handle<UI_Plane_Upgrade> OpenFor(std::shared_ptr<PlayerPlaneData> plane, bool onlyShow = false);

    /// Keeps the plane and starts its batch, after sending what the last one held.
    void InitWithData(std::shared_ptr<PlayerPlaneData> plane);
    /// Before the window starts: no buttons, no costs, no batch of its own.
    void InitOnlyShowUI() { isOnlyShowUI = true; }
    void Init() override;

    /// One level, as a click does.
    void UpgradeStep();
    void CheckCoinCount();
    void CheckMaterialCount();
    void PlaneUpgradeLockedTips();
    void PopUpBuyUpGradePlaneGift();
    void CloseWindow();

    const std::shared_ptr<PlayerPlaneData>& Plane() const { return mPlaneData; }
    int CostGold() const { return costGoldCount; }
    int CostMaterial() const { return costMaterialCount; }

private:
    void OnDisposed() override;
    void InitListener();
    void InitUI();
    void InitABList();
    void CheckIsLocked();
    void ShowVariableInfo();
    void WriteNumbers();
    void InitWithBuyInfo();
    void BuyPlaneSuccess();
    void RefreshMaterial();
    void OnPaymentResult(const std::string& payId);
    void ShowLevelUpEffect();
    Routine AsyncPlaneModel();
    Routine PopGiftLater(int giftType);

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    std::shared_ptr<ItemData> mMaterialData;
    int costGoldCount = 0;
    int costMaterialCount = 0;
    bool isGoldEnough = false;
    bool isMaterialEnough = false;
    bool isOnlyShowUI = false;
    /// The plane was for sale when the window drew it, and has not been bought here since.
    bool mInBuyView = false;
    std::string mPlaneLvStr;
    std::string mMaterialStr;
    std::string Text_VTCoin_Need_Text_Bak;
    std::vector<Handle<Bg_StatusSAComponent>> mAbItemList;
    PlaneAnchors mAnchors;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Panel{this, "Backdrop"};
    View<Image> RI_HeroModelView{this, "RI_HeroModelView"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Text> Text_PlaneName{this, "Text_PlaneName"};
    View<Text> Text_PlaneLv{this, "Text_PlaneLv"};
    View<Text> Text_AtkNum{this, "Text_AtkNum"};
    View<Text> Text_HpNum{this, "Text_HpNum"};
    View<Text> Text_AtkNumPlus{this, "Text_AtkNumPlus"};
    View<Text> Text_HpNumPlus{this, "Text_HpNumPlus"};
    View<Node> Bg_Material{this, "Bg_Material"};
    View<Button> Material_Item{this, "Material_Item"};
    View<Image> Icon_Item{this, "Material_Item/Icon_Item"};
    View<Text> Text_MaterialName{this, "Text_MaterialName"};
    View<Text> Text_CoinNum{this, "Text_CoinNum"};
    View<Node> Text_MaxLevel{this, "Text_MaxLevel"};
    View<Node> NotUpgrade{this, "NotUpgrade"};
    View<Text> Text_TMP_NeedLevel{this, "Text_TMP_NeedLevel"};
    View<Node> Mask_Locked{this, "Mask_Locked"};
    View<Node> Btn_Group{this, "Btn_Group"};
    View<Button> Btn_Upgrade{this, "Btn_Upgrade"};
    View<Node> Mark_Hint_Upgrade{this, "Btn_Upgrade/Mark_Hint_Upgrade"};
    View<Button> Btn_GoldBuy{this, "Btn_GoldBuy"};
    View<Text> Text_TMP_Gold{this, "Text_TMP_Gold"};
    View<Button> Btn_GemBuy{this, "Btn_GemBuy"};
    View<Text> Text_TMP_Gem{this, "Text_TMP_Gem"};
    View<Button> Btn_PayBuy{this, "Btn_PayBuy"};
    View<Button> Btn_DailyReward{this, "Btn_DailyReward"};
    View<Button> Btn_VTCoin{this, "Btn_VTCoin"};
    View<Text> Text_VTCoin_Own{this, "Text_VTCoin_Own"};
    View<Text> Text_VTCoin_Need{this, "Text_VTCoin_Need"};
    View<Bg_StatusSAComponent> Bg_Status{this, "Bg_Status"};
    View<Node> mLevelUpParticle_{this, "LevelUpParticle"};
};
