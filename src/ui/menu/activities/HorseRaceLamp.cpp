/*
 * Plays each pass as a tween whose last step raises mIsRefresh_, and Update starts the next pass
 * on that flag. The data must first be given by InitData; OnStart or a later RefreshData then
 * copies its messages and starts the run.
 */
#include "ui/menu/activities/HorseRaceLamp.h"

#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "protocol/common/Announcements.pb.h"

void HorseRaceLamp::OnStart() {
    if (!mPmdText_) mPmdText_ = GetComponent<Text>();
    mChangeLoop_ = mLoop_;
    if (!mData_) return;
    CopyMessages();
    if (!mMsgData_.empty() && mPmdText_) mIsRefresh_ = true;
}

void HorseRaceLamp::CopyMessages() {
    mMsgData_.assign(mData_->msg().begin(), mData_->msg().end());
}

void HorseRaceLamp::RefreshData() {
    if (!mData_) return;
    CopyMessages();
    if (mMsgData_.empty() || !mPmdText_) return;
    mIsRefresh_ = true;
    mIndex_ = 0;
    mChangeLoop_ = mLoop_;
}

void HorseRaceLamp::Update() {
    if (mMsgData_.empty() || !mIsRefresh_ || !mPmdText_) return;
    mIsRefresh_ = false;
    if (mIndex_ >= static_cast<int>(mMsgData_.size())) mIndex_ = 0;
    // A message may be a text key; anything else is shown as it stands.
    const std::string& message = mMsgData_[mIndex_];
    mPmdText_->SetText(Localizer::Get(message, true).value_or(message));
    const float width = std::max(0.f, mPmdText_->Measure(UiAxis::eAxisX).preferred);
    const Handle<UiRect> rect = mPmdText_->GetComponent<UiRect>();
    const Handle<Node> strip(&mPmdText_->GetNode());
    rect->SetAnchoredPosition(Vec2(mBeginX_, 0.f));
    // A RefreshData in mid-pass leaves the old tween running, so it is killed here before it can
    // compete with the new one.
    Tweens::OwnedBy(this).Kill();
    // With a width of 300, a start of 500, an end of 0 and a speed of 100, the text travels 800
    // units to x = -300 in 8 seconds.
    const float seconds = mSpeed_ > 0.f ? (width + mBeginX_ - mEndX_) / mSpeed_ : 0.f;
    Tween(this)
        .Append(Tween(this).MoveAnchored(strip, Axis::eX, mEndX_ - width, seconds).SetEase(Ease::eLinear).Snap())
        .AppendInterval(mIntervalTime_)
        .AppendCallback([this] { mIsRefresh_ = true; });
    // The index moves on as the last pass starts: with mLoop_ at 2 the counter goes 2, 1, 0, and
    // the next message is due.
    if (--mChangeLoop_ <= 0) {
        mChangeLoop_ = mLoop_;
        mIndex_ = (mIndex_ + 1) % static_cast<int>(mMsgData_.size());
    }
}

REGISTER_CLASS(HorseRaceLamp, Component, mPmdText_, mBeginX_, mEndX_, mSpeed_, mLoop_, mIntervalTime_);
