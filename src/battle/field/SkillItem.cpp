/*
 * Carries a skill box from its drop to its grant. Drop places a node and calls Init, which sets
 * the motion, asks for an offer and pulls the box into the field; if that fails, the node is
 * stored again. Update then drifts the box and turns its carousel until the plane is near. Once
 * the state is mCollecting, Dock ties the box to the plane and Grant hands over a skill.
 * mCurSkillIndex links the two halves, as the icon shown and the skill granted are both read
 * through it.
 */
#include "battle/field/SkillItem.h"

#include "battle/field/PickupIcon.h"
#include "battle/objects/PooledEffect.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/show/GameSounds.h"
#include "game/session/DelayedActions.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/ModeSkillOffers.h"

namespace {

constexpr std::string_view kPrefab = "ScenePrefab/BattleSceneShow/SkillItem";
constexpr float kLingerSeconds = 0.5f;
constexpr float kReachSquared = 0.1f;
constexpr float kDockSeconds = 0.1f;
constexpr float kInset = 0.2f;
constexpr float kLostBelowField = 0.5f;

// Both limits must be passed, so the outer one counts: with -3 for the screen and -4 for the field
// at this height, a box at -3.5 is still inside.
bool IsLeftOfField(Vec3 at) {
    return at.x < Manager<CurrentBattle>().mMinLeftScreenX_ && at.x < FieldLeftAt(at.y);
}

bool IsRightOfField(Vec3 at) {
    return at.x > Manager<CurrentBattle>().mMinRightScreenX_ && at.x > FieldRightAt(at.y);
}

// The callback holds the skill itself and not the box, which has been stored by the time it runs.
// An exception is logged and goes no further than the callback.
void GrantNextFrame(std::shared_ptr<StageSkill> skill) {
    Manager<DelayedActions>().PushActionNextFrame([skill] {
        try {
            Running<HeldSkills>().AddStageSkillToPlayer(skill, false, false);
        } catch (const std::exception& error) {
            Log::Error("SkillItem AddStageSkillToPlayer Fail {0}", error.what());
        }
    });
}

}  // namespace

void SkillItem::Drop(Vec3 position) {
    const Handle<Node> node = PooledEffect::Place(Assets::LoadPrefab(kPrefab), Vec3(Vec2(position), 0.f));
    if (node && !node->GetComponent<SkillItem>()->Init()) PooledEffect::Store(node);
}

bool SkillItem::Init() {
    // Set before MakeOffer, which reads it to choose the offer.
    mDropToBottom_ = Manager<CurrentBattle>().IsBallActivity();
    Launch(0.f, kLingerSeconds);
    if (mDropToBottom_) {
        // Written after Launch, so that this direction and speed stand whatever it has set.
        mNormal_ = kUp;
        mCurSpeed_ = mDropDownSpeed_;
    }
    mSkillChangeTimer_ = 0.f;
    mCurSkillIndex = 0;
    try {
        // The old level is passed on and the counter has risen before the offer is made, even if
        // that throws. At 4, MakeOffer gets 4, asks for level 3, and the counter stands at 5.
        MakeOffer(Running<BattleLevel>().mPlayerLevelInBattleScene_++);
    } catch (const std::exception& error) {
        Log::Error("SkillItem Init Error {0}", error.what());
        return false;
    }
    Manager<GameSounds>().PlaySoundsFramePath("Sounds/UI/skill_show");
    MoveIntoField();
    return true;
}

void SkillItem::MakeOffer(int level) {
    mGoalSkills_ = Manager<CurrentBattle>().IsTrialFieldActivity()
                       ? Running<ModeSkillOffers>().GetTrialFieldSkillList()
                       : Running<SkillOffers>().GetLvUpAbleStageSkillsDataInActivityLevel(level - 1).offered;
    // In the ball game a single random skill replaces the offer, but an empty offer stays empty.
    if (mDropToBottom_ && !mGoalSkills_.empty()) mGoalSkills_ = {HitBall::GetBallRandomStageSkill()};
    ShowSkill();
}

void SkillItem::ShowSkill() {
    if (mGoalSkills_.empty()) return;
    const StageSkill& skill = *mGoalSkills_[mCurSkillIndex];
    skill.GetIcon(ShowOn(mSpriteCom_));
    mSkillPlus_->SetActive(skill.IsImproved());
}

