/*
 * Shows hit points as a number and a fill, with a trail that slides after the fill. A derived
 * class sets curHP and curMaxHP, calls ShowHp on a change and AdvanceTrail once a frame.
 */
#include "battle/player/health/HitPointBar.h"

#include "engine/core/data/Register.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/text/WorldText.h"

REGISTER_CLASS(HitPointBar, Component, mTrackBar, mHpBar, mHpText);

float HitPointBar::WidthOf(const SpriteRenderer& sprite) {
    return sprite.size.value_or(Vec2(0.f)).x;
}

void HitPointBar::SetWidth(SpriteRenderer& sprite, float width) {
    sprite.size = Vec2(width, sprite.size.value_or(Vec2(0.f)).y);
}

void HitPointBar::OnCreate() {
    // The width the sprite starts with counts as full. Without one, ShowHp changes just the
    // number, and the fractions must not be asked for.
    curBarWidth = WidthOf(*mHpBar);
    isHpBarReady = curBarWidth > 0.f;
}

float HitPointBar::HpBarFillAmount() const {
    return WidthOf(*mHpBar) / curBarWidth;
}

float HitPointBar::TrackBarFillAmount() const {
    return WidthOf(*mTrackBar) / curBarWidth;
}

void HitPointBar::HpBarFillAmount(float fraction) {
    SetWidth(*mHpBar, curBarWidth * fraction);
}

void HitPointBar::TrackBarFillAmount(float fraction) {
    SetWidth(*mTrackBar, curBarWidth * fraction);
}

void HitPointBar::ShowHp() {
    mHpText->SetText(ToText(curHP));
    const float fraction = curMaxHP > 0 ? Clamp01(static_cast<float>(curHP) / curMaxHP) : 0.f;
    if (fraction == percent_ || !isHpBarReady) return;

    percent_ = fraction;
    HpBarFillAmount(fraction);
    // A new change restarts the slide from where the trail is now, so it does not jump.
    trackTimer_ = trackTime_;
    trackLastPercent_ = TrackBarFillAmount();
}

void HitPointBar::AdvanceTrail() {
    if (trackTimer_ <= 0) return;
    --trackTimer_;
    // From 0.8 to 0.5, the trail is at 0.65 after 30 frames and exactly at 0.5 after 60.
    TrackBarFillAmount(percent_ + (trackLastPercent_ - percent_) * trackTimer_ / trackTime_);
}
