#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/equipment/EquipmentTypes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/input/ButtonExtension.h"

class BaseEquipmentData;
class ItemData;

/// A line of the piece's stats: its text, and the lock of the tier that a locked bonus needs.
class Text_TMP_StatsDescSAComponent final : public Component {
public:
    View<Text> mText{this, "."};
    View<Node> Icon_StatsLocked_Rare{this, "Icon_StatsLocked_Rare"};
    View<Node> Icon_StatsLocked_Epic{this, "Icon_StatsLocked_Epic"};
    View<Node> Icon_StatsLocked_Legendary{this, "Icon_StatsLocked_Legendary"};
};

/// A line of the suit's bonuses: its text, and how many worn pieces of the suit it needs while it is locked.
class Text_TMP_SuitDescSAComponent final : public Component {
public:
    View<Text> mText{this, "."};
    View<Node> Icon_StatsLocked{this, "Icon_StatsLocked"};
    View<Text> Text_Locked{this, "Icon_StatsLocked/Text_Locked"};
};

/// One piece of equipment: its picture, stats, bonuses and suit, and for the player's own pieces the buttons that
/// wear, take off, recast, dismantle and upgrade it. Each level-up is applied at once and collected into one request,
/// which goes before any other action of the window and when it closes.
class UI_Equip_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Equip_Popup";
    /// Buttons stay locked this long after an upgrade click, while its animation plays.
    static constexpr float kClickLockSeconds = 0.7f;
    static constexpr int kHintClicks = 3;

    /// Starts the piece's batch and draws what never changes. `pos` is its slot, or eNone for a piece not worn.
    void InitWithData(std::shared_ptr<BaseEquipmentData> data, EquipGoodPos pos);
    void Init() override;

    /// One level, as a click (false) or a repeat of a held press (true) does.
    void UpgradeStep(bool longPress);
    void CloseWindow();

    const std::shared_ptr<BaseEquipmentData>& Data() const { return mData; }
    int CostGold() const { return costGoldCount; }
    int CostMaterial() const { return costMaterialCount; }
    Handle<Button> UpgradeButton() const { return *Btn_Equip_Upgrade; }

    /// Set by the opener before InitWithData: no actions, costs or per-level gain; the piece is someone else's.
    bool mIsChatShow_ = false;
    bool mIsOtherPlayerEqTag_ = false;

private:
    void OnDisposed() override;
    void ShowExtraSkills();
    void ShowSuitSkills();
    void ShowVariableInfo();
    void RefreshBaseInfo();
    /// The stats' box as tall as its lines, up to the template's height, and the frame by as much.
    void FitStatsBox();
    void LateUpdate() override;
    void CheckEquipBtn();
    void OnEquipClick();
    void Equip();
    void OnUnequipClick();
    void OnRecastClick();
    void OnDismantleClick();
    void OnMaterialClick();
    void OnPaymentResult(const std::string& payId);
    Routine ShowUpgradeAct(bool longPress);
    void SetButtonsInteractable(bool interactable);
    bool IsTakenOnSkillSlot(EquipGoodPos slot) const;
    /// The piece's dismantle has gone unanswered: the window does nothing with the piece until its answer.
    bool IsBeingDismantled() const;
    Handle<Text_TMP_StatsDescSAComponent> StatLine(int index);
    Handle<Text_TMP_SuitDescSAComponent> SuitLine(int index);

    std::shared_ptr<BaseEquipmentData> mData;
    EquipGoodPos mEquipedPos = EquipGoodPos::eNone;
    std::shared_ptr<ItemData> mMaterialData;
    int costGoldCount = 0;
    int costMaterialCount = 0;
    std::string lvStr;
    std::string materialNumStr;
    int ClickUpdateTimes = 0;
    Handle<Node> mEquipClickTip;
    std::vector<Handle<Text_TMP_StatsDescSAComponent>> mStatLines;
    std::vector<Handle<Text_TMP_SuitDescSAComponent>> mSuitLines;

    View<Button> Btn_Equip_Close{this, "Btn_Equip_Close"};
    View<Button> Panel{this, "Backdrop"};
    View<Image> Icon_Equip{this, "Icon_Equip"};
    View<Image> SkillIcon{this, "SkillIcon"};
    View<Image> SkillBg{this, "SkillBg"};
    View<Image> Bg_Equip{this, "Bg_Equip"};
    View<Image> Bg_Equip_Type{this, "Bg_Equip_Type"};
    View<Image> Icon_EquipType{this, "Icon_EquipType"};
    View<Image> Bg_Suit_Type{this, "Bg_Suit_Type"};
    View<Text> Text_TMP_EquipName{this, "Text_TMP_EquipName"};
    View<Text> Text_TMP_Quality{this, "Text_TMP_Quality"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Text> Text_TMP_Desc{this, "Text_TMP_Desc"};
    View<Text_TMP_StatsDescSAComponent> Text_TMP_StatsDesc{this, "Text_TMP_StatsDesc"};
    View<Node> Bg_Crossbar{this, "Bg_Crossbar"};
    View<Node> Bg_Equip_SuitStats{this, "Bg_Equip_SuitStats"};
    View<Text_TMP_SuitDescSAComponent> Text_TMP_SuitDesc{this, "Text_TMP_SuitDesc"};
    View<Node> MaterialGroup{this, "MaterialGroup"};
    View<Node> UpgradeMaterial{this, "UpgradeMaterial"};
    View<Button> Material_Item{this, "Material_Item"};
    View<Image> Icon_Item{this, "Material_Item/Icon_Item"};
    View<Text> Text_TMP_MaterialName{this, "Text_TMP_MaterialName"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Node> Text_TMP_LevelMax{this, "Text_TMP_LevelMax"};
    View<Node> BtnGroup{this, "BtnGroup"};
    View<Button> Btn_Equip{this, "Btn_Equip"};
    View<Node> Mark_Equip{this, "Btn_Equip/Mark_Equip"};
    View<Button> Btn_Unequip{this, "Btn_Unequip"};
    View<Button> Btn_Recast{this, "Btn_Recast"};
    View<Button> Btn_Dismantle{this, "Btn_Dismantle"};
    View<Node> Icon_Disable{this, "Btn_Dismantle/Icon_Disable"};
    View<Button> Btn_Equip_Upgrade{this, "Btn_Equip_Upgrade"};
    View<ButtonExtension> Btn_Equip_Upgrade_Press{this, "Btn_Equip_Upgrade"};
    View<Node> Mark_Hint_Upgrade{this, "Btn_Equip_Upgrade/Mark_Hint_Upgrade"};
    View<Node> mLevelUpParticle_{this, "LevelUpParticle"};
};
