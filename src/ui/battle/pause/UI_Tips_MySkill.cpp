/*
 * Lists the stage skills held in the battle or the expedition and shows the details of the one
 * pressed. InitSkills picks the list and fills one cell for each entry, and FitFrame then sizes
 * the frame by the length of that list. A press comes back as an event whose text is an index,
 * which SkillAt resolves against the same list, so cell order and list order must stay equal.
 */
#include "ui/battle/pause/UI_Tips_MySkill.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/expedition/ExpeditionSkills.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/equipment/WornEquipment.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

/// The type of the skill that the module in that slot carries, if any.
std::optional<StageSkillType> ModuleSkill(EquipGoodPos slot) {
    // An empty slot and a piece without an attached skill both give no type.
    const auto piece = Running<WornEquipment>().GetEquipmentByPos<BaseEquipmentData>(slot);
    if (!piece || !piece->mAtachSkill_) return std::nullopt;
    return piece->mAtachSkill_->mSkillType_;
}

}  // namespace

void UI_Tips_MySkill::Init() {
    for (const auto* button : {&Btn_Close, &Panel}) {
        if (*button) (*button)->OnClick.Add(this, [this] { CloseWindow(); });
    }
    HideSkillDetailsOnTap(*this, Pause_Item_Desc);
    Listen(Bg_Skill_Item_MySkillSAComponent::kInfoEvent, [this](const std::string& text) {
        // Text that does not parse as a number is ignored.
        if (const auto skill = TryParse<int>(text)) ShowSkillInfo(*skill);
    });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    // FitFrame needs the list that InitSkills sets; in the other order it would find a null
    // pointer and leave the frame as it was.
    InitSkills();
    FitFrame();
}

void UI_Tips_MySkill::FitFrame() {
    // As the prefab lays the grid out: three cells of 176 to a row, 8 between rows, 16 round them; a line of the word
    // that there are none.
    constexpr int kColumns = 3, kLeastRows = 2;
    constexpr float kCell = 176.f, kSpacing = 8.f, kPadding = 16.f, kNoneHeight = 120.f;
    const Handle<Node> frame = GetNode().FindDescendant("Frame");
    const Handle<Node> list = GetNode().FindDescendant("List");
    if (!frame || !list || !mGettedSkillTypeList) return;
    const int skills = static_cast<int>(mGettedSkillTypeList->size());
    if (skills == 0) return FitFrameToHeight(*frame, *list, kNoneHeight);
    // The division rounds up: 7 skills give (7 + 2) / 3 = 3 rows, and 4 give 2. A single skill
    // gives 1, which is raised to the least of 2.
    FitFrameToRows(*frame, *list, std::max(kLeastRows, (skills + kColumns - 1) / kColumns), kCell, kSpacing, kPadding);
}

void UI_Tips_MySkill::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

void UI_Tips_MySkill::InitSkills() {
    if (mIsExpedition_) {
        // The modules' own skills lead the list, left before right, and are not listed twice.
        mExpeditionList_.clear();
        // The run keeps its skills as plain numbers, so a list of the right type is built here,
        // and the reordering below leaves the run's own list alone.
        for (const int type : Manager<ExpeditionRun>().mExpeditionGettedSkillIndexList_)
            mExpeditionList_.push_back(static_cast<StageSkillType>(type));
        const auto left = ModuleSkill(EquipGoodPos::eLeftSkill);
        const auto right = ModuleSkill(EquipGoodPos::eRightSkill);
        if (left || right) {
            // Both types are taken out before either goes in. With the list 5, 2, 9, a left module
            // of 9 and a right one of 4, the erasing leaves 5, 2 and the result is 9, 4, 5, 2. A
            // module's skill is thus added even if the run's list lacked it.
            for (const auto& module : {left, right}) {
                if (module) std::erase(mExpeditionList_, *module);
            }
            // Right goes in first because each insertion is at the front, so the left one,
            // inserted last, ends up leading.
            if (right) mExpeditionList_.insert(mExpeditionList_.begin(), *right);
            if (left) mExpeditionList_.insert(mExpeditionList_.begin(), *left);
        }
        mGettedSkillTypeList = &mExpeditionList_;
    } else {
        // This points into the list of HeldSkills and is no copy, so it must not be reordered here
        // as the expedition's list is.
        mGettedSkillTypeList = &Running<HeldSkills>().GetAllGettedStageSkillTypeList();
    }
    const bool empty = mGettedSkillTypeList->empty();
    if (Text_NoSkill) Text_NoSkill->SetActive(empty);
    if (!Bg_Skill_Item_MySkill) return;
    Node& source = Bg_Skill_Item_MySkill->GetNode();
    // The cell in the layout is also the template, so with no skills it has to be hidden itself.
    if (empty) return source.SetActive(false);
    for (int i = 0; i < static_cast<int>(mGettedSkillTypeList->size()); ++i) {
        const Handle<Bg_Skill_Item_MySkillSAComponent> cell =
            i == 0 ? *Bg_Skill_Item_MySkill
                   : Instantiate(source, source.Parent())->GetComponent<Bg_Skill_Item_MySkillSAComponent>();
        cell->SetIndex(i);
        const auto skill = SkillAt(i);
        cell->Show(skill.get());
    }
}

std::shared_ptr<StageSkill> UI_Tips_MySkill::SkillAt(int index) const {
    // The index may come from an event's text, so it is checked against the list before use.
    if (!mGettedSkillTypeList || index < 0 || index >= static_cast<int>(mGettedSkillTypeList->size())) return {};
    const StageSkillType type = (*mGettedSkillTypeList)[index];
    return mIsExpedition_ ? Manager<ExpeditionSkills>().GetExpeditionSkillByType(type)
                          : Running<HeldSkills>().GetGettedStageSkillByType(type);
}

void UI_Tips_MySkill::ShowSkillInfo(int index) {
    const auto skill = SkillAt(index);
    // An index without a skill leaves the details as they are.
    if (!skill) return;
    if (Bg_SkillPlus) Bg_SkillPlus->SetActive(skill->IsImproved());
    ShowSkillDetails(*skill, Pause_Item_Desc ? Handle(&Pause_Item_Desc->GetNode()) : nullptr, *IconSkill, *Text_Name,
                     *Text_Type, *Text_Desc);
}

void UI_Tips_MySkill::OnDisposed() {
    // The registered action holds this window's address, so it has to go with the window. The
    // check covers a BackKeyControl that no longer exists.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_MySkill, UI_WindowBase);
