/*
 * Declares a tabbed equipment window in which fusing, recasting and evolving share one object and
 * one notion of the current tab. Choosing a tab decides which slots, panel and list are in play; a
 * tap in a list brings a piece into a slot through AddItemToForge, and RemoveItemFromForge takes
 * it out. Each operation has its own handler, and a routine that receives the pieces made plus any
 * returned items shows the outcome. The candidate list, the counts and the selected slots are
 * state held between those calls, so a change to one has to be followed by a refresh of what
 * depends on it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

// The declarations suffice because the types used below appear only behind pointers, references
// and template arguments. A source file that calls into them needs their own headers.
class BaseEquipmentData;
class BaseItemData;
class EnhancedScrollConrollerNew;
class EvolutionScrollController;
class ItemEquip;
class ItemEquipForge;
struct EvolutionData;

/// The forge: three copies fuse into the next quality, three pieces of a quality recast into a random piece of the
/// next for gems, and two named pieces with evolution cores evolve into a named one. Pieces go into a tab's slots from
/// its list and come out again by a tap; the server's answer is played by the result pop-up.
class UI_Equip_Forge final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Equip_Forge";
    // eNone lets a field of this type say that no tab applies, as RuleActType does at the start.
    // Code that switches over the tabs has to account for it.
    enum class OperationType { eForge = 0, eRecast = 1, eEvolution = 2, eNone = 3 };
    static constexpr float kFlySeconds = 0.3f;

    void Init() override;

    /// From a list cell, which flies from `from` (a world position) into the slot.
    void AddItemToForge(const std::shared_ptr<BaseEquipmentData>& piece, Vec3 from);
    // Takes the piece itself and no slot number, so a caller need not know where it lies.
    void RemoveItemFromForge(const std::shared_ptr<BaseEquipmentData>& piece);
    /// The copies (fuse) or the pieces of its quality and group (recast) when there are three, else 0.
    int GetSameCount(const BaseEquipmentData& piece) const;
    bool IsShowItemMark() const;
    /// Lands on the evolution tab, closing the showcase that opened this window.
    void ShowEvolution();

    OperationType CurrentTab() const { return mOt_; }
    // Dereferences the pointer without a check, so mAllEquipDataList must never be null. The
    // reference stays good only while that list object lives, so don't hold it across a refresh
    // that might replace the list.
    const SharedList<BaseEquipmentData>& Candidates() const { return *mAllEquipDataList; }
    int RecastGems() const { return mConsumeCount_; }

private:
    using Pieces = SharedList<BaseEquipmentData>;

    void OnDisposed() override;
    void WireFuse();
    void WireRecast();
    void WireEvolution();
    void WireRulePanels();
    std::vector<Handle<ItemEquipForge>> MakeSlots(const std::vector<Handle<Node>>& positions);
    // The flag tells being switched on from being switched off, so a call to one of these three
    // handlers is not by itself a selection.
    void OnFuseTab(bool on);
    void OnRecastTab(bool on);
    void OnEvolutionTab(bool on);
    void ShowPanels(OperationType tab);
    // Hands out a reference to the stored vector. Bind it with auto&, since a plain auto would
    // copy the vector and edits would miss the member.
    std::vector<Handle<ItemEquipForge>>& SlotsOf(OperationType tab);

    void CheckMark();
    void RefreshListView();
    void RefreshForgeData();
    /// The fuse list's well as tall as its rows and, while they leave room for it, the hint under them.
    void PlaceFuseHint();
    void FitAnvil();
    void RefreshForgeItemState();
    void CheckForgeTutorial(bool anyTriple);
    void OnForge();
    // The lists come by value because a routine can outlive the call that started it, and a
    // reference to the caller's locals would then dangle.
    Routine ShowForgeResult(Pieces inputs, Pieces made, SharedList<BaseItemData> returns);
    void OpenForgeAll();
    void RefreshAfterForgeAll();

    void RefreshRecastListView();
    void RefreshRecastData();
    void RefreshRecastItemState();
    void ResetRecastPicture();
    // One handler serves both prices and the flag picks between them; the page has
    // Btn_RecastGem_Normal and Btn_RecastGem_Off for the two.
    void OnRecast(bool discounted);
    // Takes a single made piece where the fuse and evolution results take a list, as three pieces
    // recast into one.
    Routine ShowRecastResult(Pieces inputs, std::shared_ptr<BaseEquipmentData> made, SharedList<BaseItemData> returns);

    void ToDoEvolution(const std::string& text);
    void RefreshEvolutionItemState();
    void OnEvolve();
    Routine ShowEvolutionResult(Pieces made, SharedList<BaseItemData> returns);
    void WriteEvolutionLock();

    void ToggleRule(OperationType tab);
    // Receives its tab as an argument, so a running routine keeps its own tab even if mOt_ changes
    // meanwhile.
    Routine PlayRule(OperationType tab);
    void OnBack();
    void OnBackKey();
    void CloseWindow();
    Routine LandOnEvolution();

    // Starts as an empty list, not a null pointer, so Candidates() works before the first refresh.
    std::shared_ptr<Pieces> mAllEquipDataList = std::make_shared<Pieces>();
    std::vector<Handle<ItemEquipForge>> mSelectItemList;
    engine::OrderedMap<int, int> mSameEquipmentCountDic;
    std::vector<Handle<ItemEquipForge>> mRecastSelectItemList;
    // This tally, the next one and mSameEquipmentCountDic all map int to int, so the compiler
    // can't catch a key meant for one being looked up in another.
    engine::OrderedMap<int, int> mSameQualityEquipmentCountDic;
    engine::OrderedMap<int, int> mSameQualityStageSkillEquipCountDic;
    bool mEquipChangedTag = false;
    /// The fuse list's foot as the page lays it out, the lowest that its well may reach.
    std::optional<float> mFuseListFoot_;
    // Begins on fusing, so CurrentTab() already names a real tab before a toggle has reported.
    OperationType mOt_ = OperationType::eForge;
    int mConsumeCount_ = 0;
    std::string mEvolution_UnlockString;
    bool mIsShowRecastMark = false;
    float mLastRecastScrollPos = 0.f;
    // An ItemEquip, unlike the ItemEquipForge slots: it stands for the evolution's goal and is not
    // in the vector of selected pieces.
    Handle<ItemEquip> mEvolutionGoalItem;
    // The indices start at 0, which is also the first entry of a zero-based list, so their value
    // alone can't show that nothing was chosen.
    int mEvolutionIndex = 0;
    int mEvolutionDataIndex = 0;
    int mtIndex1 = 0;
    int mtIndex2 = 0;
    int costEvolutionMtCount = 0;
    std::vector<Handle<ItemEquipForge>> mEvolutionSelectItemList;
    // Separate from mAllEquipDataList, which is the list Candidates() returns.
    std::shared_ptr<Pieces> EvolutionMTDataList = std::make_shared<Pieces>();
    // Held by value, so it lives exactly as long as the window and needs no null check.
    Pieces mSelectedDataList;
    // Kept apart from mOt_: at the start the tab is eForge while this is eNone.
    OperationType RuleActType = OperationType::eNone;
    // The sprites are null until filled. Originals have to be taken before a recast changes the
    // picture, or the changed look would be kept as the original.
    std::shared_ptr<Sprite> mOriginSp_;
    std::shared_ptr<Sprite> mOriginSp2_;
    Color mOriginColor2_;
    std::string mEvolutionCountPattern;

    // Each view gets the window and the name of a node. The compiler can't check that string
    // against the page, so it must match character for character, odd spellings included. Members
    // are built in declaration order, while the window itself is still under construction.
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> Tabs{this, "Tabs"};
    View<Toggle> Btn_Fuse{this, "Btn_Fuse"};
    View<Toggle> Btn_Recast{this, "Btn_Recast"};
    View<Toggle> Btn_Evolution{this, "Btn_Evolution"};
    View<Node> Mark_HintNum_Fuse{this, "Mark_HintNum_Fuse"};
    View<Node> Mark_HintNum_Recast{this, "Mark_HintNum_Recast"};
    View<Node> Mark_HintNum_Evolution{this, "Mark_HintNum_Evolution"};
    // A Button, so it can react to a tap, while Bg_Locked_Evolution is a plain Node.
    View<Button> Bg_Locked{this, "Bg_Locked"};
    View<Node> Bg_Locked_Evolution{this, "Bg_Locked_Evolution"};

    View<Node> Panel_Fuse{this, "Panel_Fuse"};
    View<Node> Forge_Item_1_Pos{this, "Forge_Item_1_Pos"};
    View<Node> Forge_Item_2_Pos{this, "Forge_Item_2_Pos"};
    View<Node> Forge_Item_3_Pos{this, "Forge_Item_3_Pos"};
    View<Node> Text_TMP_Select{this, "Text_TMP_Select"};
    View<Node> Text_TMP_Insert{this, "Text_TMP_Insert"};
    View<Node> Text_TMP_Forge{this, "Text_TMP_Forge"};
    View<Button> Btn_Forge{this, "Btn_Forge"};
    View<Button> Btn_ForgeAll{this, "Btn_ForgeAll"};
    View<Button> Btn_Info_Fuse{this, "Btn_Info_Fuse"};
    View<EnhancedScrollConrollerNew> FuseList{this, "FuseList"};
    View<Node> Text_Fuse_empty{this, "Text_Fuse_empty"};
    View<Node> Guide{this, "Guide"};
    View<Node> Guide_Alt{this, "Guide_Alt"};

    View<Node> Panel_Recast{this, "Panel_Recast"};
    View<Node> Recast_Item_1_Pos{this, "Recast_Item_1_Pos"};
    View<Node> Recast_Item_2_Pos{this, "Recast_Item_2_Pos"};
    View<Node> Recast_Item_3_Pos{this, "Recast_Item_3_Pos"};
    View<Slider> Slider_Recast{this, "Slider_Recast"};
    View<Image> Icon_Recast_ItemRandom{this, "Icon_Recast_ItemRandom"};
    View<Image> Bg_Recast_Item_4{this, "Bg_Recast_Item_4"};
    View<Node> FX_zhuangbei_he{this, "FX_zhuangbei_he"};
    View<Node> FX_zhuangbei_ju{this, "FX_zhuangbei_ju"};
    View<Node> Text_Success{this, "Text_Success"};
    View<Node> Text_SelectEquipTips{this, "Text_SelectEquipTips"};
    View<Node> Text_Recast_Desc_4{this, "Text_Recast_Desc_4"};
    View<Button> Btn_RecastGem_Normal{this, "Btn_RecastGem_Normal"};
    // The one view given a path instead of a bare name, so moving the text within its button means
    // changing this string too.
    View<Text> Text_RecastGem{this, "Btn_RecastGem_Normal/Content/Text_Price"};
    View<Button> Btn_RecastGem_Off{this, "Btn_RecastGem_Off"};
    View<Text> Text_RecastGem_Off1{this, "Text_RecastGem_Off1"};
    View<Text> Text_RecastGem_Off2{this, "Text_RecastGem_Off2"};
    View<Button> Btn_Clear_Racast{this, "Btn_Clear_Racast"};
    View<Button> Btn_Info_Racast{this, "Btn_Info_Racast"};
    View<EnhancedScrollConrollerNew> RecastList{this, "RecastList"};
    View<Node> Text_Recast_empty{this, "Text_Recast_empty"};

    View<Node> Panel_Evolution{this, "Panel_Evolution"};
    View<Node> Bg_Text_Evolution{this, "Bg_Text_Evolution"};
    View<Node> Evolution_Lock{this, "Evolution_Lock"};
    View<Text> Text_Evolution_Unlock{this, "Text_Evolution_Unlock"};
    // Has its own controller type, so code written for FuseList, RecastList or MaterialList can't
    // be handed this list.
    View<EvolutionScrollController> RecipeList{this, "RecipeList"};
    View<Button> Btn_Info_Evolution{this, "Btn_Info_Evolution"};
    View<Node> Panel_Evolution_Part2{this, "Panel_Evolution_Part2"};
    // Evolution has two positions for pieces where fusing and recasting have three.
    View<Node> Equip_Legendary_Pos1_Part2{this, "Equip_Legendary_Pos1_Part2"};
    View<Node> Equip_Legendary_Pos2_Part2{this, "Equip_Legendary_Pos2_Part2"};
    View<Node> Equip_Ultimate_Pos_Part2{this, "Equip_Ultimate_Pos_Part2"};
    View<Text> Text_Name_Evolution_Part2{this, "Text_Name_Evolution_Part2"};
    View<Text> Text_Evolution_Count{this, "Text_Evolution_Count"};
    View<Button> Btn_Clear_Evolution_Part2{this, "Btn_Clear_Evolution_Part2"};
    View<Button> Btn_Evolution_Part2{this, "Btn_Evolution_Part2"};
    View<Button> Btn_Info_Evolution_Part2{this, "Btn_Info_Evolution_Part2"};
    View<EnhancedScrollConrollerNew> MaterialList{this, "MaterialList"};
    View<Node> Text_Evolution_empty{this, "Text_Evolution_empty"};

    // The panel is a Button as well as its close button, which gives two things to tap. The other
    // two tabs repeat the same trio, so a change here usually belongs in all three.
    View<Button> Panel_Fuse_Rule{this, "Panel_Fuse_Rule"};
    View<Node> PopupFuseRule{this, "PopupFuseRule"};
    View<Button> Btn_Close_FuseRule{this, "Btn_Close_FuseRule"};
    View<Button> Panel_Recast_Rule{this, "Panel_Recast_Rule"};
    View<Node> PopupRacastRule{this, "PopupRacastRule"};
    View<Button> Btn_Close_RacastRule{this, "Btn_Close_RacastRule"};
    View<Button> Panel_Evolution_Rule{this, "Panel_Evolution_Rule"};
    View<Node> PopupEvolutionRule{this, "PopupEvolutionRule"};
    View<Button> Btn_Close_EvolutionRule{this, "Btn_Close_EvolutionRule"};
};
