/*
 * Shows an enemy's health and its buffs with pooled objects. Reset readies a bar for a new owner,
 * SetPercent shortens the fill, and LateUpdate follows the owner and draws the trailing bar after
 * the fill. Buff icons are kept by kind and laid out anew in the slots when one comes or goes.
 * PoolStore gives back the icons and then the bar.
 */
#include "battle/enemies/display/EnemyHpBar.h"

#include "battle/bullets/hits/Buffs.h"
#include "battle/objects/PooledEffect.h"
#include "engine/core/data/Register.h"
#include "engine/render/renderers/SpriteRenderer.h"

namespace {

Vec2 SizeOf(const SpriteRenderer& bar) {
    // A renderer without a size of its own is as large as its sprite.
    return bar.size ? *bar.size : bar.sprite->LocalRect().Size();
}

}  // namespace

Handle<EnemyBuf> EnemyBuf::CreateBufFromPool(int type) {
    const Handle<Node> node = PooledEffect::Place(PooledEffect::Prototype("GPO_EnemyBuf"), Vec3(0.f));
    if (!node) return {};
    const Handle<EnemyBuf> icon = node->GetComponent<EnemyBuf>();
    icon->InitWithBufType(type);
    return icon;
}

void EnemyBuf::InitWithBufType(int type) {
    // Type 1 shows the image at index 0. A type outside the list hides them all.
    for (int i = 0; i < std::ssize(mBufImgList); ++i) mBufImgList[i]->SetActive(i == type - 1);
}

void EnemyBuf::PoolStore() {
    PooledEffect::Store(GetNode());
}

void EnemyHpBar::Reset(Handle<Node> followed) {
    GetNode().SetActive(true);
    // Measured once, while the bar is still full. A reused bar has been shortened by Fill, and
    // measuring it again would make that the new full width.
    if (mHpBarWidth == 0.f) mHpBarWidth = SizeOf(*mHpBar).x;
    SetPercent(1.f);
    mTrans = followed;
    mPoolTag = false;
    mUseWorldPosTag = false;
    mPosOffset = Vec3(0.f);
}

void EnemyHpBar::SetPosOffset(Vec3 offset) {
    mPosOffset = offset;
    mUseWorldPosTag = true;
}

void EnemyHpBar::SetPercent(float p) {
    percent_ = trackLastPercent_ = p;
    Fill(*mHpBar, p);
    Fill(*mTrackBar, p);
    trackTimer_ = 0;
}

void EnemyHpBar::SetPercent(int hp, int maxHp) {
    const float share = static_cast<float>(hp) / static_cast<float>(maxHp);
    // An unchanged share returns early, so that repeated calls do not restart the trail.
    if (share == percent_) return;
    percent_ = share;
    Fill(*mHpBar, share);
    // The trail starts from its present length, so a second hit during the trail does not make it
    // jump.
    trackLastPercent_ = TrackBarFillAmount();
    trackTimer_ = trackTime_;
}

float EnemyHpBar::HpBarFillAmount() const {
    return SizeOf(*mHpBar).x / mHpBarWidth;
}

float EnemyHpBar::TrackBarFillAmount() const {
    return SizeOf(*mTrackBar).x / mHpBarWidth;
}

void EnemyHpBar::Fill(SpriteRenderer& bar, float share) const {
    bar.size = Vec2(mHpBarWidth * share, SizeOf(bar).y);
}

void EnemyHpBar::LateUpdate() {
    // A bar in the pool must not go on following its old owner.
    if (!mTrans || mPoolTag) return;
    if (mUseWorldPosTag) {
        GetNode().SetPosition(mTrans->Position() + mPosOffset);
    } else {
        GetNode().SetLocalPosition(mTrans->LocalPosition());
    }
    if (trackTimer_ <= 0) return;
    --trackTimer_;
    // With the fill at 0.4, a start at 0.8 and 25 of 50 frames left, the trail stands at 0.6. At 0
    // frames it meets the fill exactly.
    Fill(*mTrackBar,
         Lerp(percent_, trackLastPercent_, static_cast<float>(trackTimer_) / static_cast<float>(trackTime_)));
}

void EnemyHpBar::PoolStore() {
    mPoolTag = true;
    // Most bars carry no buff, and an empty map made and dropped is code that a kill finds out of the caches.
    if (!mBufs.empty()) {
        for (const auto& [type, icon] : std::exchange(mBufs, {})) {
            if (icon) icon->PoolStore();
        }
    }
    // The icons hang in the bar's slots, so they have to leave before the bar itself is stored.
    PooledEffect::Store(GetNode());
}

int EnemyHpBar::TransBufType(int type) {
    switch (type) {
        case BufType::ePoison2:
        case BufType::ePoisonFromEquip:
            return BufType::ePoison;
        case BufType::eFireFromEquip:
            return BufType::eFire;
        case BufType::eIceFromEquip:
            return BufType::eIce;
        case BufType::eElectricFromEquip:
            return BufType::eElectric;
        default:
            return type;
    }
}

void EnemyHpBar::AddBuf(int type) {
    const int kind = TransBufType(type);
    if (mBufs.contains(kind)) return;
    // Only an icon that was really made is kept, since ResetBufs uses the handles without a test.
    if (const auto icon = EnemyBuf::CreateBufFromPool(kind)) mBufs[kind] = icon;
    ResetBufs();
}

void EnemyHpBar::RemoveBuf(int type) {
    const auto found = mBufs.find(TransBufType(type));
    if (found == mBufs.end()) return;
    if (found->second) found->second->PoolStore();
    mBufs.erase(found);
    // The icons behind the removed one move up and close the gap.
    ResetBufs();
}

void EnemyHpBar::ResetBufs() {
    auto slot = mBufTransList.begin();
    for (const auto& [type, icon] : mBufs) {
        // With more kinds than slots, the remaining icons are left as they are.
        if (slot == mBufTransList.end()) return;
        icon->GetNode().SetParent(*slot++, Keep::eLocal);
        icon->GetNode().SetLocalPosition(Vec3(0.f));
    }
}

REGISTER_CLASS(EnemyBuf, Component, mBufImgList);
REGISTER_CLASS(EnemyHpBar, Component, mHpBar, mTrackBar, mBufTransList, mHpBarWidth, trackTime_);
