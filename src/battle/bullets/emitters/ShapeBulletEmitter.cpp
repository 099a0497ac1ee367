/*
 * Places bullets one by one, holds each paused while a tween carries it to its point, and then
 * resumes them together. Update counts the time to the next entry; after the last one a delayed
 * callback sets a flag, and a later pass through Update does the release.
 */
#include "battle/bullets/emitters/ShapeBulletEmitter.h"

#include "battle/bullets/normal/NormalBullet.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"

void ShapeBulletEmitter::Update() {
    if (mIndex_ != kFinished) {
        // Tested before time is added, so a first entry with time 0 is placed on the first frame.
        // At most one bullet is placed in a frame.
        if (mTimer_ >= mData_[mIndex_].mTime_) AdvanceFigure();
        mTimer_ += Time::Delta();
    }
    if (!mResumeAllBullets) return;
    for (const Handle<NormalBullet>& bullet : mUsedBullets_) {
        // A bullet may have gone while it waited.
        if (bullet) bullet->Resume();
    }
    mUsedBullets_.clear();
}

void ShapeBulletEmitter::AdvanceFigure() {
    const ShapeBulletData& entry = mData_[mIndex_];
    PlaceBullet(entry);
    mTimer_ = 0.f;
    if (++mIndex_ < std::ssize(mData_)) return;
    mIndex_ = kFinished;
    // The wait is the travel time of the last entry.
    Tween(this).AppendInterval(entry.mToPositionTime_).AppendCallback([this] { mResumeAllBullets = true; });
}

void ShapeBulletEmitter::PlaceBullet(const ShapeBulletData& entry) {
    Node& node = GetNode();
    const Handle<Node> made = mAsset_->GetBullet({.emitter = this,
                                                  .creator = this,
                                                  .position = node.Position(),
                                                  .localPosition = node.LocalPosition(),
                                                  .localNode = node,
                                                  .normal = Normalized(entry.mNormal_),
                                                  .rotation = FromEuler(entry.mNormal_)});
    const Handle<NormalBullet> bullet = made ? made->GetComponent<NormalBullet>() : nullptr;
    if (!bullet) return;
    // Paused first, so that the tween alone moves it until the release.
    bullet->Pause();
    Tween(bullet).Move(made, entry.mPosition_, entry.mToPositionTime_);
    mUsedBullets_.push_back(bullet);
}

REGISTER_RECORD(ShapeBulletEmitter::ShapeBulletData, mTime_, mToPositionTime_, mPosition_, mNormal_, mNormalRandom_);
REGISTER_CLASS(ShapeBulletEmitter, AttackerAndAttackable, mData_, mAsset_);
