#pragma once

#include "framework/Prelude.h"

class InteractionSkill;
class StageSkill;

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// A pick-up that falls in a duel, with a skill for the player or a trick to play on the opponent. They come in pairs,
/// and when one is taken or lost the other goes too.
class PvpSkillItem final : public Component {
public:
    enum class State { mFreeMove, mCollecting, mCollected };

    /// Starts above the screen, on the right or on the left. Always true.
    bool Init(bool leftAndRight, bool isAttackSkill);

    Handle<SpriteRenderer> mSpriteCom_;
    /// The marks of a skill, and of a trick.
    Handle<Node> mLeftSceneObject_;
    Handle<Node> mRightSceneObject_;
    float mSpeed_ = 1.2f;

    State mCurrentState_ = State::mFreeMove;
    std::shared_ptr<StageSkill> mSelfGoalSkill_;
    std::shared_ptr<InteractionSkill> mAttackGoalSkill;

private:
    void OnCreate() override;
    void Update() override;

    void DrawSkill(bool isAttackSkill);
    void Fall();
    void Collect();
    void GrantSkill();
    void SendTrick();
    /// "<row>|<x>|<y>"
    std::string RowAndPlace(int row) const;
};
