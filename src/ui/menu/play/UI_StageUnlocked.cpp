/*
 * Announces a newly opened stage with its number, description, a model of its world and the skills
 * that come with it. Init does nearly all the work: it fills the texts, starts loading the model,
 * makes one cell per skill, then fits the frame to what is shown and reports the analytics step. A
 * tapped cell sends its index as a text message, which the window checks against mLockedSkills
 * before opening the detail panel. The back key and the close button share one way out.
 */
#include "ui/menu/play/UI_StageUnlocked.h"

#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/GridLayout.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/GameQueries.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/play/StageSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

constexpr int kSkillTypeText = 71;

void ShowSkillIcon(const Handle<Image>& image, const StageSkill& skill) {
    if (image) skill.GetIcon(ItemLook::Into(image));
}

}  // namespace

// A tap passes on the cell's index, not the skill, and the window does the lookup. Cells whose
// index was never set stay silent.
void Bg_NewSkill_ItemSAComponent::OnStart() {
    if (!Icon_Skill) return;
    Icon_Skill->OnClick.Add(this, [this] {
        if (mIndex >= 0) UI_Manager::Refresh("StageUnlocked_Skill_Info_Show", std::to_string(mIndex));
    });
}

REGISTER_CLASS(Bg_NewSkill_ItemSAComponent, Component);

void UI_StageUnlocked::Init() {
    if (KeloSdk::Instance().HasNotch()) {
        const Vec3 down(0.f, Manager<MainMenuFlags>().mNotchAdaptY_, 0.f);
        // Either label may be missing from the layout, so null stands in for it and is skipped.
        for (Node* node : {Text_NewStage ? &Text_NewStage->GetNode() : nullptr, Title ? &*Title : nullptr})
            if (node) node->SetLocalPosition(node->LocalPosition() - down);
    }
    const int stage = Manager<CurrentBattle>().mCurrentStageIndex_;
    // Stages are counted from 0 inside the game and from 1 on screen: index 4 is shown as 5.
    if (Text_NewStage) Text_NewStage->SetText(Format(ItemLook::FormatOf(*Text_NewStage), stage + 1));
    // Without a record for the stage, the description keeps its present text and no world is
    // loaded.
    if (const auto record = Running<StageCatalogue>().GetStageData(stage)) {
        if (Text_StageDesc) Text_StageDesc->SetText(record->mDescription_());
        ShowWorld(record->mStageModelPath_);
    }

    // Asks with the opened stage's own index, where the selector passes the index of the stage to
    // be cleared plus one; both reach the same skills.
    mLockedSkills = GameQueries::getUnluckStageSkills(stage);
    std::vector<Handle<Text>> names;
    if (Bg_NewSkill_Item) {
        const Handle<Node> template_(Bg_NewSkill_Item->GetNode());
        for (int i = 0; i < static_cast<int>(mLockedSkills.size()); ++i) {
            // The template serves as the first cell and is copied for the rest, so three skills
            // need two copies. Those copies are taken from a cell that is already filled in, which
            // is why icon, mark, name and index are all set again on each one.
            Handle<Bg_NewSkill_ItemSAComponent> cell = *Bg_NewSkill_Item;
            if (i > 0) cell = Instantiate(*template_, template_->Parent())->GetComponent<Bg_NewSkill_ItemSAComponent>();
            const StageSkill& skill = *mLockedSkills[i];
            if (cell->Icon_Skill) {
                if (const auto icon = cell->Icon_Skill->GetNode().GetComponent<Image>()) ShowSkillIcon(icon, skill);
            }
            if (cell->Bg_SkillPlus) cell->Bg_SkillPlus->SetActive(skill.IsImproved());
            if (cell->Text_SkillName) {
                cell->Text_SkillName->SetText(skill.mName_());
                names.push_back(Handle<Text>(cell->Text_SkillName));
            }
            cell->mIndex = i;
        }
    }
    // The names under the icons read in one size, that of the longest.
    button_look::EvenSizes(names);
    if (mLockedSkills.empty()) {
        NewSkill_ItemList.SetActive(false);
        Text_NewSkill.SetActive(false);
    }
    // Has to follow the making of the cells and the hiding of an empty list, as the frame is
    // fitted to what they leave.
    FitFrame();
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle<Node>(GetNode()), [this] { CloseWindow(); });
    Listen("StageUnlocked_Skill_Info_Show", [this](const std::string& text) {
        const auto index = TryParse<int32_t>(text);
        if (index && *index >= 0 && *index < static_cast<int>(mLockedSkills.size())) ShowSkillInfo(*index);
    });
    if (StageUnlocked_Item_Desc) {
        StageUnlocked_Item_Desc->OnClick.Add(this, [this] {
            // Stops a second tap from replaying the closing animation; ShowSkillInfo makes the
            // panel respond again.
            StageUnlocked_Item_Desc->SetInteractable(false);
            if (const auto base = StageUnlocked_Item_Desc->GetNode().GetComponent<UI_Base>()) base->RunOutAction();
        });
    }
    TrackFunnel(stage);
}

