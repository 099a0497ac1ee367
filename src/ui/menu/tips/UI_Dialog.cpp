/*
 * Plays a dialog script line by line through a DialogLoader and closes the window after the last
 * one. Init shows the first line, and later taps go through OnTap to GoOn.
 */
#include "ui/menu/tips/UI_Dialog.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"

namespace {

/// Per line.
constexpr float kTypingSeconds = 0.5f;
/// Taps closer together than this count as a burst; the third of a burst skips ahead and mutes taps for a while.
constexpr double kFastClickSeconds = 0.25;
constexpr int kBurstTaps = 2;
constexpr double kBurstMuteSeconds = 2.;

}  // namespace

void UI_Dialog::Init(std::string_view path) {
    Log::Info("UI_Dialog init");
    mDialogLoader_ = std::make_unique<DialogLoader>(path);
    mDialogLoader_->SetControl(kTypingSeconds, Left, Text_Dialog_L, Text_Name_L, Img_Avtara_L, Right, Text_Dialog_R,
                               Text_Name_R, Img_Avtara_R);
    Left->SetActive(false);
    Right->SetActive(false);
    mButton_->OnClick.Clear();
    mButton_->OnClick.Add(this, [this] { OnTap(); });
    mDialogLoader_->Show(kTypingSeconds);
    mIsInit = true;
}

void UI_Dialog::Init() {
    Log::Info("UI_Dialog start");
    // Keeps a script that was already loaded by path from being replaced by the default one.
    if (!mIsInit) Init(kDefaultScript);
}

void UI_Dialog::OnTap() {
    Log::Info("****jx UI_Dialog click");
    const double now = Time::RealNow();
    if (now < mIgnoreSeconds) return;
    // Taps at 10.0, 10.2 and 10.4 s count 0, 1 and 2; the third goes on even during typing, and
    // taps are then ignored until 12.4 s.
    mFastClickCount_ = now - mLastClickSeconds < kFastClickSeconds ? mFastClickCount_ + 1 : 0;
    mLastClickSeconds = now;
    if (mFastClickCount_ >= kBurstTaps) {
        mIgnoreSeconds = now + kBurstMuteSeconds;
        return GoOn();
    }
    if (!IsTyping()) GoOn();
}

void UI_Dialog::GoOn() {
    // A false result means no line is left.
    if (mDialogLoader_ && mDialogLoader_->Show(kTypingSeconds)) return;
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&GetNode()));
}

REGISTER_CLASS(UI_Dialog, UI_WindowBase);
