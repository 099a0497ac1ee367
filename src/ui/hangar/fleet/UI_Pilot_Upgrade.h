/*
 * Declares the window that shows one pilot and raises its level for gold and material. An opener
 * creates it by kName and then hands over the pilot, either through InitWithData or by writing
 * mPilotData directly, as UI_SelectPilot does. The costs and the flags that say whether they can
 * be met are members, so they last from one redraw to the next, and the two cost getters let other
 * code read them.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/hangar/fleet/Bg_Pilot_StatusSAComponent.h"

// Forward declarations are enough because both types appear here only inside shared_ptr; a source
// that looks into a pilot or an item has to include its header.
class ItemData;
class PilotData;

/// One pilot in detail: figure, numbers with their gain a level, the attributes and the level that opens each, and
/// one level a click for gold and the pilot's badges, each its own request. A pilot not owned shows its buy button.
class UI_Pilot_Upgrade final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Pilot_Upgrade";

    /// Before the window starts: no buttons at all.
    void InitUIOnlyShow() { mOnlyShowUITag = true; }
    // Does nothing but move the pointer into mPilotData. The pilot object is shared and not
    // copied, so a level gained through this window is also seen by whoever else holds it.
    void InitWithData(std::shared_ptr<PilotData> pilot) { mPilotData = std::move(pilot); }
    void Init() override;

    void UpgradeStep();
    void CheckCoinCount();
    void CheckMaterialCount();

    // Both getters return the stored value without working anything out, and give 0 in a new
    // window until a cost has been stored.
    int CostGold() const { return costGoldCount; }
    int CostMaterial() const { return costMaterialCount; }

    /// Set by the opener before the window starts.
    std::shared_ptr<PilotData> mPilotData;

private:
    void OnDisposed() override;
    void InitUI();
    void InitABList();
    void CheckIsLocked();
    void ShowVariableInfo();
    void WriteNumbers();
    void InitUIOfBuy();
    void BuyPilotSuccess();
    void AfterLevelUp();
    void PlayVoiceAndEffect();
    void OnPaymentResult(const std::string& payId);
    void CloseWindow();

    std::shared_ptr<ItemData> mMaterialData;
    int costGoldCount = 0;
    int costMaterialCount = 0;
    bool isGoldEnough = false;
    bool isMaterialEnough = false;
    bool hasPlaySound = false;
    bool mOnlyShowUITag = false;
    std::string mPilotLvStr;
    std::string mMaterialStr;
    std::vector<Handle<Bg_Pilot_StatusSAComponent>> mAbItemList;

    // Each view takes this window and the name of a node. A slash leads from parent to child, as
    // in "Material_Item/Icon_Item", and the member's own name need not match: Panel is bound to
    // "Backdrop".
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Panel{this, "Backdrop"};
    View<Node> Pilot_Pos{this, "Pilot_Pos"};
    View<Node> Pilot_Pos_EN{this, "Pilot_Pos_EN"};
    View<Image> Img_PilotPortrait{this, "Img_PilotPortrait"};
    View<Text> Text_PilotName{this, "Text_PilotName"};
    View<Text> Text_PilotLv{this, "Text_PilotLv"};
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
    View<Text> Text_TMP_Pay{this, "Text_TMP_Pay"};
    View<Button> Btn_DailyReward{this, "Btn_DailyReward"};
    View<Button> Btn_VTCoin{this, "Btn_VTCoin"};
    View<Text> Text_VTCoin{this, "Text_VTCoin"};
    View<Bg_Pilot_StatusSAComponent> Bg_Pilot_Status{this, "Bg_Pilot_Status"};
    View<Node> mLevelUpParticle_{this, "LevelUpParticle"};
};
