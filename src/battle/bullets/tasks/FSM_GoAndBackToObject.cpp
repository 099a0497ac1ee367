/*
 * Moves a node to a target, holds it there and brings it back as one tween sequence. OnExecute
 * must record the start pose and the destination first, because Dive and SwingBack read those
 * fields while they build their parts. The parts run in the order in which they are appended.
 */
#include "battle/bullets/tasks/FSM_GoAndBackToObject.h"

#include "engine/core/data/Register.h"

namespace {

constexpr float kStraightenSeconds = 0.5f;

}  // namespace

void FSM_GoAndBackToObject::OnExecute() {
    const Handle<Node> agent = Agent();
    mStartPos_ = agent->Position();
    mStartRotate_ = agent->Rotation();
    if (const Handle<Component> target = Find2D(mStartPos_)) mDestPos_ = target->GetNode().Position();

    Play(Tween(agent)
             .Append(Dive())
             .AppendInterval(mStayTime_)
             .Append(SwingBack())
             .Append(Tween(agent).RotateLocal(agent, ToEuler(mStartRotate_), kStraightenSeconds)));
}

// The flight outlives a task whose tree is dropped, so its callbacks hold copies.

Tween FSM_GoAndBackToObject::Dive() const {
    const auto faceGoal = [agent = Agent(), goal = mDestPos_, rate = mFaceChangeRate_] {
        TurnTowards(*agent, FacingAngle(goal - agent->Position()), rate);
    };
    return Tween(Agent()).Move(Agent(), mDestPos_, mGoTime_).SetEase(Ease::eInSine).OnUpdate(faceGoal);
}

Tween FSM_GoAndBackToObject::SwingBack() const {
    // The bulge is positive when both x values are equal. From a start x of 2 and a target x of 5,
    // with an offset of 3, it is +3, so the way passes by x 8 and x 5.
    const float bulge = mStartPos_.x - mDestPos_.x > 0.f ? -mBackControlXOffset_ : mBackControlXOffset_;
    const std::vector<Vec3> way{mDestPos_ + Vec3(bulge, 0.f, 0.f), mStartPos_ + Vec3(bulge, mBackControlYOffset_, 0.f),
                                mStartPos_};
    // Keeps the position of the previous update, so the nose follows the path actually flown. The
    // lambda is mutable because each update replaces that position.
    const auto faceAhead = [agent = Agent(), mTempPos_ = mDestPos_, rate = mFaceChangeRate_]() mutable {
        const Vec3 position = agent->Position();
        TurnTowards(*agent, FacingAngle(position - std::exchange(mTempPos_, position)), rate);
    };
    return Tween(Agent()).MoveAlong(Agent(), way, mBackTime_, Spline::Shape::eBezier).OnUpdate(faceAhead);
}

REGISTER_CLASS(FSM_GoAndBackToObject, TweenTask, mGoTime_, mBackTime_, mStayTime_, mBackControlYOffset_,
               mBackControlXOffset_, mFaceLayerObject_, mSerchRadius_, mSerchType_, mFaceChangeRate_, mStaticSaveCount_,
               mUse2DPhysics_);
