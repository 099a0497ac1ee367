/*
 * Turns table settings into tweens that move a node. A straight move is measured once, in the
 * StraightMoveAction constructor; on a run, Travel builds a sequence of linear moves, and Track
 * adds the curve, the countdown and the turn. ActionScreenMove and ActionTeleportToPlayer stand
 * apart from that path and start tweens of their own.
 */
#include "battle/ai/actions/MoveActions.h"

#include "battle/ai/AIMachine.h"
#include "battle/ai/AIUtil.h"
#include "battle/ai/PlayField.h"
#include "battle/ai/actions/BouncePath.h"
#include "battle/ai/actions/TrackedMotion.h"
#include "battle/enemies/Enemy.h"
#include "battle/objects/BattleFacts.h"
#include "engine/assets/Assets.h"
#include "framework/pools/PlaceFromPool.h"

namespace {

/// From the x axis to the nose of an enemy that is not turned.
constexpr float kNoseAngle = 270.f;

std::optional<Ease> EaseOf(ObjectMoveMode mode) {
    if (mode == ObjectMoveMode::eEaseIn) return Ease::eInSine;
    if (mode == ObjectMoveMode::eEaseOut) return Ease::eOutSine;
    if (mode == ObjectMoveMode::eEaseInOut) return Ease::eInOutSine;
    return std::nullopt;
}

}  // namespace

StraightMoveAction::StraightMoveAction(const Settings& settings, bool isTimed)
    : mIsReflectByScreenEdge_(settings.reflect),
      mAngle_(settings.angle),
      mMoveDis_(static_cast<float>(settings.distance) * AIUtil::kDistanceUnit),
      mMoveMode_(settings.mode),
      mSyncType_(settings.syncType),
      mSyncTime_(AIUtil::SecondsOf(settings.syncFrames)) {
    if (isTimed) {
        mMoveTime_ = AIUtil::SecondsOf(settings.speed);
    } else if (settings.speed == 0) {
        // Speed 0 means no travel. The time stays 0 as well, but Track still makes the turn.
        mMoveDis_ = 0.f;
    } else {
        // The speed is in table units per frame: a distance of 300 at speed 5 takes 60 frames.
        // Both are table numbers, so kDistanceUnit plays no part.
        mMoveTime_ =
            static_cast<float>(settings.distance) / static_cast<float>(settings.speed) / AIUtil::kFramesPerSecond;
    }
}

Tween StraightMoveAction::Travel(Node& owner, Vec2 offset) const {
    const Tween path(&owner);
    if (!mIsReflectByScreenEdge_) {
        const Tween move = Tween(&owner).Move(owner, owner.Position() + Vec3(offset, 0.f), mMoveTime_);
        // The sequence carries the mode's curve, and two would add up.
        return path.Append(move.SetEase(Ease::eLinear));
    }
    for (const BounceLeg& leg : BouncePath(Vec2(owner.Position()), Normalized(offset), mMoveDis_)) {
        // A leg gets the share of the time that its length has of the whole: of 2 seconds for 10
        // units, a leg of 6 takes 1.2. A distance of 0 gives no legs, so it is never divided by.
        const float seconds = mMoveTime_ * (leg.length / mMoveDis_);
        path.Append(Tween(&owner).Move(owner, Vec3(leg.end, 0.f), seconds).SetEase(Ease::eLinear));
    }
    return path;
}

void StraightMoveAction::Track(AIMachine& m, const Tween& move) const {
    if (const auto ease = EaseOf(mMoveMode_)) move.SetEase(*ease);
    // Only kSync holds the move back, by the time the turn takes, and the countdown starts from
    // both times together.
    const float wait = mSyncType_ == kSync ? mSyncTime_ : 0.f;
    move.Insert(0.f, TrackedMotion::Countdown(m, AIContext::AI_Move_Action_F, mMoveTime_ + wait));
    move.Delay(wait).SetId(m.GetNode());

    const auto enemy = m.GetComponent<Enemy>();
    // The new move is stored before the old one is killed, so the enemy is not left holding a dead
    // tween.
    if (enemy) std::exchange(enemy->mAI_Use_MoveSequence_, move).Kill();
    if (mSyncType_ == kSync || mSyncType_ == kSyncMove) {
        TrackedMotion::TurnTo(m, static_cast<float>(mAngle_), mSyncTime_);
    } else if (enemy) {
        // An earlier turn runs on, but nothing can stop it any more.
        enemy->mAI_Use_RotateSequence_ = {};
    }
}

ActionMoveObjectByOrientation::ActionMoveObjectByOrientation(const Settings& settings, int moveType)
    : StraightMoveAction(settings, moveType != 0) {
    const float radians = static_cast<float>(mAngle_) * kDegToRad;
    // Sine on x and cosine on y count the angle clockwise from up: 0 gives (0, 1) and 90 gives (1,
    // 0).
    mOffset_ = mMoveDis_ * Vec2(std::sin(radians), std::cos(radians));
}

void ActionMoveObjectByOrientation::Act(AIMachine& m, AIContext&) {
    const Tween move = Travel(m.GetNode(), mOffset_);
    if (!mIsReflectByScreenEdge_) Track(m, move);
}

void ActionMoveObjectByRelativeAngle::Act(AIMachine& m, AIContext&) {
    // Worked out on each run, since the nose turns with the node. At rotation 0, angle 0 gives 270
    // degrees, straight down, and angle 90 gives 360, to the right.
    const float radians = (m.GetNode().Euler().z + kNoseAngle + static_cast<float>(mAngle_)) * kDegToRad;
    Track(m, Travel(m.GetNode(), mMoveDis_ * Vec2(std::cos(radians), std::sin(radians))));
}

void ActionScreenMove::Act(AIMachine& m, AIContext&) {
    Node& owner = m.GetNode();
    Vec3 goal = owner.Position();
    if (mDestScreenYPercentPos_ >= 0.f) {
        goal.y = PlayField::YAt(mDestScreenYPercentPos_);
    } else {
        // Stored in the action itself, so later runs go back to this height.
        mDestScreenYPercentPos_ = PlayField::FractionOfY(goal.y);
    }
    // XAt also takes the height's fraction, so y has to be settled before x.
    if (mDestScreenXPercentPos_ >= 0.f) goal.x = PlayField::XAt({mDestScreenXPercentPos_, mDestScreenYPercentPos_});
    Tween(&owner).Move(owner, goal, mMoveTime_);
}

void ActionTeleportToPlayer::Act(AIMachine& m, AIContext&) {
    const auto plane = BattleFacts::Plane();
    if (!plane) return;
    const Vec3 goal = plane->GetNode().Position();
    PlaceFromPool(Assets::LoadPrefab(particleAssetPath_, AssetScope::BuiltIn()), goal);
    const Handle<Node> owner = m.GetNode();
    Tween(owner).AppendInterval(mDelayTime_).AppendCallback([owner, goal] { owner->SetPosition(goal); });
}
