#include "battle/player/health/PlayerHpbar.h"

#include "engine/core/data/Register.h"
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
    if (curMaxHP == 0) curHP = curMaxHP = maxHp;
    if (maxHp == curMaxHP || maxHp < 1) return;

    const float width = Clamp(curBgWidth * maxHp / curMaxHP, kNarrowest * originBgWidth, kWidest * originBgWidth);
    changeTimer = changeTime;
    changeWidth = (width - curBgWidth) / changeTime;
    percent_ = static_cast<float>(hp) / maxHp;
    SetPercent(hp, maxHp);
}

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
