#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/battle/pause/SkillListCells.h"

enum class StageSkillType;

/// The pause menu of a battle: continue or quit, the battle's settings, and the stage skills collected so far with
/// their details. The battle stands still while it is open.
class UI_Pause final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Pause";

    void Init() override;
    void RefreshQualityControls();
    void InitAreadySkills();
    void ShowSkillInfo(int index);
    /// The cells shown, in the list's order.
    const std::vector<Handle<Bg_Skill_Item_PauseSAComponent>>& Cells() const { return mCells_; }

private:
    void OnDisposed() override;
    void SetTogglesFromSettings();
    void ListenToToggles();
    void Continue();
    void QuitToMenu();
    /// The level that the skill of the list's entry reached with that grant, or 0 when the battle no longer holds it.
    int LevelAtGrant(int index) const;

    bool NeedShowPauseUIWhenLoseFocusBak_ = false;
    /// The battle's own list, which goes on growing.
    std::vector<StageSkillType>* mGettedSkillTypeList = nullptr;
    std::vector<Handle<Bg_Skill_Item_PauseSAComponent>> mCells_;
    bool mQuitting_ = false;

    View<Button> Btn_Continue{this, "Btn_Continue"};
    View<Button> Btn_Menu{this, "Btn_Menu"};
    View<Toggle> Btn_Sound{this, "Btn_Sound/Track"};
    View<Toggle> Btn_Music{this, "Btn_Music/Track"};
    View<Toggle> Btn_Shake{this, "Btn_Shake/Track"};
    View<Toggle> Btn_Slow{this, "Btn_Slow/Track"};
    View<Toggle> Btn_PickUpExp{this, "Btn_PickUpExp/Track"};
    View<Toggle> Btn_Number{this, "Btn_Number/Track"};
    View<Toggle> Btn_Controls_1{this, "Btn_Controls_1"};
    View<Toggle> Btn_Controls_2{this, "Btn_Controls_2"};
    View<Node> PilotSkillObj{this, "PilotSkillObj"};
    View<Toggle> Btn_PilotSkill_1{this, "Btn_PilotSkill_1"};
    View<Toggle> Btn_PilotSkill_2{this, "Btn_PilotSkill_2"};
    View<Toggle> Btn_Quality_High{this, "Btn_Quality_High"};
    View<Toggle> Btn_Quality_Normal{this, "Btn_Quality_Normal"};
    View<Node> Checkmark_High{this, "Checkmark_High"};
    View<Node> Checkmark_Normal{this, "Checkmark_Normal"};
    View<Node> Text_NoSkill{this, "Text_NoSkill"};
    View<Bg_Skill_Item_PauseSAComponent> Bg_Skill_Item_Pause{this, "Bg_Skill_Item_Pause"};
    View<Button> Pause_Item_Desc{this, "Pause_Item_Desc"};
    View<Image> IconSkill{this, "Pause_Item_Desc/Card/IconSkill"};
    View<Text> Text_Name{this, "Pause_Item_Desc/Card/Text_Name"};
    View<Text> Text_Type{this, "Pause_Item_Desc/Card/Text_Type"};
    View<Text> Text_Desc{this, "Pause_Item_Desc/Card/Text_Desc"};
};
