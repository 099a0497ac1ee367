/*
 * Announces a newly joined pilot in a window and reports the unlock to the analytics. InitWithData
 * must come before Init: it stores the pilot and sends the report, and Init then draws whatever
 * mPilotData holds at that moment. Without a pilot, Init hides the facts and still plays the
 * reward burst. The close button and the back key both end in CloseWindow, and OnDisposed
 * withdraws the back key entry that Init made.
 */
#include "ui/hangar/UI_GetNewPilot.h"

#include <array>
#include <string>
#include <utility>

#include "data/hangar/PilotData.h"
#include "data/skills/PilotSkill.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/Analytics.h"
#include "ui/hangar/ArrivalCard.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// By pilot type; the starting pilot is announced to nobody.
constexpr std::array<std::string_view, 7> kUnlockEvents = {
    "",
    "text,unlock_yoco",
    "text,unlock_vivi",
    "text,unlock_ein",
    "text,unlock_zero",
    "text,unlock_princess_windsor",
    "text,unlock_sila",
};

}  // namespace

// The bounds are tested before the table is indexed: type 3 gives "text,unlock_ein", while -1 and
// 7 give the empty text, which DoDotLogic takes as nothing to report.
std::string_view UI_GetNewPilot::UnlockEventOf(int pilotType) {
    return pilotType >= 0 && pilotType < static_cast<int>(kUnlockEvents.size()) ? kUnlockEvents[pilotType] : "";
}

void UI_GetNewPilot::InitWithData(std::shared_ptr<PilotData> pilot) {
    mPilotData = std::move(pilot);
    DoDotLogic();
}

void UI_GetNewPilot::DoDotLogic() const {
    if (!mPilotData) return;
    if (const std::string_view data = UnlockEventOf(static_cast<int>(mPilotData->mType_)); !data.empty())
        analytics::TrackEvent("unlock_driver", data);
}

void UI_GetNewPilot::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    if (mPilotData) {
        ShowPilot();
    } else {
        arrival_card::HideParts(GetNode(), {"Text_PilotDesc", "Stats", "SkillInfo"});
    }
    PlayReward();
}

void UI_GetNewPilot::ShowPilot() {
    const PilotData& pilot = *mPilotData;
    if (Text_PilotName) Text_PilotName->SetText(pilot.mName_());
    if (Text_PilotDesc) Text_PilotDesc->SetText(pilot.mDescription_());
    arrival_card::ShowStats(Text_Hp.Get(), Text_Atk.Get(), pilot.GetRealHpValue(), pilot.GetRealAtkValue());
    if (pilot.mPilotSkill_) {
        const PilotSkill& skill = *pilot.mPilotSkill_;
        if (Icon_Skill) skill.GetIcon(ItemLook::Into(Handle<Image>(Icon_Skill.Get())));
        if (Text_SkillName) Text_SkillName->SetText(skill.mName_());
        // The description goes in before the box is fitted, because FitSkillBox is handed that
        // label's node.
        if (Text_SkillDesc) Text_SkillDesc->SetText(skill.mDescription_());
        if (SkillInfo && Text_SkillDesc) arrival_card::FitSkillBox(GetNode(), *SkillInfo, Text_SkillDesc->GetNode());
    } else if (SkillInfo) {
        arrival_card::DropSkillBox(GetNode(), *SkillInfo);
    }
    // Emptiness is tested on the pilot's own path below, since with mStyleTag_ set even an empty
    // path would become "_en".
    const std::string path = pilot.mSkeletonAnimPath_ + (Manager<SessionFlags>().mStyleTag_ ? "_en" : "");
    const auto figure =
        pilot.mSkeletonAnimPath_.empty() ? nullptr : Assets::Load<SkeletonData>(path, AssetScope::BuiltIn());
    if (figure && Pilot_Pos) {
        const Handle<Node> node = Node::Create("PilotSpine", Handle(&*Pilot_Pos));
        node->SetLocalPosition(Vec3(0.f));
        node->AddComponent<SkeletonGraphic>()->SetData(figure);
    }
    if (!pilot.mSound_Get.empty()) Manager<GameSounds>().PlaySoundsFramePath(pilot.mSound_Get, true);
}

void UI_GetNewPilot::PlayReward() {
    if (!Reward_Anim) return;
    const Handle<SkeletonGraphic> reward = *Reward_Anim;
    reward->Clear(0);
    reward->Play("show", false, 0);
    // The burst plays once, then "stand" loops. The listener removes itself before the loop
    // starts, as it has nothing to do after "show"; completions of other clips are ignored.
    reward->OnComplete.Add(this, [this, reward](const std::string& clip) {
        if (clip != "show") return;
        reward->OnComplete.RemoveOwner(this);
        reward->Play("stand", true, 0);
    });
}

void UI_GetNewPilot::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_GetNewPilot::OnDisposed() {
    // The entry's callback holds this window's pointer, so it must not outlive the window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_GetNewPilot, UI_WindowBase);
