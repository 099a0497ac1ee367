/*
 * Declares the platform window on top of HomeUpgradeWindow, which reaches the platform through the
 * private overrides while this class keeps the record, the table data and the views. The record
 * changes with the player, whereas the table data gives limits such as the maximum level and
 * energy.
 */
#pragma once

#include <memory>
#include <string_view>

#include "game/modes/homeland/HomelandRecords.h"
#include "ui/homeland/HomeUpgradeWindow.h"

struct HomelandPlatformData;

/// One of the player's platforms: its model, grade, level, energy and stats. Its level is raised step by step, and a
/// platform on no deck can be placed on the deck chosen in the defence window.
class UI_HomePlatformUp final : public HomeUpgradeWindow {
public:
    static constexpr std::string_view kName = "UI_HomePlatformUp";

    // Call this before Init; with a null record, or one lacking table data, Init wires only the
    // ways to close.
    void InitWith(std::shared_ptr<HL_PlatformData> platform);
    void Init() override;

    // Shared ownership: the window works on the caller's record itself, not on a copy.
    std::shared_ptr<HL_PlatformData> mData_;
    // Looked up from the record's mDataIndex_ in InitWith, and null whenever mData_ is null.
    std::shared_ptr<HomelandPlatformData> mPData_;

private:
    void OnCreate() override;
    void OnDisposed() override;
    // Hands the base class the same record that the equip and upgrade requests are built from.
    std::shared_ptr<HL_DataBase> Record() const override { return mData_; }
    const HomelandUnit* Unit() const override;
    Cost CostAt(int level) const override;
    void RefreshUI() override;
    Handle<Node> LevelLabel() const override;
    void DrawLevel() override;
    std::vector<Handle<Button>> LockedByTap() const override;
    std::vector<std::pair<Handle<Node>, std::function<void()>>> StatLines() override;

    void InitUI();
    void EquipPlatform();
    void UpgradePlatform();

    // Format for the energy line, taken from the label's initial text; Text_EnergyNum shows the
    // bare number and needs none.
    std::string mEnergyStr_;

    View<Button> Btn_Equip_Close{this, "Btn_Equip_Close"};
    View<Node> Bg_Platform_FrameC{this, "Bg_Platform_FrameC"};
    View<Node> Bg_Platform_FrameB{this, "Bg_Platform_FrameB"};
    View<Node> Bg_Platform_FrameA{this, "Bg_Platform_FrameA"};
    View<Node> Bg_Platform_FrameS{this, "Bg_Platform_FrameS"};
    View<Node> Bg_Platform_FrameSS{this, "Bg_Platform_FrameSS"};
    View<Node> Display{this, "Display"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Icon_Using{this, "Icon_Using"};
    View<Text> Text_EnergyNum{this, "Text_EnergyNum"};
    View<Text> Text_TMP_StatsDesc_Home_Energy{this, "Text_TMP_StatsDesc_Home_Energy"};
    View<Text> Text_TMP_StatsDesc_Home_Atk{this, "Text_TMP_StatsDesc_Home_Atk"};
    View<Text> Text_TMP_StatsDesc_Home_Hp{this, "Text_TMP_StatsDesc_Home_Hp"};
    View<Node> UpgradeMaterial{this, "UpgradeMaterial"};
    View<Button> Material_Item{this, "Material_Item"};
    View<Image> Icon_Item{this, "Material_Item/Icon_Item"};
    View<Text> Text_TMP_MaterialName{this, "Text_TMP_MaterialName"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Node> Text_TMP_LevelMax{this, "Text_TMP_LevelMax"};
    View<Button> Btn_Equip{this, "Btn_Equip"};
    // A plain node rather than a button: it is only switched on for a placed platform and has no
    // click handler.
    View<Node> Btn_Unequip{this, "Btn_Unequip"};
    View<Button> Btn_Equip_Upgrade{this, "Btn_Equip_Upgrade"};
    // Second view of the same node as Btn_Equip_Upgrade, reaching its ButtonExtension; both are
    // passed to WireUpgradeButton together.
    View<ButtonExtension> Btn_Equip_Upgrade_Press{this, "Btn_Equip_Upgrade"};
    View<Node> Mark_Hint_Upgrade{this, "Btn_Equip_Upgrade/Mark_Hint_Upgrade"};
};
