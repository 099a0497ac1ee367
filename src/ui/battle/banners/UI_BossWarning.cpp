#include "ui/battle/banners/UI_BossWarning.h"

#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "services/sdk/KeloSdk.h"

namespace {

constexpr std::string_view kWarningState = "Warning";
/// How far the warning is advanced when it opens.
constexpr float kHeadStartSeconds = 0.1f;
/// The store channel whose warning is the table's sound.
constexpr std::string_view kTableSoundChannel = "3013";

}  // namespace

void UI_BossWarning::Init() {
    // A banner: the fight goes on beneath it.
    InputControlTag = false;
    if (Spine_Warning) {
        const float length = Spine_Warning->CurrentState(0).length;
        Spine_Warning->Play(kWarningState, 0, length > 0.f ? kHeadStartSeconds / length : 0.f);
    }
    CallAfter(Seconds(kSoundDelaySeconds), [] { PlayWarningSound(); });
}

void UI_BossWarning::PlayWarningSound() {
    const GameSounds& sounds = Manager<GameSounds>();
    if (KeloSdk::Instance().GetConfig(1) == kTableSoundChannel)
        return sounds.PlaySound(GD_ID_MainOption_Se_BossWarning_String);
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const auto stage = battle.CurrentStage();
    const bool pastLastWave = battle.IsNormalModeType() && stage && battle.mCurrentWave_ > stage->mWaveCount_;
    sounds.PlaySoundsFramePath(pastLastWave ? "Sounds/Voice/warning1" : "Sounds/Voice/warning", true);
}

void UI_BossWarning::Update() {
    // Without its animation there is nothing to wait for.
    if (!Spine_Warning || Spine_Warning->CurrentState(0).normalizedTime >= 1.f) SpineWarningOver();
}

void UI_BossWarning::SpineWarningOver() {
    if (const auto windows = UI_Manager::GetInstance()) windows->RemoveWindowByName(UILayer::kPopUp, kName, true);
}

REGISTER_CLASS(UI_BossWarning, UI_WindowBase);
