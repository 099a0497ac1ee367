#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/items/PlainBinding.h"

class BaseEquipmentData;
class BaseItemData;
class ItemEquip;

/// A line of the fuse's result: what it was, an arrow, and what it is now.
class Info_Item_ForgeSAComponent final : public Component {
public:
    View<Text> Text_TMP_Name{this, "Text_TMP_Name"};
    View<Text> Text_TMP_Before{this, "Text_TMP_Before"};
    View<Node> Img_Arrow{this, "Img_Arrow"};
    View<Text> Text_TMP_Now{this, "Text_TMP_Now"};
};

/// The extra skill that a fuse adds.
class Info_Item_ForgeNewSAComponent final : public Component {
public:
    View<Text> Text_TMP_Name{this, "Text_TMP_Name"};
    View<Text> Text_TMP_Skill{this, "Text_TMP_Skill"};
};

/// Plays what a fuse, recast, evolution or suit remake made: the pieces fly together, the result appears, and then
/// what changed, line by line. Opened for a fuse it books the fuse's tasks; opened for a remake it performs the
/// remake. "Next" shows what the operation gave back.
class UI_Equip_Forge_Pop final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Equip_Forge_Pop";
    static constexpr int kForge = 0;
    static constexpr int kRecast = 1;
    static constexpr int kEvolution = 2;

    /// Before the window starts. `forgeDataList` holds three pieces; the first becomes the result. `success` is not
    /// read.
    void InitWithData(const SharedList<BaseEquipmentData>& forgeDataList, int opType, bool success);
    /// Its first piece is the result. A remake computes its own.
    void SetResult(const SharedList<BaseEquipmentData>& made);
    void SetRetrunItems(SharedList<BaseItemData> items) { mReturnItems = std::move(items); }
    /// Makes this a suit remake that asks for that suit; one that is no suit means a random other one.
    void SetSuitTag(int suitIndex);
    void Init() override;

    const std::shared_ptr<BaseEquipmentData>& GoalEquipData() const { return mGoalEquipData; }
    /// Whether the reveal has ended and the next button shows.
    bool IsRevealed() const { return Btn_Next && Btn_Next->GetNode().IsActiveSelf(); }

    std::vector<Handle<Node>> mForgePosList;
    SharedList<BaseItemData> mReturnItems;

private:
    friend Reflect<UI_Equip_Forge_Pop>;

    void OnDisposed() override;
    void DrawSuitRows();
    void DrawForgeRows();
    void DrawOtherRows();
    void FlyIn();
    void ShowForgeParticle(bool show);
    Routine Reveal();
    void RevealStart();
    void RevealEnd();
    void Skip();
    /// Every text that the reveal fades in, in its order, each with its fade.
    std::vector<std::pair<Handle<Text>, float>> RevealedTexts() const;
    void QuietClose();
    void OnNext();
    void ReturnInputCells();

    std::shared_ptr<BaseEquipmentData> mGoalEquipData;
    std::shared_ptr<BaseEquipmentData> mLastEquipData;
    Handle<ItemEquip> mGoalItem;
    std::vector<Handle<ItemEquip>> mForgeItemList;
    int mOpType_ = kForge;
    std::vector<Handle<Info_Item_Fail_NewSAComponent>> mDecribtion_;
    std::vector<Handle<Info_Item_SetSAComponent>> mSuitDecribtion_;
    bool isRandSuit = false;
    int mTestSuitIndex = 0;
    SharedList<BaseEquipmentData> mInputs;
    RoutineHandle mReveal;

    View<Node> EquipPos{this, "EquipPos"};
    View<Text> Text_TMP_Name{this, "Result/Text_TMP_Name"};
    View<Node> Equip_Info_Forge{this, "Equip_Info_Forge"};
    View<Info_Item_ForgeSAComponent> Info_Item_Forge_Level{this, "Info_Item_Forge_Level"};
    View<Info_Item_ForgeSAComponent> Info_Item_Forge_Base{this, "Info_Item_Forge_Base"};
    View<Info_Item_ForgeNewSAComponent> Info_Item_Forge_New{this, "Info_Item_Forge_New"};
    View<Node> Equip_Info_Recast{this, "Equip_Info_Recast"};
    View<Info_Item_Fail_BaseSAComponent> Info_Item_Fail_Level{this, "Info_Item_Fail_Level"};
    View<Info_Item_Fail_BaseSAComponent> Info_Item_Fail_Base{this, "Info_Item_Fail_Base"};
    View<Info_Item_Fail_NewSAComponent> Info_Item_Fail_New{this, "Info_Item_Fail_New"};
    View<Node> Equip_Info_Set{this, "Equip_Info_Set"};
    View<Info_Item_SetSAComponent> Info_Item_Set{this, "Info_Item_Set"};
    View<Node> Img_Show_Forge{this, "Img_Show_Forge"};
    View<Node> Img_Show_Recast{this, "Img_Show_Recast"};
    View<Node> Title_ForgeSuccess{this, "Title_ForgeSuccess"};
    View<Node> Title_RecastSuccess{this, "Title_RecastSuccess"};
    View<Node> Title_RecastFail{this, "Title_RecastFail"};
    View<Node> Title_EvolutionSuccess{this, "Title_EvolutionSuccess"};
    View<Node> Title_RetrofitSuccess{this, "Title_RetrofitSuccess"};
    View<Node> Particle1{this, "Particle1"};
    View<Node> Particle2{this, "Particle2"};
    View<Button> Btn_Next{this, "Btn_Next"};
    View<Button> Btn_Skip{this, "Btn_Skip"};
};
