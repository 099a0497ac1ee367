#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class StageSkill;

/// A skill of the stage-unlocked window: its icon, which shows the skill's detail, its name under it, and the mark of
/// the improved one.
class Bg_NewSkill_ItemSAComponent final : public Component {
public:
    /// The skill's place in the window's list; -1 for none.
    int mIndex = -1;

    View<Button> Icon_Skill{this, "Icon_Skill"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};
    View<Text> Text_SkillName{this, "Text_SkillName"};

private:
    void OnStart() override;
};

/// Announces the stage that the player has just reached: its number, its description and the stage skills that open
/// with it, each of which shows its detail when tapped.
class UI_StageUnlocked final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_StageUnlocked";

    void Init() override;
    /// Deliberately empty: the announcement offers no supply.
    void CheckShowEquipSupply() {}
    void ShowSkillInfo(int index);

    const SharedList<StageSkill>& LockedSkills() const { return mLockedSkills; }

private:
    void OnDisposed() override;
    void CloseWindow();
    void TrackFunnel(int stage) const;
    void ShowWorld(const std::string& path);
    /// The frame ends under the rows of skills, down to its button; with none, it closes up under the stage's
    /// description.
    void FitFrame();

    SharedList<StageSkill> mLockedSkills;

    View<Text> Text_NewStage{this, "Text_NewStage"};
    View<Node> Title{this, "Title"};
    /// Holds the stage's world.
    View<Node> Img_Stage{this, "Img_Stage"};
    View<Text> Text_StageDesc{this, "Text_StageDesc"};
    View<Node> Text_NewSkill{this, "Text_NewSkill"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> NewSkill_ItemList{this, "NewSkill_ItemList"};
    View<Bg_NewSkill_ItemSAComponent> Bg_NewSkill_Item{this, "Bg_NewSkill_Item"};
    View<Button> StageUnlocked_Item_Desc{this, "StageUnlocked_Item_Desc"};
    View<Image> IconSkill{this, "IconSkill"};
    View<Node> Bg_SkillPlus{this, "StageUnlocked_Item_Desc/Card/Bg_SkillPlus"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Type{this, "Text_Type"};
    View<Text> Text_Desc{this, "Text_Desc"};
};
