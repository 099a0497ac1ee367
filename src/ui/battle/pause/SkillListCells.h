#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class StageSkill;
enum class StageSkillType;

/// A collected stage skill in the pause window's list, named under its icon with the level that it reached. A press
/// asks the window for its details.
class Bg_Skill_Item_PauseSAComponent final : public Component {
public:
    static constexpr std::string_view kInfoEvent = "Pause_Skill_Info_Show";

    /// A level below 1 is not shown.
    void Show(int index, const StageSkill& skill, int level);

    int mIndex = -1;
    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};
    View<Text> Text_SkillName{this, "Text_SkillName"};
    View<Text> Text_SkillLevel{this, "Text_SkillLevel"};

private:
    void OnCreate() override;
};

/// The same in the list of collected skills on its own, where each skill is named under its icon.
class Bg_Skill_Item_MySkillSAComponent final : public Component {
public:
    static constexpr std::string_view kInfoEvent = "Tip_MySkills_Skill_Info_Show";

    void SetIndex(int index) { mIndex = index; }
    void Show(const StageSkill* skill);

    int mIndex = -1;
    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};
    View<Text> Text_SkillName{this, "Text_SkillName"};

private:
    void OnStart() override;
};

/// The skill that a battle holds of that type, or else a new one at level 1.
std::shared_ptr<StageSkill> HeldOrNewSkill(StageSkillType type);
/// Fills a detail panel: name, kind, description and icon; a null skill leaves it as it is.
void ShowSkillDetails(const StageSkill& skill, const Handle<Node>& panel, const Handle<Image>& icon,
                      const Handle<Text>& name, const Handle<Text>& type, const Handle<Text>& description);
/// Makes a tap on a detail panel fade it out, by real time since the battle is paused, and then switch it off.
void HideSkillDetailsOnTap(Component& owner, const Handle<Button>& panel);
