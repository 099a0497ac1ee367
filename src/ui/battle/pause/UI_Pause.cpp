/*
 * Runs the pause menu from the moment it stops the battle until its disposal lets the battle go
 * on. Init sets the switches from the current state, connects them, and then builds a cell for
 * each entry of the battle's list of granted skills. The switch handlers write straight to the
 * battle and the settings, and a pressed cell comes back as an index to ShowSkillInfo. Continue
 * only starts the window's exit: resuming, saving and putting back the focus flag wait for
 * OnDisposed.
 */
#include "ui/battle/pause/UI_Pause.h"

#include <algorithm>

#include "battle/player/Player.h"
#include "data/skills/StageSkill.h"
#include "engine/core/data/Register.h"
#include "framework/helpers/VibrationHelper.h"
#include "framework/sound/SoundManager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/ChangeResolutionByCheckFPS.h"
#include "game/flow/show/GamePause.h"
#include "game/record/BattleRecorder.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/PlayerSettings.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/Tips.h"
#include "save/sections/account/SettingsSections.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr float kPauseSeconds = 0.6f;
// Each switch's tip; one more when it is turned on.
constexpr int kSlowTip = 140;
constexpr int kMusicMuteTip = 134;
constexpr int kSoundMuteTip = 136;
constexpr int kShakeTip = 138;
constexpr int kAutoSkipTip = 142;
constexpr int kDamageNumbersTip = 144;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

PlayerSettings& Settings() {
    return Running<PlayerSettings>();
}

// Turning Btn_Slow on shows tip 140 + 1 = 141, and turning it off shows 140.
void ShowSwitchTip(int tip, bool on) {
    Running<Tips>().ShowTips(tip + (on ? 1 : 0));
}

// Silent because RefreshQualityControls sets both quality switches from inside their own handlers;
// a set that notified would call those handlers again.
void SetOn(const View<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetOnSilently(on);
}

void OnChange(const View<Toggle>& toggle, const Component* owner, std::function<void(bool)> handler) {
    if (toggle) toggle->OnValueChanged.Add(owner, std::move(handler));
}

}  // namespace

void UI_Pause::Init() {
    *ChangeResolutionByCheckFPS::mCheckActived_ = false;
    CurrentBattle& battle = Battle();
    // Kept before the flag is cleared, so that OnDisposed puts back what the battle had, even if
    // that was false.
    NeedShowPauseUIWhenLoseFocusBak_ = battle.mNeedShowPauseUIWhenLoseFocus_;
    battle.mNeedShowPauseUIWhenLoseFocus_ = false;
    Manager<GamePause>().PauseGame(true, kPauseSeconds, Ease::eOutSine);
    BattleRecorder::NoteChoice(battle_record::Choice::ePause, 1);
    // The switches show the settings before anyone listens to them, so that opening shows no tip.
    SetTogglesFromSettings();
    ListenToToggles();
    InitAreadySkills();
    // The back key takes the same way out as Btn_Continue. OnDisposed removes this entry by the
    // same node.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { Continue(); });
}

void UI_Pause::SetTogglesFromSettings() {
    PlayerSettings& settings = Settings();
    RefreshQualityControls();
    // This switch, like the shake, skip and damage number ones below, is on when its setting is
    // false, and its handler negates the value in the same way.
    SetOn(Btn_Slow, !Battle().mEnableUntouchSlow_);
    const SoundManager& sound = *SoundManager::GetInstance();
    // The music switch mutes the effects, and the sound switch the music.
    if (sound.IsSoundMute()) SetOn(Btn_Music, true);
    if (sound.IsMusicMute()) SetOn(Btn_Sound, true);
    // Only the second switch of a pair is set here; in the other mode both stay as the window was
    // laid out. The pilot skill pair below works the same.
    if (Battle().GetPlayerControlMode() == PlayerControlMode::eFollowFinger) SetOn(Btn_Controls_2, true);
    const bool pilots = Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_PilotUpgrade;
    if (PilotSkillObj) PilotSkillObj->SetActive(pilots);
    if (pilots && Battle().GetPilotSkillMode() == PilotSkillMode::eFollowPlayer) SetOn(Btn_PilotSkill_2, true);
    SetOn(Btn_Shake, !settings.mVibrateTag_);
    if (Btn_Shake) Btn_Shake->GetNode().Parent()->SetActive(true);
    SetOn(Btn_PickUpExp, !settings.mAutoSkipAngleEvil_);
    SetOn(Btn_Number, !settings.mNewIsShowHurtText_());
}

