/*
 * Runs an enemy's ramming as a cycle: rest, a random start, a dash, perhaps one lap around the
 * target, and the flight back. Update counts the rest and drives the lap, while tweens do the
 * flying. Their callbacks hand control back, by mIsCirelAction_ for the lap and mActiveBump_ for
 * the next rest. The position and rotation stored when a bump starts are what the enemy returns
 * to.
 */
#include "battle/enemies/movement/BumpToObject.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "engine/core/data/Register.h"

namespace {

constexpr float kFullTurn = 360.f;
constexpr float kTurnBackSeconds = 0.5f;

float AngleOf(Vec3 direction) {
    return std::atan2(direction.y, direction.x) * kRadToDeg;
}

/// How the way to a circle bends. The degrees go in as radians on purpose: that scatters the approaches.
Vec3 SwerveFrom(Vec3 away) {
    // For away = (1, 0) the angle is 90; as radians its cosine is about -0.45 and its sine about
    // 0.89, so the result is about (-0.45, 0.89). A sideways part under 0.4 is doubled, which
    // keeps the bend from getting too flat.
    constexpr float kFlat = 0.4f;
    const float angle = AngleOf(away) + 90.f;
    const float across = std::abs(std::cos(angle));
    return {across * (away.y >= 0.f ? -1.f : 1.f) * (across < kFlat ? 2.f : 1.f),
            std::abs(std::sin(angle)) * (away.x >= 0.f ? 1.f : -1.f), 0.f};
}

}  // namespace

BumpToObject::BumpToObject() {
    mFaceLayerObject_ = BattleLayer::ePlayer;
    mSerchRadius_ = 10.f;
    mSerchType_ = SerchType::eNearest;
    mFaceChangeRate_ = 10.f;
}

void BumpToObject::OnStart() {
    // The timer starts full, so the first bump needs no rest before it.
    mTimer_ = mIntervalTime_;
    if (const auto relay = GetComponentInChildren<BeAttackTrigger>()) mControlTrans_ = relay->GetNode();
}

void BumpToObject::Update() {
    if (mActiveBump_) {
        if (mTimer_ < mIntervalTime_) {
            mTimer_ += Time::Delta();
        } else if (Random::Range(0.f, 1000.f) <= mChance_) {
            StartBump();
        }
    }
    if (mIsCirelAction_) Circle();
}

void BumpToObject::StartBump() {
    mTimer_ = 0.f;
    // Stops Update from starting a second bump. Only the end of AppendReturn's sequence raises it
    // again, so each way through a bump has to lead there.
    mActiveBump_ = false;
    mStartPos_ = GetNode().Position();
    mStartRotate_ = GetNode().Rotation();
    if (const auto target = Find2D(mStartPos_)) mDestPos_ = target->GetNode().Position();

    // With the default radius of 0.5 this asks for a squared distance of 1.25, or about 1.12
    // units. It also means that DashToCircle never normalizes a zero vector.
    const bool hasRoom = SquaredLength(mStartPos_ - mDestPos_) >= mRotateRadius_ * mRotateRadius_ + 1.f;
    mIsOpenCircularMotion_&& hasRoom ? DashToCircle() : DashStraight();
}

void BumpToObject::DashStraight() {
    const Tween flight = Tween(this).Move(GetNode(), mDestPos_, mGoTime_).SetEase(Ease::eInSine).OnUpdate([this] {
        const Vec3 ahead = mDestPos_ - GetNode().Position();
        if (ahead != Vec3(0.f)) TurnTowards(GetNode(), FacingAngle(ahead), mFaceChangeRate_);
    });
    // From a start at (4, 5) and a target at (0, 0), the default offsets give the control points
    // (-1, -2.5) and (3, 7.5): it leaves below the target and comes home from above.
    const float x = mStartPos_.x > mDestPos_.x ? -mBackControlXOffset_ : mBackControlXOffset_;
    AppendReturn(Dash(flight), mDestPos_ + Vec3(x, -mBackControlYOffset_, 0.f),
                 mStartPos_ + Vec3(x, mBackControlYOffset_, 0.f));
}

