/*
 * Fills the skill cells of two lists and runs the detail panel that goes with them. A cell keeps
 * its index, and a press sends it as text under the kInfoEvent of its class; the window that
 * listens finds the skill, through HeldOrNewSkill for one, and hands it to ShowSkillDetails.
 * HideSkillDetailsOnTap is the way back and belongs to setup, once for a panel, since every call
 * adds another handler.
 */
#include "ui/battle/pause/SkillListCells.h"

#include "data/skills/StageSkill.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/battle/HeldSkills.h"
#include "game/sync/Tips.h"
#include "tables/StageSkill.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// "Stage skill", the kind line of every skill's details.
constexpr int kSkillKindText = 71;
// The wait before a tapped panel is switched off; if shorter than the out action, it would cut the
// fade short.
constexpr float kDetailsFadeSeconds = 0.2f;

void DrawSkill(const StageSkill& skill, const Handle<Image>& icon, const Handle<Node>& plus) {
    if (icon) skill.GetIcon(ItemLook::Into(icon));
    if (plus) plus->SetActive(skill.IsImproved());
}

}  // namespace

void Bg_Skill_Item_PauseSAComponent::OnCreate() {
    if (!Icon_Skill) return;
    if (const auto button = Icon_Skill->GetNode().GetComponent<Button>()) {
        button->OnClick.Add(this, [this] {
            // The index is read at the press, not when the handler is added, so Show may come
            // later; until then it is -1 and a press does nothing.
            if (mIndex >= 0) UI_Manager::Refresh(kInfoEvent, std::to_string(mIndex));
        });
    }
}

void Bg_Skill_Item_PauseSAComponent::Show(int index, const StageSkill& skill, int level) {
    mIndex = index;
    DrawSkill(skill, *Icon_Skill, *Bg_SkillPlus);
    if (Text_SkillName) Text_SkillName->SetText(skill.mName_());
    if (!Text_SkillLevel) return;
    Text_SkillLevel->GetNode().SetActive(level >= 1);
    if (level >= 1) Text_SkillLevel->SetText(Format(ItemLook::FormatOf(*Text_SkillLevel), level));
}

void Bg_Skill_Item_MySkillSAComponent::OnStart() {
    // Only a cell that knows its place by now can be pressed.
    if (mIndex < 0 || !Icon_Skill) return;
    if (const auto button = Icon_Skill->GetNode().GetComponent<Button>()) {
        button->OnClick.Add(this, [this] {
            if (mIndex >= 0) UI_Manager::Refresh(kInfoEvent, std::to_string(mIndex));
        });
    }
}

void Bg_Skill_Item_MySkillSAComponent::Show(const StageSkill* skill) {
    if (!skill) return;
    DrawSkill(*skill, *Icon_Skill, *Bg_SkillPlus);
    if (Text_SkillName) Text_SkillName->SetText(skill->mName_());
}

std::shared_ptr<StageSkill> HeldOrNewSkill(StageSkillType type) {
    if (auto held = Running<HeldSkills>().GetGettedStageSkillByType(type)) return held;
    // The type's number is also its row in the table. Creation can yield null, so callers have to
    // test the result.
    const int row = static_cast<int>(type);
    auto skill = StageSkill::CreateStageSkill(row);
    if (skill) skill->Init(tables::StageSkill::kNumber, row);
    return skill;
}

void ShowSkillDetails(const StageSkill& skill, const Handle<Node>& panel, const Handle<Image>& icon,
                      const Handle<Text>& name, const Handle<Text>& type, const Handle<Text>& description) {
    if (name) name->SetText(skill.mName_());
    if (type) type->SetText(Tips::GetShowText(kSkillKindText));
    if (description) description->SetText(skill.mDescription_());
    if (icon) skill.GetIcon(ItemLook::Into(icon));
    if (!panel) return;
    panel->SetActive(true);
    panel->SetLocalScale(Vec3(1.f));
    // Undoes the lock that the last tap left; without it a panel opened again could not be
    // dismissed.
    if (const auto button = panel->GetComponent<Button>()) button->SetInteractable(true);
    if (const auto base = panel->GetComponent<UI_Base>()) base->RunEnterAction(false);
}

void HideSkillDetailsOnTap(Component& owner, const Handle<Button>& panel) {
    if (!panel) return;
    panel->OnClick.Add(&owner, [&owner, panel] {
        // Locked at the first tap, so that a second one during the fade starts no second out
        // action.
        panel->SetInteractable(false);
        if (const auto base = panel->GetNode().GetComponent<UI_Base>()) base->RunOutAction(false);
        // Faded, it would still stand in the way of the list.
        owner.CallAfter(RealSeconds(kDetailsFadeSeconds), [panel] {
            // The panel may be destroyed during the wait, so its handle is tested again.
            if (panel) panel->GetNode().SetActive(false);
        });
    });
}

REGISTER_CLASS(Bg_Skill_Item_PauseSAComponent, Component);
REGISTER_CLASS(Bg_Skill_Item_MySkillSAComponent, Component);