void UI_Pause::ListenToToggles() {
    if (Btn_Continue) Btn_Continue->OnClick.Add(this, [this] { Continue(); });
    if (Btn_Menu) Btn_Menu->OnClick.Add(this, [this] { QuitToMenu(); });
    HideSkillDetailsOnTap(*this, Pause_Item_Desc);
    // Both quality handlers write the one flag and then redraw both switches from it, so exactly
    // one is on afterwards. Turning High off gives false, which turns Normal on; turning Normal
    // off gives !false, which turns High on.
    OnChange(Btn_Quality_High, this, [this](bool on) {
        Settings().mUseHighQuality_ = on;
        RefreshQualityControls();
    });
    OnChange(Btn_Quality_Normal, this, [this](bool on) {
        Settings().mUseHighQuality_ = !on;
        RefreshQualityControls();
    });
    OnChange(Btn_Slow, this, [](bool on) {
        Battle().mEnableUntouchSlow_ = !on;
        ShowSwitchTip(kSlowTip, on);
    });
    // The crossing of names matches the one in SetTogglesFromSettings; changed in one place only,
    // the switches would show the wrong mute.
    OnChange(Btn_Sound, this, [](bool on) {
        SettingsSections::SetMusicMute(on);
        ShowSwitchTip(kMusicMuteTip, on);
    });
    OnChange(Btn_Music, this, [](bool on) {
        SettingsSections::SetSoundMute(on);
        ShowSwitchTip(kSoundMuteTip, on);
    });
    // In the control and pilot skill pairs only the switch turned on acts. The other one's change
    // to off is ignored, so the order in which the two arrive does not matter.
    OnChange(Btn_Controls_1, this, [](bool on) {
        if (on) Battle().SetPlayerControlMode(PlayerControlMode::eOffsetFinger);
    });
    OnChange(Btn_Controls_2, this, [](bool on) {
        if (on) Battle().SetPlayerControlMode(PlayerControlMode::eFollowFinger);
    });
    OnChange(Btn_PilotSkill_1, this, [](bool on) {
        if (on) Battle().SetPilotSkillMode(PilotSkillMode::eStayScreen);
    });
    OnChange(Btn_PilotSkill_2, this, [](bool on) {
        if (on) Battle().SetPilotSkillMode(PilotSkillMode::eFollowPlayer);
    });
    OnChange(Btn_Shake, this, [](bool on) {
        Settings().mVibrateTag_ = !on;
        VibrationHelper::SetVibrationEnable(!on);
        // The plane has its own vibration flag, so the one in the running battle is updated too,
        // if there is one.
        if (const Handle<Player> plane = Battle().mPlayer_) plane->mVibrate_ = Settings().mVibrateTag_;
        ShowSwitchTip(kShakeTip, on);
    });
    OnChange(Btn_PickUpExp, this, [](bool on) {
        Settings().mAutoSkipAngleEvil_ = !on;
        ShowSwitchTip(kAutoSkipTip, on);
    });
    OnChange(Btn_Number, this, [](bool on) {
        Settings().mIsShowHurtText_ = !on;
        Settings().mIsChangedHurtText_ = true;
        ShowSwitchTip(kDamageNumbersTip, on);
    });
}

void UI_Pause::RefreshQualityControls() {
    const bool high = Settings().mUseHighQuality_;
    SetOn(Btn_Quality_Normal, !high);
    SetOn(Btn_Quality_High, high);
    if (Checkmark_Normal) Checkmark_Normal->SetActive(!high);
    if (Checkmark_High) Checkmark_High->SetActive(high);
}