void SkillItem::MoveIntoField() {
    const CurrentBattle& field = Manager<CurrentBattle>();
    Vec3 at = GetNode().Position();
    // Height is settled before the sides, because the field's left and right edges depend on it.
    // With a top at 5, a box at 6 comes to 4.8.
    if (at.y >= field.mMaxScreenY_) at.y = field.mMaxScreenY_ - kInset;
    if (at.y <= field.mMinScreenY_) at.y = field.mMinScreenY_ + kInset;
    if (IsLeftOfField(at)) at.x = FieldLeftAt(at.y) + kInset;
    if (IsRightOfField(at)) at.x = FieldRightAt(at.y) - kInset;
    GetNode().SetPosition(at);
}

void SkillItem::Update() {
    if (Time::Delta() == 0.f || mCurrentState_ == State::mCollected) return;
    if (!mSpriteCom_->sprite) ShowSkill();
    if (mDropToBottom_) {
        // Bends the flight from up to down by a share each frame: at 0.02 s and a factor of 5 the
        // share is 0.1, so y goes from 1 to 0.8.
        mNormal_ = Lerp(mNormal_, -kUp, Time::Delta() * mDropDownFactor_);
        const float lostAt = Manager<CurrentBattle>().mMinScreenY_ - kLostBelowField;
        if (GetNode().Position().y < lostAt) return PooledEffect::Store(GetNode());
    }
    TurnBackAtEdges();
    // Without a plane Dock returns with the state unchanged, and so it is tried again in the next
    // frame.
    if (mCurrentState_ == State::mCollecting) return Dock();

    if (!mDropToBottom_) {
        SlowDown();
        TurnCarousel();
    }
    Drift();
    if (IsNearPlane(GetNode(), kReachSquared)) Collect();
}

void SkillItem::TurnBackAtEdges() {
    const CurrentBattle& field = Manager<CurrentBattle>();
    const Vec3 at = GetNode().Position();
    // The sign is set by the edge and not flipped, so a box that is still outside in the next
    // frame keeps heading inward. In the ball game the bottom is left open for it to fall through.
    if (at.y < field.mMinScreenY_ && !mDropToBottom_) mNormal_.y = std::abs(mNormal_.y);
    if (at.y > field.mMaxScreenY_) mNormal_.y = -std::abs(mNormal_.y);
    if (IsLeftOfField(at)) mNormal_.x = std::abs(mNormal_.x);
    if (IsRightOfField(at)) mNormal_.x = -std::abs(mNormal_.x);
}

void SkillItem::TurnCarousel() {
    mSkillChangeTimer_ += Time::Delta();
    // The angle grows with the time shown: 1 s of 3 gives 120 degrees.
    mProgressRenderer_->Properties().SetFloat("_Angle", std::ceil(mSkillChangeTimer_ * 360.f / mSkillChangeTime_));
    if (mSkillChangeTimer_ < mSkillChangeTime_) return;
    mSkillChangeTimer_ = 0.f;
    // A single skill comes round to itself, and an empty list also lands on 0, where ShowSkill
    // returns.
    if (++mCurSkillIndex >= std::ssize(mGoalSkills_)) mCurSkillIndex = 0;
    ShowSkill();
}

void SkillItem::Dock() {
    const Handle<Node> plane = plane::GetNode();
    if (!plane) return;
    GetNode().SetParent(plane);
    // Set before the tween starts, so that Update stops at its first line and cannot dock the box
    // a second time. The target is local, so the box closes in even while the plane moves.
    ChangeState(State::mCollected);
    Tween(this).MoveLocal(GetNode(), Vec3(0.f), kDockSeconds).OnComplete([this] { Grant(); });
}

void SkillItem::Grant() {
    if (!mGoalSkills_.empty()) {
        const auto skill = mGoalSkills_[mCurSkillIndex];
        GrantNextFrame(skill);
        if (!skill->mSkillSoundPath_.empty()) Manager<GameSounds>().PlaySoundsFramePath(skill->mSkillSoundPath_, false);
    }
    // Goes through the whole offer, the granted skill included.
    for (const auto& skill : mGoalSkills_) Running<SkillOffers>().PullInBoxStageSkill(skill);
    PooledEffect::Store(GetNode());
    Manager<PlaneEffects>().ShowLevelUpParticle();
}

REGISTER_CLASS(SkillItem, DriftingPickup, mSpriteCom_, mProgressRenderer_, mSkillPlus_, mDropDownFactor_,
               mDropDownSpeed_, mSkillChangeTime_);
