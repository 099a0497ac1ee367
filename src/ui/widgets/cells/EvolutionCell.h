/*
 * Declares the list cell of an evolution recipe. It keeps the record, one pooled tile for the goal
 * piece and two parallel sets of views, numbered 1 and 2, for the materials.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

struct EvolutionData;
class BaseEquipmentData;
class ItemEquip;

/// One evolution recipe of the forge: two materials and the piece they make. A material that the player lacks is
/// greyed; the mark shows when both are there. "Make" tells the forge by "Evolution_Todo".
class EvolutionCell final : public RecycleScrollerCell {
public:
    void SetData(const std::shared_ptr<EvolutionData>& recipe);
    void InitUI();
    // Takes the opposite of the make tag: true greys the frame, the picture and the back of the
    // type icon, while the type icon and the level keep their colours.
    void SetEquipGray1(bool gray);
    void SetEquipGray2(bool gray);

    View<Text> Text_Name_Evolution{this, "Text_Name_Evolution"};
    View<Text> EquipLv_1{this, "EquipLv_1"};
    View<Text> EquipLv_2{this, "EquipLv_2"};
    View<Node> Equip_Ultimate_Pos{this, "Equip_Ultimate_Pos"};
    View<Button> Btn_Make_Evolution{this, "Btn_Make_Evolution"};
    View<Button> Btn_Goal_Info{this, "Btn_Goal_Info"};
    View<Node> Mark_EvolutionMake{this, "Mark_EvolutionMake"};
    View<Image> EquipBg_1{this, "EquipBg_1"};
    View<Image> EquipBg_2{this, "EquipBg_2"};
    View<Image> EquipIcon_1{this, "EquipIcon_1"};
    View<Image> EquipIcon_2{this, "EquipIcon_2"};
    View<Image> EquipTypeBg_1{this, "EquipTypeBg_1"};
    View<Image> EquipTypeBg_2{this, "EquipTypeBg_2"};
    View<Image> EquipTypeIcon_1{this, "EquipTypeIcon_1"};
    View<Image> EquipTypeIcon_2{this, "EquipTypeIcon_2"};

    bool WaitToCheckGray = false;

private:
    // The views of one material, so that DrawMaterial can paint either. InitUI fills it by
    // position, so a change in the order of the members must be made there as well.
    struct Material {
        Handle<Text> level;
        Handle<Image> back, typeBack, type, icon;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void DrawMaterial(const BaseEquipmentData& piece, const Material& views, bool first);
    void ApplyGrays();

    std::shared_ptr<EvolutionData> mData;
    // Empty until a recipe with a goal piece is painted, then kept for later recipes until
    // OnDestroy.
    Handle<ItemEquip> mGoalEquip;
    std::string lvStr;
    // Set by OnStart; before that SetData only stores the recipe.
    bool isStart = false;
};