void UI_Pause::Continue() {
    Battle().IsClickResponse = false;
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

void UI_Pause::QuitToMenu() {
    if (mQuitting_) return;
    // Never cleared, as the window is on its way out. A second press would otherwise add the
    // callback again and open two confirmations.
    mQuitting_ = true;
    if (Btn_Menu) Btn_Menu->SetInteractable(false);
    // The confirmation comes once this window has gone, so that the two never stand together.
    OnDestroyCallBack.Add(
        this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Tips_QuitStage", UILayer::kPopUp); });
    Continue();
}

void UI_Pause::InitAreadySkills() {
    Listen(Bg_Skill_Item_PauseSAComponent::kInfoEvent, [this](const std::string& text) {
        if (const auto skill = TryParse<int>(text)) ShowSkillInfo(*skill);
    });
    // Points to the battle's list and copies nothing, so the indices that the cells send are
    // looked up in the same list later.
    mGettedSkillTypeList = &Running<HeldSkills>().GetAllGettedStageSkillTypeList();
    const bool empty = mGettedSkillTypeList->empty();
    if (Text_NoSkill) Text_NoSkill->SetActive(empty);
    if (!Bg_Skill_Item_Pause) return;
    Node& source = Bg_Skill_Item_Pause->GetNode();
    if (empty) return source.SetActive(false);
    // Off until entry 0 claims it. If that entry is skipped in a trial field, the unfilled cell
    // stays hidden and the cells shown are all copies.
    source.SetActive(false);
    const bool trialField = Battle().IsTrialFieldActivity();
    for (int i = 0; i < static_cast<int>(mGettedSkillTypeList->size()); ++i) {
        const StageSkillType type = (*mGettedSkillTypeList)[i];
        // A skipped entry still uses up its index. With the second of three entries skipped, the
        // cells send 0 and 2, which ShowSkillInfo needs, although they stand at 0 and 1 in
        // mCells_.
        if (trialField && (type == StageSkillType::ePlayerWeaponUpgrand || type == StageSkillType::eWingmanUpgrand))
            continue;
        const Handle<Bg_Skill_Item_PauseSAComponent> cell =
            i == 0 ? *Bg_Skill_Item_Pause
                   : Instantiate(source, source.Parent())->GetComponent<Bg_Skill_Item_PauseSAComponent>();
        cell->GetNode().SetActive(true);
        if (const auto skill = HeldOrNewSkill(type)) cell->Show(i, *skill, LevelAtGrant(i));
        mCells_.push_back(cell);
    }
}

// Works back from the level held now, as the list records grants but no levels. For the list A, B,
// A, A with A held at level 3, entry 0 has two later grants and gives 3 - 2 = 1, entry 2 gives 2
// and entry 3 gives 3. The index must be within the list; it is not checked here.
int UI_Pause::LevelAtGrant(int index) const {
    const StageSkillType type = (*mGettedSkillTypeList)[index];
    const int held = Running<HeldSkills>().HeldLevel(type);
    if (held < 1) return 0;
    // Each later grant of the same skill raised it by one.
    const auto later = std::count(mGettedSkillTypeList->begin() + index + 1, mGettedSkillTypeList->end(), type);
    // The floor matters when there are more later grants than levels: held at 2 with two later
    // ones would give 0, which the cell would hide as if the skill were not held.
    return std::max(1, held - static_cast<int>(later));
}

void UI_Pause::ShowSkillInfo(int index) {
    // The index arrives as text from an event, so it is checked against the list as it is now; the
    // pointer is null until InitAreadySkills has run.
    if (!mGettedSkillTypeList || index < 0 || index >= static_cast<int>(mGettedSkillTypeList->size())) return;
    const auto skill = HeldOrNewSkill((*mGettedSkillTypeList)[index]);
    if (!skill) return;
    ShowSkillDetails(*skill, Pause_Item_Desc ? Handle(&Pause_Item_Desc->GetNode()) : nullptr, *IconSkill, *Text_Name,
                     *Text_Type, *Text_Desc);
}

void UI_Pause::OnDisposed() {
    // Without the managers there is no battle to resume and nothing to save through, but the back
    // key entry and the base class are still dealt with.
    if (HasManager()) {
        Manager<GamePause>().PauseGame(false, kPauseSeconds, Ease::eInSine);
        BattleRecorder::NoteChoice(battle_record::Choice::ePause, 0);
        // The handlers here ask for no save themselves, so closing the window is when the settings
        // section is written.
        SaveSectionIfLoaded(ArchiveSection::eSettings);
        Battle().mNeedShowPauseUIWhenLoseFocus_ = NeedShowPauseUIWhenLoseFocusBak_;
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Pause, UI_WindowBase);