void BumpToObject::DashToCircle() {
    // The target's position is kept as the centre before mDestPos_ moves to the near edge of the
    // circle. From (0, 4) to (0, 0) with radius 0.5, the dash ends at (0, 0.5).
    mRotateAttachPoint_ = mDestPos_;
    mDestPos_ += Normalized(mStartPos_ - mDestPos_) * mRotateRadius_;
    const Vec3 swerve = SwerveFrom(mStartPos_ - mDestPos_);
    Dash(FlyCurve(mStartPos_ + swerve, mDestPos_ + swerve, mDestPos_, mGoTime_)).AppendCallback([this] {
        SetAngle(GetNode(), AngleOf(mStartPos_ - GetNode().Position()));
        mIsCirelAction_ = true;
    });
}

void BumpToObject::Circle() {
    const float step = mCircularMationSpeed_ * Time::Delta();
    // Position and rotation turn by the same step, so the enemy keeps its angle to the centre for
    // the whole lap.
    const Quat turn = AngleAxis(-step, kForward);
    Node& node = GetNode();
    node.SetPosition(mRotateAttachPoint_ + turn * (node.Position() - mRotateAttachPoint_));
    node.SetRotation(turn * node.Rotation());
    mRotateAngle_ += step;
    if (mRotateAngle_ < kFullTurn) return;

    mIsCirelAction_ = false;
    mRotateAngle_ = 0.f;
    mRotateRadius_ = kCircleRadius;
    const bool above = node.Position().y > mRotateAttachPoint_.y;
    const float side = above ? 1.f : -1.f;
    AppendReturn(Tween(this).SetId(node), mDestPos_ + kRight * side * std::abs(mBackControlXOffset_),
                 mStartPos_ + Vec3(side * mBackControlXOffset_, above ? mBackControlYOffset_ : 0.f, 0.f));
}

Tween BumpToObject::Dash(const Tween& flight) {
    const Tween sequence = Tween(this).Append(flight).SetId(GetNode());
    // The roll is joined, so it runs beside the flight for the same mGoTime_; the stay comes after
    // both.
    if (mControlTrans_) {
        sequence.Join(Tween(this).RotateLocalBy(mControlTrans_, kUp * kFullTurn, mGoTime_).SetEase(Ease::eInSine));
    }
    return sequence.AppendInterval(mStayTime_);
}

Tween BumpToObject::FlyCurve(Vec3 control1, Vec3 control2, Vec3 end, float seconds) {
    // The first position is read when the curve starts, not when it is built, as a return is built
    // while the dash is still ahead. The heading then comes from the movement between two updates.
    return Tween(this)
        .MoveAlong(GetNode(), {control1, control2, end}, seconds, Spline::Shape::eBezier)
        .SetEase(Ease::eLinear)
        .OnStart([this] { mTempPos_ = GetNode().Position(); })
        .OnUpdate([this] {
            const Vec3 position = GetNode().Position();
            const Vec3 moved = position - std::exchange(mTempPos_, position);
            if (moved != Vec3(0.f)) TurnTowards(GetNode(), FacingAngle(moved), mFaceChangeRate_);
        });
}

void BumpToObject::AppendReturn(const Tween& sequence, Vec3 control1, Vec3 control2) {
    // The timer was zeroed at the start of the bump and stands still until mActiveBump_ is raised
    // here, so the full rest follows the return.
    sequence.Append(FlyCurve(control1, control2, mStartPos_, mBackTime_))
        .Append(Tween(this).RotateLocal(GetNode(), ToEuler(mStartRotate_), kTurnBackSeconds))
        .OnComplete([this] { mActiveBump_ = true; });
}

REGISTER_CLASS(BumpToObject, Component, mChance_, mIntervalTime_, mGoTime_, mStayTime_, mBackTime_,
               mBackControlXOffset_, mBackControlYOffset_, mFaceChangeRate_, mFaceLayerObject_, mSerchRadius_,
               mSerchType_, mStaticSaveCount_, mIsOpenCircularMotion_, mCircularMationSpeed_, mRotateRadius_,
               mCircularMotionRadius_);
