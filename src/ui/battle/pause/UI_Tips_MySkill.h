#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/battle/pause/SkillListCells.h"

class StageSkill;
enum class StageSkillType;

/// The stage skills collected in this battle, or in the running expedition, with the details of the one pressed.
class UI_Tips_MySkill final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_MySkill";

    /// For the expedition's map, which calls it before the window starts.
    void SetExpeditionType() { mIsExpedition_ = true; }
    void Init() override;
    void InitSkills();
    void ShowSkillInfo(int index);
    const std::vector<StageSkillType>& Types() const { return *mGettedSkillTypeList; }

private:
    void OnDisposed() override;
    void CloseWindow();
    std::shared_ptr<StageSkill> SkillAt(int index) const;
    /// The frame as tall as the rows of skills, from two rows, which the details of one need, or as one line with the
    /// word that there are none; more rows than the frame holds as laid out scroll in it.
    void FitFrame();

    bool mIsExpedition_ = false;
    /// The battle's own list, or a list of the expedition's made for this window.
    std::vector<StageSkillType>* mGettedSkillTypeList = nullptr;
    std::vector<StageSkillType> mExpeditionList_;

    View<Button> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Text_NoSkill{this, "Text_NoSkill"};
    View<Bg_Skill_Item_MySkillSAComponent> Bg_Skill_Item_MySkill{this, "Bg_Skill_Item_MySkill"};
    View<Button> Pause_Item_Desc{this, "Pause_Item_Desc"};
    View<Image> IconSkill{this, "Pause_Item_Desc/IconSkill"};
    View<Node> Bg_SkillPlus{this, "Pause_Item_Desc/Bg_SkillPlus"};
    View<Text> Text_Name{this, "Pause_Item_Desc/Text_Name"};
    View<Text> Text_Type{this, "Pause_Item_Desc/Text_Type"};
    View<Text> Text_Desc{this, "Pause_Item_Desc/Text_Desc"};
};
