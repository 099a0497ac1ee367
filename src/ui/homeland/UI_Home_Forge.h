#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class EnhancedScrollController_HomeForge;
class Item_HomeForge;
class RewardItems;
struct HL_CannonData;

/// The home base's forge: three units of one kind of cannon, of any levels, fuse on the server into one of the kind
/// that their row names. The grid lists every unit below grade SS; once one unit is in a slot, the other kinds are
/// locked, and once three are in, everything else is.
class UI_Home_Forge final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Home_Forge";
    static constexpr int kSlots = 3;
    static constexpr float kFlyInSeconds = 0.3f;

    void Init() override;
    /// Into the first empty slot, flying in from that world position; nothing when the slots are full.
    void AddItemToForge(const std::shared_ptr<HL_CannonData>& unit, Vec3 from);
    /// Empties the slot that shows this very record.
    void RemoveItemFromForge(const std::shared_ptr<HL_CannonData>& unit);
    /// Lists the units anew, with the slots emptied.
    void RefreshCannonShow();
    /// The server's id of a unit.
    static int CalculateIndex(const HL_CannonData& unit);

    const SharedList<HL_CannonData>& Units() const { return *mUnits; }
    const std::array<Handle<Item_HomeForge>, kSlots>& Slots() const { return mSelectItemList; }

private:
    void OnDisposed() override;
    /// Marks the kinds that have three units or more, which go first; shows forge-all when any has.
    void CheckMark(SharedList<HL_CannonData>& units);
    void RefreshForgeItemState();
    /// 0 choose a cannon, 1 put in more, 2 forge.
    void ShowTextTips(int index);
    void Forge();
    Routine WaitNetForge(std::shared_ptr<RewardItems> increase);
    void OprateFuseRuleDes();
    void ReturnSlotsAndClose();

    std::array<Handle<Item_HomeForge>, kSlots> mSelectItemList;
    std::shared_ptr<SharedList<HL_CannonData>> mUnits = std::make_shared<SharedList<HL_CannonData>>();

    View<Node> Panel_Fuse{this, "Panel_Fuse"};
    View<Button> Home_Fuse_Rule{this, "Home_Fuse_Rule"};
    View<Node> PopupFuseRule{this, "PopupFuseRule"};
    View<Button> Btn_Close_FuseRule{this, "Btn_Close_FuseRule"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Info_Fuse{this, "Btn_Info_Fuse"};
    View<Button> Btn_Forge{this, "Btn_Forge"};
    View<Button> Btn_ForgeAll{this, "Btn_ForgeAll"};
    View<Node> Forge_Item_1_Pos{this, "Forge_Item_1_Pos"};
    View<Node> Forge_Item_2_Pos{this, "Forge_Item_2_Pos"};
    View<Node> Forge_Item_3_Pos{this, "Forge_Item_3_Pos"};
    View<Node> Text_Fuse_empty{this, "Text_Fuse_empty"};
    View<Node> Text_Select_Turret{this, "Text_Select_Turret"};
    View<Node> Text_Insert_Turret{this, "Text_Insert_Turret"};
    View<Node> Text_Forge_Click{this, "Text_Forge_Click"};
    View<Node> SkeletonView_npc_2{this, "SkeletonView_npc_2"};
    View<Node> SkeletonView_npc_2_en{this, "SkeletonView_npc_2_en"};
    View<EnhancedScrollController_HomeForge> EnhancedScrollController_HomeForge{this,
                                                                                "EnhancedScrollController_HomeForge"};
};
