/*
 * Draws a laser from one node to an enemy and deals its damage once, halfway between appearing and
 * fading. Fire takes a node from the pool and Init finds the target; Update then moves both ends
 * and sets the width until End returns the node. At full width Strike fires the next laser of the
 * chain from the enemy just reached, then hits that enemy. The nodes are reused, so Init has to
 * reset whatever an earlier shot left in the fields.
 */
#include "battle/player/field/FieldLaser.h"

#include <cfloat>
#include "battle/bullets/Aim.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/objects/BattleObject.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/field/Element.h"
#include "battle/player/strikes/Blast.h"
#include "engine/core/data/Register.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/renderers/LineRenderer.h"
#include "game/flow/effects/CombatServices.h"
#include "game/flow/show/GameSounds.h"

REGISTER_CLASS(FieldLaser, Component, mMaxTimer_);

namespace {

// Its life is in fifths: two to swell, one at full width, and two to fade.
constexpr int kParts = 5;
// With mMaxTimer_ at 0.5 s a part lasts 0.1 s: the line swells until 0.2 s, strikes there, starts
// to fade at 0.3 s and ends at 0.5 s.
constexpr int kSwellParts = 2;
constexpr int kFadeFromPart = 3;

// The collider's node and the body that takes the damage can be different nodes; the trigger on
// the collider links them. Null when the node has no such trigger.
Handle<AttackerAndAttackable> BodyBehind(const Node& collider) {
    const auto relay = collider.GetComponent<BeAttackTrigger>();
    return relay ? relay->mTaget_ : nullptr;
}

}  // namespace

bool FieldLaser::Fire(const FieldLaserShot& shot) {
    const Handle<Node> node = PooledEffect::Place(PooledEffect::Prototype("FieldLaser"), shot.serchTrans->Position());
    const auto laser = node ? node->GetComponent<FieldLaser>() : nullptr;
    return laser && laser->Init(shot);
}

void FieldLaser::OnCreate() {
    mLineRendererCom_ = GetComponent<LineRenderer>();
}

// linkTime counts this hit too, so one is taken off for the jumps left: a shot with 3 hits here
// and leaves 2.
bool FieldLaser::Init(const FieldLaserShot& shot) {
    mShot_ = shot;
    mLinkedTimer_ = shot.linkTime - 1;
    mTimer_ = 0.f;
    mEachSplitTimer_ = mMaxTimer_ / kParts;
    mAttacked_ = false;
    mIsActived_ = true;
    SetColor(shot.color);
    SetLineWidth(0.f);

    // A given targetItem skips the search, and so also the lock timer and the dead check.
    // mAttackableTarget_ then stays null, and ShowLock shows nothing.
    mTarget_ = shot.targetItem;
    mAttackableTarget_ = nullptr;
    if (!mTarget_) SearchTarget();
    if (!mTarget_) {
        End();
        return false;
    }

    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_Laser_String);
    FollowEnds();
    ShowLock();
    return true;
}

// Picks the nearest collider in the radius whose body is alive and which no laser of the same buff
// type has locked. Distances are compared squared, which gives the same order without a root.
void FieldLaser::SearchTarget() {
    const Vec3 center = mShot_.serchTrans->Position();
    float nearest = FLT_MAX;
    Handle<BeAttackTrigger> chosen;
    for (const Handle<Collider2D>& collider : Aim::Around(center, mShot_.radius, mShot_.layerMask)) {
        const Handle<Node> node = collider->GetNode();
        const auto relay = node->GetComponent<BeAttackTrigger>();
        if (node == mShot_.ignoreObj || !relay || !relay->mTaget_ || relay->mTaget_->IsDead()) continue;
        if (!relay->IsFieldLaerTimerVaild(mShot_.buff.mType_)) continue;

        const Vec3 way = node->Position() - center;
        if (SquaredLength(way) >= nearest) continue;
        nearest = SquaredLength(way);
        mTarget_ = node;
        mAttackableTarget_ = relay->mTaget_;
        chosen = relay;
    }
    // Only the target is locked for a while: one passed over on the way to a nearer one stays free for the next
    // laser, whatever order the field lists them in.
    if (chosen) chosen->AddFieldLaerTimer(mShot_.buff.mType_);
}

