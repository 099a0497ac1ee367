/*
 * Runs a falling pick-up from its start above the screen to its return to the pool. Init places it
 * and draws either a skill or a trick. Update lets it fall until it meets the plane, leaves the
 * screen or finds the shared count at 0, and the next Update pays it out if it was taken, then
 * stores it. The count in BattleTally links the pick-ups: whichever ends first sets it to 0, and
 * the others see that in their own Fall.
 */
#include "battle/skills/PvpSkillItem.h"

#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "data/skills/InteractionSkill.h"
#include "data/skills/StageSkill.h"
#include "engine/core/data/Register.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/PvpDuel.h"
#include "game/session/DelayedActions.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/ModeSkillOffers.h"

namespace {

/// How far outside the screen it starts and is lost.
constexpr float kMargin = 0.1f;
// Compared with a squared distance, which saves a root; the reach itself is about 0.32.
constexpr float kReachSquared = 0.1f;

}  // namespace

void PvpSkillItem::OnCreate() {
    if (!mSpriteCom_) mSpriteCom_ = GetNode().GetComponentInChildren<SpriteRenderer>();
}

bool PvpSkillItem::Init(bool leftAndRight, bool isAttackSkill) {
    // Each pick-up adds itself, but Fall only asks whether the count is 0 and never counts down by
    // one.
    ++Running<BattleTally>().mPvpSkillCount_;
    const auto& battle = Manager<CurrentBattle>();
    const float width = battle.mMinRightScreenX_ - battle.mMinLeftScreenX_;
    // With screen edges at -4 and 4 the width is 8, so the right one starts at 8 * 0.75 - 4 = 2
    // and the left one at -2.
    const float x = leftAndRight ? width * 3 * 0.25f - battle.mMinRightScreenX_ : width * -0.25f;
    GetNode().SetPosition({x, battle.mMaxScreenY_ + kMargin, 0.f});

    mSpriteCom_->SetEnabled(true);
    mLeftSceneObject_->SetActive(!isAttackSkill);
    mRightSceneObject_->SetActive(isAttackSkill);
    DrawSkill(isAttackSkill);
    Manager<GameSounds>().PlaySoundsFramePath("Sounds/UI/skill_show");
    mCurrentState_ = State::mFreeMove;
    return true;
}

void PvpSkillItem::DrawSkill(bool isAttackSkill) {
    // The item is reused from a pool, so the last draw must go first. Collect acts on whichever
    // pointer is set, and a stale one would be paid out again.
    mSelfGoalSkill_ = nullptr;
    mAttackGoalSkill = nullptr;
    if (isAttackSkill) {
        mAttackGoalSkill = Running<ModeSkillOffers>().GetRandomInteractionSkillData();
    } else {
        mSelfGoalSkill_ = Running<ModeSkillOffers>().GetPvpSkillList();
    }
    // The callback keeps the renderer's handle instead of the item, and checks it before use.
    const auto show = [renderer = mSpriteCom_](std::shared_ptr<Sprite> icon) {
        if (renderer) renderer->sprite = std::move(icon);
    };
    if (mAttackGoalSkill) mAttackGoalSkill->GetIcon(show);
    if (mSelfGoalSkill_) mSelfGoalSkill_->GetIcon(show);
}

void PvpSkillItem::Update() {
    // Fall only changes the state, so the payout and the return to the pool come one Update later.
    // A lost item skips Collect and is just stored.
    if (mCurrentState_ == State::mFreeMove) return Fall();
    if (mCurrentState_ == State::mCollecting) Collect();
    PooledEffect::Store(&GetNode());
}

void PvpSkillItem::Fall() {
    const Vec3 position = GetNode().Position() - kUp * (Time::Delta() * mSpeed_);
    GetNode().SetPosition(position);

    int& falling = Running<BattleTally>().mPvpSkillCount_;
    const Handle<Player> plane = Player::Current();
    // Without a plane the gap is zero, which would pass for a touch, so the test below asks for
    // the plane as well.
    const Vec3 gap = plane ? plane->GetNode().Position() - position : Vec3(0.f);
    // Reach is tested before the count, so an item that touches the plane is taken even if the
    // count is already 0.
    if (plane && glm::dot(gap, gap) < kReachSquared) {
        mCurrentState_ = State::mCollecting;
    } else if (position.y <= Manager<CurrentBattle>().mMinScreenY_ - kMargin || falling == 0) {
        mCurrentState_ = State::mCollected;
    }
    // Taken or lost, this item ends the others through the shared count.
    if (mCurrentState_ != State::mFreeMove) falling = 0;
}

void PvpSkillItem::Collect() {
    if (mSelfGoalSkill_) GrantSkill();
    if (mAttackGoalSkill) SendTrick();
    Manager<PlaneEffects>().ShowLevelUpParticle();
}

// The skill and the text with the position are captured now, by value, because the action runs a
// frame later, when the item may already be elsewhere.
void PvpSkillItem::GrantSkill() {
    // By then the pick-up is back in its pool.
    Manager<DelayedActions>().PushActionNextFrame(
        [skill = mSelfGoalSkill_, from = RowAndPlace(mSelfGoalSkill_->mDataIndex_)] {
            try {
                PvpDuel::AddPvpSelfSkillIndex(skill->mDataIndex_);
                Running<HeldSkills>().AddStageSkillToPlayer(skill, false, false);
                UI_Manager::Refresh("CreateSelfSkill", from);
            } catch (const std::exception& error) {
                Log::Error("PvpSkillItem AddStageSkillToPlayer Fail {0}", error.what());
            }
        });
    // The sound does not wait for the next frame, and a skill without a path is silent.
    const std::string& sound = mSelfGoalSkill_->mSkillSoundPath_;
    if (!sound.empty()) Manager<GameSounds>().PlaySoundsFramePath(sound);
}

void PvpSkillItem::SendTrick() {
    PvpDuel::AddPvpInteractionSkillIndex(mAttackGoalSkill->mIndex_);
    // The trick is also noted with the wave in which it was picked up.
    PvpDuel::AddPvpAtkSkillUseInfoDic(mAttackGoalSkill->mIndex_, Manager<CurrentBattle>().GetCurrentWaveIndex());
    mAttackGoalSkill->Announce(false);
    UI_Manager::Refresh("AtkSkillGoTo", RowAndPlace(mAttackGoalSkill->mIndex_));
}

std::string PvpSkillItem::RowAndPlace(int row) const {
    const Vec3 position = GetNode().Position();
    return Format("{0}|{1}|{2}", row, position.x, position.y);
}

REGISTER_CLASS(PvpSkillItem, Component, mSpriteCom_, mLeftSceneObject_, mRightSceneObject_, mSpeed_);
