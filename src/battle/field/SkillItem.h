#pragma once

#include <vector>

#include "battle/field/PickupMotion.h"

class StageSkill;

namespace engine {
class SpriteRenderer;
}

/// A skill box. It shows its skills in turn, and grants the one that it shows when the plane touches it.
class SkillItem final : public DriftingPickup {
public:
    static void Drop(Vec3 position);

    /// Counts as a level of the battle. False, with an error, when no offer can be made.
    bool Init();

    std::vector<std::shared_ptr<StageSkill>> mGoalSkills_;
    int mCurSkillIndex = 0;

private:
    friend Reflect<SkillItem>;

    void Update() override;
    void MakeOffer(int level);
    void ShowSkill();
    void TurnCarousel();
    void MoveIntoField();
    void TurnBackAtEdges();
    void Dock();
    void Grant();

    Handle<SpriteRenderer> mSpriteCom_;
    /// The ring that runs down to the next skill.
    Handle<SpriteRenderer> mProgressRenderer_;
    /// Marks an improved skill.
    Handle<Node> mSkillPlus_;
    // In the ball game it is tossed up, and curves down off the field.
    float mDropDownFactor_ = 5.f;
    float mDropDownSpeed_ = 5.f;
    float mSkillChangeTime_ = 3.f;
    float mSkillChangeTimer_ = 0.f;
};
