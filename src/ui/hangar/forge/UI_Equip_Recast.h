/*
 * Declares the window that gives one piece another suit, and the small component that shows one
 * suit to choose. InitWithData supplies the piece and the place where it is worn. Materials then
 * come and go through AddItemToForge and RemoveItemFromForge, which are public along with
 * Candidates and CoreCost so that code outside the window can fill the bench and read its list and
 * price. The pieces are held by shared pointers, while the cells that show them are held by
 * handles. The longer steps, RecastSuit and OprateSuitRuleDes, are routines rather than plain
 * calls.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class EnhancedScrollConrollerNew;
class ItemEquip;
class ItemEquipForge;
struct SuitRecastData;

/// One suit to choose with a remake card: the piece as it would be in that suit, and a check mark on the chosen one.
class LegendSAComponent final : public Component {
public:
    // Shared ownership keeps the piece alive for as long as this component holds it. The type is
    // only forward declared here, so code that reads its fields must include the full header.
    std::shared_ptr<BaseEquipmentData> mEquipData;

    // The views are tied to this instance and find their targets by string. The compiler does not
    // check these strings, so a node renamed in the layout must be renamed here too.
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Quality{this, "Text_Quality"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Image> Icon_Equip{this, "Icon_Equip"};
    View<Image> Icon_Suit{this, "Icon_Suit"};
    View<Image> Icon_Type{this, "Icon_Type"};
    View<Node> Check_Box{this, "Check_Box"};

private:
    void OnStart() override;
    void OnClick();
};

/// Remakes the suit of a red piece: two materials of the kinds that its recipe names, and evolution cores, give it
/// another suit, or with a remake card the suit that the player chooses. It keeps the highest level of the three, and
/// the materials' upgrades come back. Every twenty points of remakes win a free card.
class UI_Equip_Recast final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Equip_Recast";

    /// `pos` is where the piece is worn, or eNone.
    void InitWithData(std::shared_ptr<BaseEquipmentData> data, EquipGoodPos pos);
    void Init() override;
    void AddItemToForge(const std::shared_ptr<BaseEquipmentData>& piece, Vec3 from);
    void RemoveItemFromForge(const std::shared_ptr<BaseEquipmentData>& piece);

    // Returns a reference into the window's own list, so a caller must not keep it after the
    // window is gone. The pointer is followed without a test, so MTDataList must never be set to
    // null.
    const SharedList<BaseEquipmentData>& Candidates() const { return *MTDataList; }
    // Reads the stored cost without working it out again, so it gives 0 until costMtCount has been
    // set.
    int CoreCost() const { return costMtCount; }

private:
    void OnDisposed() override;
    void DrawGoal();
    void DrawCounter();
    void DrawCores(int need);
    void FitBench();
    bool IsFirstSlotKey(int key) const;
    Handle<ItemEquipForge> SlotFor(const BaseEquipmentData& piece) const;
    void RefreshEvolutionItemState();
    void CheckCost();
    void OnRemake();
    void SendRemake(bool useCard);
    void ShowOptionalUI();
    void OnConfirmSuit();
    // Both numbers are passed by value, so the routine works on its own copies even if the
    // window's fields change before it ends.
    Routine RecastSuit(int counter, int cards);
    /// Opens or closes the rules panel.
    Routine OprateSuitRuleDes();
    void OnBackKey();
    void CloseWindow();

    std::shared_ptr<BaseEquipmentData> mGoalData;
    EquipGoodPos mEquipedPos = EquipGoodPos::eNone;
    Handle<ItemEquip> mGoalItem;
    // The four indices start at -1, which no list position can have, so that position 0 stays a
    // real choice.
    int mtIndex1 = -1;
    int mtIndex2 = -1;
    int mtIndex1_ = -1;
    int mtIndex2_ = -1;
    int costMtCount = 0;
    int OrCostMtCount = 0;
    // Handles do not keep a cell alive and turn empty when it is destroyed, so test one before
    // using it.
    std::vector<Handle<ItemEquipForge>> mSelectItemList;
    // Allocated together with the window, so Candidates works before any piece is set. The
    // selected pieces below are a plain member instead.
    std::shared_ptr<SharedList<BaseEquipmentData>> MTDataList = std::make_shared<SharedList<BaseEquipmentData>>();
    SharedList<BaseEquipmentData> mSelectedDataList;
    int mInputIndex = 0;
    bool isRuleAct = false;
    std::string mAbSureStr;
    bool mIsInit_ = false;
    std::string mCountPattern;
    std::string mCouponPattern;
    std::vector<Handle<LegendSAComponent>> mLegends;

    View<Node> Panel_Equip_Recast{this, "Panel_Equip_Recast"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> Equip_Ultimate_Pos{this, "Equip_Ultimate_Pos"};
    View<Text> Text_Name_Equip_Recast{this, "Text_Name_Equip_Recast"};
    View<Node> Equip_Mythical_Pos1{this, "Equip_Mythical_Pos1"};
    View<Node> Equip_Mythical_Pos2{this, "Equip_Mythical_Pos2"};
    View<EnhancedScrollConrollerNew> MaterialList{this, "MaterialList"};
    View<Node> Text_Evolution_empty{this, "Text_Evolution_empty"};
    View<Text> Text_Evolution_Count{this, "Text_Evolution_Count"};
    View<Button> Btn_Clear_Recast{this, "Btn_Clear_Recast"};
    View<Button> Btn_Recast{this, "Btn_Recast"};
    View<Button> Btn_Info_Recast{this, "Btn_Info_Recast"};
    View<Node> Bg_Input_Num{this, "Bg_Input_Num"};
    // Given as a path under Bg_Input_Num, unlike the bare names around it, so moving this text in
    // the layout breaks the lookup.
    View<Text> Text_Input{this, "Bg_Input_Num/Text_Input"};
    View<Text> Text_RetrofitCard_Tips{this, "Text_RetrofitCard_Tips"};
    View<Text> Text_RecastNum{this, "Text_RecastNum"};
    View<Slider> Slider_Recast{this, "Slider_Recast"};
    View<Text> Text_TMP_RetrofitCardNum{this, "Text_TMP_RetrofitCardNum"};

    // This panel is itself a button, so it can take clicks directly, whereas the optional panel
    // below is a plain node.
    View<Button> Panel_Evolution_Rule{this, "Panel_Evolution_Rule"};
    View<Node> PopupEvolutionRule{this, "PopupEvolutionRule"};
    View<Button> Btn_Close_EvolutionRule{this, "Btn_Close_EvolutionRule"};

    View<Node> Panel_Evolution_Optional{this, "Panel_Evolution_Optional"};
    View<Node> PopupEvolutionUseOrNot{this, "PopupEvolutionUseOrNot"};
    View<Button> Btn_Cancel_Use{this, "Btn_Cancel_Use"};
    View<Button> Btn_Confirm_Use{this, "Btn_Confirm_Use"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> PopupEvolutionOptional{this, "PopupEvolutionOptional"};
    View<Text> Text_Retrofit_Coupon_Count{this, "Text_Retrofit_Coupon_Count"};
    View<LegendSAComponent> Legend{this, "Legend"};
    View<Button> Btn_Retrofit_Coupon{this, "Btn_Retrofit_Coupon"};
    View<Node> PopupEvolutionChangeAttribution{this, "PopupEvolutionChangeAttribution"};
    View<Text> Text_Ab{this, "Text_Ab"};
    View<Button> Btn_Cancel_Ab{this, "Btn_Cancel_Ab"};
    View<Button> Btn_Confirm_Ab{this, "Btn_Confirm_Ab"};
};
