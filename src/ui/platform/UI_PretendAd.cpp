/*
 * Plays out a rewarded advertisement without a video: the buttons and the back key each lead to
 * one answer, which goes to KeloSdkListener as a reward message followed by a closing one. Answer
 * and OnDisposed share mAnswered_, so that pair is sent once however the sheet ends.
 */
#include "ui/platform/UI_PretendAd.h"

#include "engine/core/data/Register.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_PretendAd::InitWithData(std::string tag, int rewardId) {
    mTag_ = std::move(tag);
    mRewardId_ = rewardId;
}

void UI_PretendAd::Init() {
    Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    Btn_Cancel->OnClick.Add(this, [this] { Cancel(); });
    Btn_Close->OnClick.Add(this, [this] { Cancel(); });
    // The sheet stands for the platform's own screen, which the back key dismisses before the game hears it.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Cancel(); });
    KeloSdkListener::Post("onAdShow", std::to_string(KeloSdk::ADTYPE_VIDEO) + "|" + mTag_);
}

void UI_PretendAd::Confirm() {
    Answer(true);
}

void UI_PretendAd::Cancel() {
    Answer(false);
}

void UI_PretendAd::Answer(bool watched) {
    if (std::exchange(mAnswered_, true)) return;
    // With reward 7 and tag Default, watching sends 0|7|Default and skipping sends 1|7|Default.
    KeloSdkListener::Post("onReceiveReward", (watched ? "0|" : "1|") + std::to_string(mRewardId_) + "|" + mTag_);
    KeloSdkListener::Post("onVideoAdClosed", mTag_);
    Close();
}

void UI_PretendAd::OnDisposed() {
    // A sheet removed before an answer counts as skipped; after Answer the flag is already set and
    // nothing is repeated.
    if (!mAnswered_) {
        mAnswered_ = true;
        KeloSdkListener::Post("onReceiveReward", "1|" + std::to_string(mRewardId_) + "|" + mTag_);
        KeloSdkListener::Post("onVideoAdClosed", mTag_);
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PretendAd, UI_WindowBase);