// The model arrives later, perhaps after the window has closed. The callback therefore keeps a
// handle to the holder and gives up if either the holder or the loaded world is missing.
void UI_StageUnlocked::ShowWorld(const std::string& path) {
    if (!Img_Stage) return;
    const Handle<Node> holder = *Img_Stage;
    Assets::LoadPrefabAsync(this, path, [holder](Handle<Node> world) {
        if (!world || !holder) return;
        const Handle<Node> copy = Instantiate(*world, holder);
        // The worlds are made five units across for the stage cell.
        copy->SetLocalScale(Vec3(holder->GetComponent<UiRect>()->Width() / StageSAComponent::kWorldSize));
    });
}

// With no skills, the space of the hidden list is closed up beneath the description; otherwise the
// frame is fitted to the rows of the skill grid.
void UI_StageUnlocked::FitFrame() {
    const Handle<Node> frame = GetNode().FindDescendant("Panel");
    if (!frame || !NewSkill_ItemList) return;
    if (mLockedSkills.empty()) {
        if (Text_StageDesc) CloseUpHiddenBand(*frame, Text_StageDesc->GetNode(), *NewSkill_ItemList);
        return;
    }
    if (const auto grid = NewSkill_ItemList->GetComponent<engine::GridLayout>())
        FitFrameToGrid(*frame, *NewSkill_ItemList, *grid, 0.f);
}

// Stage indices 1 and 2 report a step and all others report nothing. An already recorded counter
// bit picks between two steps: for stage 1, step 10 if bit 8 is set and step 4 if not; for stage
// 2, step 22 if bit 20 is set and step 17 if not.
void UI_StageUnlocked::TrackFunnel(int stage) const {
    const AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    if (stage == 1) {
        if (counters.GetLoudouTrackBitByIndex(8)) {
            events.DoLoudouTrackLogic(10, "Funnel_untie_chapter2_2", true);
        } else {
            events.DoLoudouTrackLogic(4, "Funnel_untie_chapter2_1", true);
        }
    } else if (stage == 2) {
        if (counters.GetLoudouTrackBitByIndex(20)) {
            events.DoLoudouTrackLogic(22, "Funnel_untie_chapter3_2", true);
        } else {
            events.DoLoudouTrackLogic(17, "Funnel_untie_chapter3_1", true);
        }
    }
}

// Fills the panel completely before it is shown, and does nothing for an index outside the list or
// an empty entry.
void UI_StageUnlocked::ShowSkillInfo(int index) {
    if (index < 0 || index >= static_cast<int>(mLockedSkills.size()) || !mLockedSkills[index]) return;
    const StageSkill& skill = *mLockedSkills[index];
    if (Text_Name) Text_Name->SetText(skill.mName_());
    if (Text_Type) Text_Type->SetText(Tips::GetShowText(kSkillTypeText));
    if (Text_Desc) Text_Desc->SetText(skill.mDescription_());
    ShowSkillIcon(IconSkill, skill);
    Bg_SkillPlus.SetActive(skill.IsImproved());
    if (!StageUnlocked_Item_Desc) return;
    Node& panel = StageUnlocked_Item_Desc->GetNode();
    panel.SetActive(true);
    panel.SetLocalScale(Vec3(1.f));
    // Undoes the switch-off made by the tap that last closed the panel.
    StageUnlocked_Item_Desc->SetInteractable(true);
    if (const auto base = panel.GetComponent<UI_Base>()) base->RunEnterAction();
}

// Removes the window by name from the pop-up layer, so it has to have been opened on that layer.
void UI_StageUnlocked::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, NAME, true);
}

void UI_StageUnlocked::OnDisposed() {
    // Takes back the registration made in Init, whose callback refers to this window and must not
    // outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle<Node>(GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_StageUnlocked, UI_WindowBase);
