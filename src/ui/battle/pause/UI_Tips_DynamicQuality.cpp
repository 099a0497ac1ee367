/*
 * Pauses the battle while the player picks one of two picture qualities, and applies each pick at
 * once through RemoteSettings. Both toggles feed mUseHighQuality_ and then RefreshQualityControls,
 * which brings the controls and the picture into line with it. The pick reaches PlayerSettings in
 * OnDisposed, and only while mCloseNoSave_ is false, so Confirm merely removes the window, whereas
 * Update raises the flag before closing it.
 */
#include "ui/battle/pause/UI_Tips_DynamicQuality.h"

#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/ChangeResolutionByCheckFPS.h"
#include "game/flow/show/GamePause.h"
#include "game/session/RemoteSettings.h"
#include "game/state/PlayerSettings.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

constexpr float kPauseSeconds = 0.6f;

}  // namespace

void UI_Tips_DynamicQuality::Init() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    // The earlier value is kept because OnDisposed puts it back; the flag may have been false
    // already.
    NeedShowPauseUIWhenLoseFocusBak_ = battle.mNeedShowPauseUIWhenLoseFocus_;
    battle.mNeedShowPauseUIWhenLoseFocus_ = false;
    Manager<GamePause>().PauseGame(true, kPauseSeconds, Ease::eOutSine);
    if (Btn_Quality_High) {
        Btn_Quality_High->OnValueChanged.Add(this, [this](bool on) {
            mUseHighQuality_ = on;
            RefreshQualityControls();
        });
    }
    if (Btn_Quality_Normal) {
        Btn_Quality_Normal->OnValueChanged.Add(this, [this](bool on) {
            mUseHighQuality_ = !on;
            RefreshQualityControls();
        });
    }
    // A tap on the panel confirms just as the button does.
    for (const auto* button : {&Btn_Confirm, &Panel}) {
        if (*button) (*button)->OnClick.Add(this, [this] { Confirm(); });
    }
    // mUseHighQuality_ starts as false, so opening the window already selects and applies the
    // normal quality.
    RefreshQualityControls();
}

void UI_Tips_DynamicQuality::RefreshQualityControls() {
    // Set silently, because a change reported from here would call this method again through the
    // handlers of Init.
    if (Btn_Quality_Normal) Btn_Quality_Normal->SetOnSilently(!mUseHighQuality_);
    if (Checkmark_Normal) Checkmark_Normal->SetActive(!mUseHighQuality_);
    if (Btn_Quality_High) Btn_Quality_High->SetOnSilently(mUseHighQuality_);
    if (Checkmark_High) Checkmark_High->SetActive(mUseHighQuality_);
    // Shown at once, so that the player sees the difference before confirming.
    Manager<RemoteSettings>().ChangeQuality(mUseHighQuality_, false, false);
}

void UI_Tips_DynamicQuality::Confirm() {
    for (const auto* button : {&Btn_Confirm, &Panel}) {
        if (*button) (*button)->SetInteractable(false);
    }
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kTopMost, kName, true);
}

void UI_Tips_DynamicQuality::Update() {
    const auto tutor = UI_TutorManager::GetInstance();
    if (mCloseNoSave_ || !tutor || !tutor->IsTutoring()) return;
    // Raised before Close, since OnDisposed reads it to decide about saving; it also stops later
    // frames from closing again.
    mCloseNoSave_ = true;
    Close();
}

void UI_Tips_DynamicQuality::OnDisposed() {
    if (HasManager()) {
        Manager<GamePause>().PauseGame(false, kPauseSeconds, Ease::eInSine);
        Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = NeedShowPauseUIWhenLoseFocusBak_;
        if (!mCloseNoSave_) {
            Running<PlayerSettings>().mUseHighQuality_ = mUseHighQuality_;
            *ChangeResolutionByCheckFPS::mCheckActived_ = true;
            SaveSectionIfLoaded(ArchiveSection::eSettings);
        }
    }
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_DynamicQuality, UI_WindowBase);
