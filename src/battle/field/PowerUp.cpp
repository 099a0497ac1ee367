/*
 * Builds a new tween sequence on each enable, in which the figure rises while it fades in and
 * counts, stands for mShowTime_, then fades out.
 */
#include "battle/field/PowerUp.h"

#include "engine/core/data/Register.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace {

constexpr float kRise = 0.5f;

}  // namespace

void PowerUp::OnEnable() {
    if (!mIconSR_ || !mBackSR_) return;
    if (mEndScore_ >= mStartScore_) {
        mText_->SetGradient(Color::Parse("#FFFB00FF"), Color::Parse("#FFB400FF"));
    } else {
        mText_->SetGradient(Color::Parse("#FF7C7CFF"), Color::Parse("#B23636FF"));
    }
    const auto show = [this](int64_t score) { mText_->SetText(ToText(score)); };
    show(mStartScore_);

    // Ends a run still under way, so that two sequences never write the same alpha and text.
    mSequence_.Kill();
    // The rise is relative, so the height must go back to 0; otherwise a second run would climb
    // from 0.5 to 1.
    GetNode().SetPosition(GetNode().Position() * Vec3(1.f, 0.f, 1.f));
    mSequence_ = Tween(this)
                     .Append(Tween(this).Move(GetNode(), Axis::eY, kRise, mTime_).Relative())
                     .Join(Fade(0.f, 1.f))
                     .Join(Tween(this).Count(mStartScore_, mEndScore_, mTime_, show))
                     .AppendInterval(mShowTime_)
                     .Append(Fade(1.f, 0.f));
}

Tween PowerUp::Fade(float from, float to) {
    return Tween(this).Value(from, to, mTime_, [this](float alpha) {
        mIconSR_->color.a = mBackSR_->color.a = alpha;
        mText_->SetAlpha(alpha);
    });
}

REGISTER_CLASS(PowerUp, Component, mText_, mIconSR_, mBackSR_, mStartScore_, mEndScore_, mTime_, mShowTime_);
