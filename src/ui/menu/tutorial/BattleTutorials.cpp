/*
 * Runs four battle lessons along one path: Init holds the battle, a touch or click finishes the
 * lesson, its flag is saved and sent, and the window goes. The hold is a plain switch in
 * CurrentBattle and on the pause button, not a count, so one ReleaseBattle ends it however many
 * lessons have set it. UI_Tutorial_Co_Pilot_Skills relies on this: it leaves the hold on, and
 * UI_Tutorial_PilotSkills, which reads the mode chosen there, lifts it.
 */
#include "ui/menu/tutorial/BattleTutorials.h"

#include <cmath>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/input/Input.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ServerSync.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr std::string_view kPauseButtonGroup = "UI_InGame_Active_Btn";
/// The first touch must have lasted this long before a sideways move counts.
constexpr float kFirstTouchSeconds = 0.5f;
/// Screen pixels.
constexpr float kSidewaysPixels = 45.f;

/// The battle holds still for the lesson: no pause button, and no pause when the focus goes.
void HoldBattle(Component& window) {
    // Registered with nullptr, the window keeps the back key from doing anything; OnDisposed must
    // take it out again through Unregister.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&window.GetNode()), nullptr);
    UI_Manager::Refresh(kPauseButtonGroup, "NoActive");
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
}

void ReleaseBattle() {
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = true;
    UI_Manager::Refresh(kPauseButtonGroup, "Active");
}

/// The flag is kept at once, since the player may leave the battle before it ends.
void KeepLearned(bool& flag) {
    // The flag belongs to TutorialFlags and comes in by reference. It has to be set before the
    // save and the sync, or both would go out with the old value.
    flag = true;
    SaveSection(ArchiveSection::eOtherInfo);
    Manager<ServerSync>().Sync();
    if (SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
}

void Unregister(Component& window) {
    // The instance is tested here, unlike in HoldBattle, so that a window can still be disposed of
    // once the key control is gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&window.GetNode()));
}

}  // namespace

void UI_Tutorial_Control::Init() {
    analytics::TrackOwnEvent("Funnel_move");
    HoldBattle(*this);
}

// Each new touch restarts the clock and the start position. With a first touch at x = 300, a move
// to 350 after 0.6 seconds ends the lesson, since 50 is over 45; a move to 345 does not, as the
// limit itself is not enough. From the second touch on, the half second is no longer asked for.
void UI_Tutorial_Control::Update() {
    if (!opTag) return;
    opTime += Time::Delta();
    if (Input::TouchCount() == 0) return;
    const Touch first = Input::GetTouch(0);
    if (first.phase == TouchPhase::eBegan) {
        ++touchTimes;
        opTime = 0.f;
        startPosX = first.position.x;
    }
    if (!(opTime > kFirstTouchSeconds || touchTimes >= 2)) return;
    if (first.phase != TouchPhase::eMoved || std::abs(startPosX - first.position.x) <= kSidewaysPixels) return;

    // Cleared first, so that a further Update before the window is gone cannot save and sync a
    // second time.
    opTag = false;
    // The server hears of it as of the other lessons: the login takes its flags, and without them the first battle
    // would come again.
    KeepLearned(Manager<TutorialFlags>().mBattleTutorialMoveTag_);
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kTopMost, NAME, true);
    ReleaseBattle();
}

void UI_Tutorial_Control::OnDisposed() {
    Unregister(*this);
}

void UI_Tutorial_Stage3::Init() {
    Tutorial_Stage3_Step1->GetNode().SetActive(true);
    Tutorial_Stage3_Step2->GetNode().SetActive(false);
    HoldBattle(*this);
    Tutorial_Stage3_Step1->OnClick.Add(this, [this] {
        Tutorial_Stage3_Step1->GetNode().SetActive(false);
        Tutorial_Stage3_Step2->GetNode().SetActive(true);
    });
    Tutorial_Stage3_Step2->OnClick.Add(this, [this] { Finish(); });
}

void UI_Tutorial_Stage3::Finish() {
    KeepLearned(Manager<TutorialFlags>().mStage3TeachTag_);
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kTopMost, NAME, true);
    ReleaseBattle();
}

void UI_Tutorial_Stage3::OnDisposed() {
    Unregister(*this);
}

void UI_Tutorial_Co_Pilot_Skills::Init() {
    // The pause button and the focus stay held for the pilot's lesson that follows.
    HoldBattle(*this);
    // Switched on before the listeners are added, so neither hears it; mSelectMode already starts
    // as eStayScreen to match.
    Fixed_Button->SetOn(true);
    // Both listeners ignore the switch to off, so the choice does not depend on which toggle
    // reports first.
    Fixed_Button->OnValueChanged.Add(this, [this](bool on) {
        if (on) mSelectMode = PilotSkillMode::eStayScreen;
    });
    Move_Button->OnValueChanged.Add(this, [this](bool on) {
        if (on) mSelectMode = PilotSkillMode::eFollowPlayer;
    });
    Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
}

void UI_Tutorial_Co_Pilot_Skills::Confirm() {
    Manager<CurrentBattle>().SetPilotSkillMode(mSelectMode);
    KeepLearned(Manager<TutorialFlags>().mPilotSkillModeSelectedTag_);
    Close();
}

void UI_Tutorial_Co_Pilot_Skills::OnDisposed() {
    Unregister(*this);
}

void UI_Tutorial_PilotSkills::Init() {
    HoldBattle(*this);
    // Read once: on each page exactly one of the two pictures is shown, and any mode other than
    // eStayScreen counts as following.
    const bool fixed = Manager<CurrentBattle>().GetPilotSkillMode() == PilotSkillMode::eStayScreen;
    PilotSkills_Step1->GetNode().SetActive(true);
    PilotSkills_Step2->GetNode().SetActive(false);
    Image_Fixed_1->SetActive(fixed);
    Image_Move_1->SetActive(!fixed);
    Image_Fixed_2->SetActive(fixed);
    Image_Move_2->SetActive(!fixed);
    PilotSkills_Step1->OnClick.Add(this, [this] {
        PilotSkills_Step1->GetNode().SetActive(false);
        PilotSkills_Step2->GetNode().SetActive(true);
    });
    PilotSkills_Step2->OnClick.Add(this, [this] { Finish(); });
}

void UI_Tutorial_PilotSkills::Finish() {
    KeepLearned(Manager<TutorialFlags>().mPilotSkillTeachTag_);
    Close();
    ReleaseBattle();
}

void UI_Tutorial_PilotSkills::OnDisposed() {
    Unregister(*this);
}

REGISTER_CLASS(UI_Tutorial_Control, UI_WindowBase);
REGISTER_CLASS(UI_Tutorial_Stage3, UI_WindowBase);
REGISTER_CLASS(UI_Tutorial_Co_Pilot_Skills, UI_WindowBase);
REGISTER_CLASS(UI_Tutorial_PilotSkills, UI_WindowBase);