void FieldLaser::SetColor(Color c) {
    mLineRendererCom_->startColor = mLineRendererCom_->endColor = c;
}

void FieldLaser::SetLineWidth(float v) {
    mLineRendererCom_->SetWidth(v);
}

// The line runs to the body's position, not the collider's. An end whose node is gone keeps its
// last place, so the laser can finish its fade.
void FieldLaser::FollowEnds() {
    if (const Handle<Node> start = mShot_.fatherTrans ? mShot_.fatherTrans : mShot_.serchTrans)
        mPrePos_ = start->Position();
    if (mTarget_) {
        const auto body = BodyBehind(*mTarget_);
        mPreTargetPos_ = (body ? body->GetNode() : *mTarget_).Position();
    }
    GetNode().SetPosition(mPrePos_);
    mLineRendererCom_->points = {mPrePos_, mPreTargetPos_};
}

void FieldLaser::Update() {
    if (!mIsActived_) return;
    // A pooled bullet lives on as another.
    if (mTarget_ && !mTarget_->IsActive()) mTarget_ = nullptr;
    FollowEnds();

    mTimer_ += Time::Delta();
    const float ramp = kSwellParts * mEachSplitTimer_;
    if (mTimer_ < ramp) return SetLineWidth(mTimer_ / ramp * mMaxWidth_);
    // The mark is set even when the target is gone, so such a laser neither hits nor jumps later.
    // This stands before the check for the end, so one long frame cannot skip the strike.
    if (!std::exchange(mAttacked_, true) && mTarget_) Strike();

    if (mTimer_ >= mMaxTimer_) return End();
    const bool fades = mTimer_ >= kFadeFromPart * mEachSplitTimer_;
    // At 0.4 s of 0.5 the width is 0.1 / 0.2 * 0.15 = 0.075.
    SetLineWidth(fades ? (mMaxTimer_ - mTimer_) / ramp * mMaxWidth_ : mMaxWidth_);
}

// The jump goes first, while the target is still there to be its centre; the hit may remove it,
// hence the second check of mTarget_ below. The jump ignores just this target by node, and earlier
// ones are kept out by their lock timers.
void FieldLaser::Strike() {
    if (mLinkedTimer_ > 0) {
        FieldLaserShot jump = mShot_;
        jump.serchTrans = jump.ignoreObj = mTarget_;
        jump.fatherTrans = jump.targetItem = nullptr;
        jump.linkTime = mLinkedTimer_;
        Fire(jump);
    }
    if (const auto body = BodyBehind(*mTarget_)) {
        Blast{static_cast<float>(mShot_.atkVal), mShot_.buff, mShot_.dropCoinRate, mShot_.dropCoinRateOfSage}.Hit(
            *body);
    }
    if (mTarget_) Manager<CombatServices>().CreateGeneralLaserHitEffect(*mTarget_);
    ShowLock();
}

// Needs an element for the buff type and a body with an anchor for the mark; the mark takes its
// size from that anchor.
void FieldLaser::ShowLock() const {
    const Element* element = Element::Of(mShot_.buff.mType_);
    const auto body = mAttackableTarget_.As<BattleObject>();
    if (!element || !body || !body->mFiledLaserLockTransform_) return;

    const Node& anchor = *body->mFiledLaserLockTransform_;
    if (const Handle<Node> lock = PooledEffect::Place(PooledEffect::Prototype(element->lock), anchor.Position())) {
        lock->SetLocalScale(anchor.LocalScale());
    }
}

// Also ends a laser that found no target in Init, before its first Update.
void FieldLaser::End() {
    mIsActived_ = false;
    PooledEffect::Store(GetNode());
}
