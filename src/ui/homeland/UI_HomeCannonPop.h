#pragma once

#include <memory>
#include <string_view>

#include "game/modes/homeland/HomelandRecords.h"
#include "ui/homeland/HomeUpgradeWindow.h"

class HomelandCannonData;

/// One cannon of the home base: its picture, stats and level. A stored cannon can be raised, chosen for a slot of the
/// selected platform or dismantled; one on a slot can be raised or taken off; a preview only shows.
class UI_HomeCannonPop final : public HomeUpgradeWindow {
public:
    static constexpr std::string_view kName = "UI_HomeCannonPop";

    /// `equip` is true for a cannon in store, false for one on a slot of the selected platform.
    void InitWith(std::shared_ptr<HL_CannonConfigData> placement, bool equip);
    /// Shows the cannon and nothing that acts on it.
    void InitWithPop(std::shared_ptr<HL_CannonData> cannon);
    void Init() override;

    const std::shared_ptr<HL_CannonData>& Data() const { return mData_; }

    std::shared_ptr<HL_CannonData> mData_;
    std::shared_ptr<HL_CannonConfigData> mHLCannonConfigData_;
    std::shared_ptr<HomelandCannonData> mHomelandCannonData_;
    bool mEquip_ = true;
    bool isShowPop = false;

private:
    void OnCreate() override;
    void OnDisposed() override;
    std::shared_ptr<HL_DataBase> Record() const override { return mData_; }
    const HomelandUnit* Unit() const override;
    Cost CostAt(int level) const override;
    void OnMaterialShort() override;
    void OnStepTried() override;
    void RefreshUI() override;
    Handle<Node> LevelLabel() const override;
    void DrawLevel() override;
    std::vector<Handle<Button>> LockedByTap() const override;
    std::vector<std::pair<Handle<Node>, std::function<void()>>> StatLines() override;
    Handle<Node> ParticleAnchor() const override;

    void InitUI();
    void InitButtonEvent();
    void HideDemountBtn();
    void OnPaymentResult(const std::string& payId);
    void UpgradeCannon();

    std::string mEnergyStr_;

    View<Button> Btn_Equip_Close{this, "Btn_Equip_Close"};
    View<Image> Bg_Cannon{this, "Bg_Cannon"};
    View<Image> Icon_Cannon{this, "Icon_Cannon"};
    View<Image> Battery_Atk_Show{this, "Battery_Atk_Show"};
    View<Text> Text_TMP_CannonName{this, "Text_TMP_CannonName"};
    View<Text> Text_TMP_Quality{this, "Text_TMP_Quality"};
    View<Text> Text_TMP_Desc_Cannon{this, "Text_TMP_Desc_Cannon"};
    View<Text> Text_EnergyNum{this, "Text_EnergyNum"};
    View<Text> Text_TMP_EquipLv{this, "Text_TMP_EquipLv"};
    View<Node> StatsGroup{this, "StatsGroup"};
    View<Text> Text_TMP_StatsDesc_Home_Energy{this, "Text_TMP_StatsDesc_Home_Energy"};
    View<Text> Text_TMP_StatsDesc_Home_Atk{this, "Text_TMP_StatsDesc_Home_Atk"};
    View<Text> Text_TMP_StatsDesc_Home_Hp{this, "Text_TMP_StatsDesc_Home_Hp"};
    View<Node> MaterialGroup{this, "MaterialGroup"};
    View<Node> UpgradeMaterial{this, "UpgradeMaterial"};
    View<Button> Material_Item{this, "Material_Item"};
    View<Image> Icon_Item{this, "Material_Item/Icon_Item"};
    View<Text> Text_TMP_MaterialName{this, "Text_TMP_MaterialName"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Node> Text_TMP_LevelMax{this, "Text_TMP_LevelMax"};
    View<Node> BtnGroup{this, "BtnGroup"};
    View<Button> Btn_Equip{this, "Btn_Equip"};
    View<Button> Btn_Unequip{this, "Btn_Unequip"};
    View<Button> Btn_Dismantle{this, "Btn_Dismantle"};
    View<Button> Btn_Equip_Upgrade{this, "Btn_Equip_Upgrade"};
    View<ButtonExtension> Btn_Equip_Upgrade_Press{this, "Btn_Equip_Upgrade"};
    View<Node> Mark_Hint_Upgrade{this, "Btn_Equip_Upgrade/Mark_Hint_Upgrade"};
};
