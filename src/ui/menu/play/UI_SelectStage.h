#pragma once

#include <memory>
#include <string>

#include "data/stages/StageTypes.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/scroll/TListView.h"

class BaseEquipmentData;
class BaseItemData;
class StageSkill;
struct StageModels;

/// A skill that the selector's stage opens, as an icon that shows its detail.
class Bg_SkillUnlocked_ItemSAComponent final : public Component {
public:
    /// The skill's place in the selector's list; -1 for none.
    int mIndex = -1;

    View<Image> SrcType{this, "."};
    View<Button> Icon_Skill{this, "Icon_Skill"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};
    /// The card's name, under its picture.
    View<Text> Text_SkillName{this, "Text_SkillName"};

private:
    void OnStart() override;
};

/// The stage selector: the visible stages in a list that snaps to its centre, their models gliding and growing with
/// it, and for the centred stage its progress and, until it is cleared, the skills and weapon that its first clear
/// gives. Any stage up to the frontier can be chosen, never the teaser that ends the list.
class UI_SelectStage final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_SelectStage";

    /// The open selector, which the stage cell's model loader asks after.
    static inline PerRun<Handle<UI_SelectStage>> mInstance_;

    /// Before its set-up: the cell's model parent, and the stages and models that the cell shares.
    void SetModelObj(Handle<Node> modelParent, std::shared_ptr<StageModels> models);

    void Init() override;
    void Update() override;

    void RefreshInfo();
    /// The first-clear box as tall as its row: the weapon and the rows of skills that unlock.
    void FitFirstRewards();
    void ShowItemInfo(const std::shared_ptr<BaseItemData>& item);
    int CurrentIndex() const { return mCurIndex; }
    const SharedList<StageSkill>& UnlockedSkills() const { return unlockStageSkill; }

private:
    void OnDisposed() override;
    void OnScroll(TListView::ScrollEventType type);
    void ScaleInfo(float to, float listTo);
    void CloseWindow();
    /// The model parent goes back to the cell's holder, which outlives this window.
    void ReturnModels();

    std::shared_ptr<StageModels> mModels_;
    Handle<Node> mAllStageModelObj_;
    Handle<Node> mCellHolder_;
    int mCurIndex = 0;
    StageDifficulty mLastStageDF = StageDifficulty::eNone;
    float mItemHalfWidth = 360.f;
    float MoveRatio = 1.f;
    std::string mStageProgressFormatStr;
    SharedList<StageSkill> unlockStageSkill;
    std::shared_ptr<BaseEquipmentData> mStageEquip;
    Handle<Node> mStageSkillContainer_;
    bool IsOpenHard = false;

    View<Node> Panel{this, "Panel"};
    View<CanvasGroup> Bg_StageHard{this, "Bg_StageHard"};
    View<CanvasGroup> Bg_StageHell{this, "Bg_StageHell"};
    View<Node> StageDifficultyGroup{this, "StageDifficultyGroup"};
    View<Node> Icon_StageSimple{this, "Icon_StageSimple"};
    View<Node> Icon_StageHard{this, "Icon_StageHard"};
    View<Node> Icon_StageHell{this, "Icon_StageHell"};
    View<Text> Text_StageSimple{this, "Text_StageSimple"};
    View<Text> Text_StageHard{this, "Text_StageHard"};
    View<Text> Text_StageHell{this, "Text_StageHell"};
    View<Text> Text_TMP_Stage{this, "Text_TMP_Stage"};
    View<Node> Text_Stage_NewDifficulty{this, "Text_Stage_NewDifficulty"};
    View<Node> RI_StageModelView{this, "RI_StageModelView"};
    View<Node> StageModelHolder{this, "RI_StageModelView/StageModelHolder"};
    View<TListView> Stage_ItemList{this, "Stage_ItemList"};
    View<Text> Text_TMP_StageComplete{this, "Text_TMP_StageComplete"};
    View<Text> Text_TMP_StageDesc{this, "Text_TMP_StageDesc"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> EmptyItem{this, "EmptyItem"};
    View<Node> FirstReward_List{this, "FirstReward_List"};
    View<Node> Equip_ItemList{this, "Equip_ItemList"};
    View<Button> Bg_Equip_Item{this, "Bg_Equip_Item"};
    View<Image> EquipIcon{this, "EquipIcon"};
    View<Node> Background1{this, "Background1"};
    View<Node> Background2{this, "Background2"};
    View<Bg_SkillUnlocked_ItemSAComponent> Bg_SkillUnlocked_Item{this, "Bg_SkillUnlocked_Item"};
    View<Node> Text_Unlocked{this, "Text_Unlocked"};
    View<Button> SelectStage_Item_Desc{this, "SelectStage_Item_Desc"};
    View<Image> IconSkill{this, "IconSkill"};
    View<Node> Bg_Skill_Box{this, "Bg_Skill_Box"};
    View<Node> Bg_SkillPlus{this, "SelectStage_Item_Desc/Card/Bg_SkillPlus"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Type{this, "Text_Type"};
    View<Text> Text_Desc{this, "Text_Desc"};
};
