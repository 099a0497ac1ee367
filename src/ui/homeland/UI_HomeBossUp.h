#pragma once

#include <memory>
#include <string_view>

#include "game/modes/homeland/HomelandRecords.h"
#include "ui/homeland/HomeUpgradeWindow.h"

class Bg_Boss_StatusSAComponent;
struct HomelandBossData;

/// One of the player's guardians: its picture, level, stats and the bonuses that its levels bring. Its level is
/// raised step by step, and it is put on or taken off the deck chosen in the defence window.
class UI_HomeBossUp final : public HomeUpgradeWindow {
public:
    static constexpr std::string_view kName = "UI_HomeBossUp";

    void InitWith(std::shared_ptr<HL_BossData> boss);
    void Init() override;

    std::shared_ptr<HL_BossData> mData_;
    std::shared_ptr<HomelandBossData> mHomelandBossData_;
    /// One row for each of the level bonuses, made from the hidden template.
    std::vector<Handle<Bg_Boss_StatusSAComponent>> mBgBossStausItemList_;

private:
    void OnCreate() override;
    void OnDisposed() override;
    std::shared_ptr<HL_DataBase> Record() const override { return mData_; }
    const HomelandUnit* Unit() const override;
    Cost CostAt(int level) const override;
    void OnMaterialShort() override;
    void RefreshUI() override;
    Handle<Node> LevelLabel() const override;
    void DrawLevel() override;
    std::vector<Handle<Button>> LockedByTap() const override;
    std::vector<std::pair<Handle<Node>, std::function<void()>>> StatLines() override;
    Handle<Node> ParticleAnchor() const override;

    void InitUI();
    void DrawBonuses(int level);
    /// The bonuses read as one list, each at the size at which the longest of them fits, once they are laid out.
    Routine MatchBonusSizes();
    /// On the selected deck, or off it.
    void SetBoss(bool isRemove);
    void UpgradeBoss();

    View<Button> Btn_Equip_Close{this, "Btn_Equip_Close"};
    View<Image> Bg_Boss{this, "Bg_Boss"};
    View<Image> Icon_Boss{this, "Icon_Boss"};
    View<Text> Text_TMP_BossName{this, "Text_TMP_BossName"};
    View<Text> Text_TMP_Desc_Boss{this, "Text_TMP_Desc_Boss"};
    View<Text> Text_TMP_EquipLv{this, "Text_TMP_EquipLv"};
    View<Text> Text_TMP_StatsDesc_Home_Atk{this, "Text_TMP_StatsDesc_Home_Atk"};
    View<Text> Text_TMP_StatsDesc_Home_Hp{this, "Text_TMP_StatsDesc_Home_Hp"};
    View<Bg_Boss_StatusSAComponent> Bg_Boss_Status{this, "Bg_Boss_Status"};
    View<Node> UpgradeMaterial{this, "UpgradeMaterial"};
    View<Button> Material_Item{this, "Material_Item"};
    View<Image> Icon_Item{this, "Material_Item/Icon_Item"};
    View<Text> Text_TMP_MaterialName{this, "Text_TMP_MaterialName"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Node> Text_TMP_LevelMax{this, "Text_TMP_LevelMax"};
    View<Node> Icon_Using{this, "Icon_Using"};
    View<Button> Btn_Equip{this, "Btn_Equip"};
    View<Button> Btn_Unequip{this, "Btn_Unequip"};
    View<Button> Btn_Equip_Upgrade{this, "Btn_Equip_Upgrade"};
    View<ButtonExtension> Btn_Equip_Upgrade_Press{this, "Btn_Equip_Upgrade"};
    View<Node> Mark_Hint_Upgrade{this, "Btn_Equip_Upgrade/Mark_Hint_Upgrade"};
};
