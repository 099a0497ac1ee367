/*
 * Shows the plane's hit points and stretches the bar when their maximum changes. The overload that
 * takes the new maximum works out a width and a step per frame, and Update applies that step
 * through the other overload until the timer runs out. LateUpdate then corrects the number's
 * place, so it works on the position that the frame ended with.
 */
#include "battle/player/health/PlayerHpbar.h"

#include <algorithm>

#include "battle/ai/PlayField.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/text/WorldText.h"

REGISTER_CLASS(PlayerHpbar, HitPointBar, mHpBg);

namespace {

// Of the width with which the bar began.
constexpr float kNarrowest = 0.8f;
constexpr float kWidest = 1.5f;
constexpr float kFrameShift = 0.025f;

void Shift(Node& node, float distance) {
    node.SetLocalPosition(node.LocalPosition() + kRight * distance);
}

}  // namespace

void PlayerHpbar::OnCreate() {
    HitPointBar::OnCreate();
    originBgWidth = curBgWidth = WidthOf(*mHpBg);
}

void PlayerHpbar::SetPercent(int hp, int maxHp) {
    curHP = hp;
    curMaxHP = maxHp;
    ShowHp();
}

void PlayerHpbar::ChangeBarWidth(int hp, int maxHp) {
    // Without a known maximum there is nothing to scale from, so the first one is adopted and the
    // next line returns without a stretch.
    if (curMaxHP == 0) curHP = curMaxHP = maxHp;
    if (maxHp == curMaxHP || maxHp < 1) return;

    // The limits count from the width at creation, so repeated growth cannot add up beyond them.
    // From a width of 2, a maximum going from 100 to 120 aims at 2.4, in 30 steps of about 0.013.
    const float width = Clamp(curBgWidth * maxHp / curMaxHP, kNarrowest * originBgWidth, kWidest * originBgWidth);
    changeTimer = changeTime;
    changeWidth = (width - curBgWidth) / changeTime;
    percent_ = static_cast<float>(hp) / maxHp;
    SetPercent(hp, maxHp);
}

// The fills are set again with an unchanged percentage, because the width they are a part of has
// changed.
void PlayerHpbar::ChangeBarWidth(float widthStep) {
    curBgWidth += widthStep;
    curBarWidth += widthStep;
    SetWidth(*mHpBg, curBgWidth);
    Shift(mHpBg->GetNode(), -widthStep * kFrameShift);
    Shift(mHpText->GetNode(), widthStep * 0.5f);
    HpBarFillAmount(percent_);
    TrackBarFillAmount(percent_);
}

void PlayerHpbar::Update() {
    AdvanceTrail();
    if (changeTimer <= 0) return;
    --changeTimer;
    ChangeBarWidth(changeWidth);
}

void PlayerHpbar::LateUpdate() {
    KeepNumberInside();
}

void PlayerHpbar::KeepNumberInside() {
    if (!mHpText) return;
    Node& number = mHpText->GetNode();
    const Handle<Node> parent = number.Parent();
    if (!parent) return;
    // Takes off the shift of the frame before. Otherwise the corrections would add up and the
    // number would drift.
    const Vec3 home = number.LocalPosition() - mNumberShift_;
    const Vec3 at = parent->ToWorld(home);
    const float half = mHpText->PreferredWidth() / Sprite::kDefaultPixelsPerUnit * number.WorldScale().x * 0.5f;
    const float height = PlayField::FractionOfY(at.y);
    const float left = PlayField::XAt({0.f, height}) + half;
    const float right = PlayField::XAt({1.f, height}) - half;
    // A field not measured yet, or narrower than the number, keeps it where the bar puts it.
    const float x = left < right ? std::clamp(at.x, left, right) : at.x;
    mNumberShift_ = x == at.x ? Vec3(0.f) : parent->ToLocal({x, at.y, at.z}) - home;
    number.SetLocalPosition(home + mNumberShift_);
}
