#pragma once

#include "battle/player/PlayerFacet.h"

class BulletEmitterGroup;
class WingmanBase;
class WingmanGoodData;

/// A facet of Player: the two wingmen, and the copies of them that a skill adds. Their nodes lie beside the plane's.
/// A plain wingman follows the plane and carries a weapon; an autonomous one has a WingmanBase, which does both.
/// A `wingmanIndex` of 0 or more is a wingman's row, used in place of the worn one.
class PlayerWingmen : public PlayerFacet<PlayerWingmen> {
public:
    /// A model that fails to load ends it, and the callback is then not run.
    Routine InitPlayerWingmanEmitterAndModel(int wingmanIndex = -1, std::function<void()> callback = {});
    void SetLeftWingmanEmitterGroupByIndex(int leftIndex, int wingmanIndex);
    void SetRightWingmanEmitterGroupByIndex(int rightIndex, int wingmanIndex);
    /// `index` is the slot.
    void SetAddWingmanEmitterGroupByIndex(int index, int wingmanIndex);

    /// The copies on each side. The left ones have the first slots.
    int MaxWingmanCount() const;
    void AddWingman() { AddWingmanEmitterGroupByIndex(mAddWingmanLv++, -1); }
    /// Adds that copy on both sides.
    void AddWingmanEmitterGroupByIndex(int index, int wingmanIndex);
    /// Only the copies.
    void RemoveAllWingman();

    void DoWingmanLogic(float dt);
    void PauseWingmen(bool pause);
    void ResetWingmen();
    std::vector<Handle<Node>> WingmanNodes() const;

    std::shared_ptr<WingmanGoodData> mCurrentWingman_;
    Handle<Node> mLeftWingmanTrans_, mRightWingmanTrans_;
    Handle<BulletEmitterGroup> mLeftWingmanEmitterGroup_, mRightWingmanEmitterGroup_;
    Handle<WingmanBase> mLeftWingmanBase_, mRightWingmanBase_;
    Vec3 mLeftWingmanOffset_{0.f}, mRightWingmanOffset_{0.f};
    float mWingmanFollowRate_ = 0.f;

    // The copies, by slot.
    int mAddWingmanLv = 0;
    std::vector<Vec3> mAddWingmanOffset_;
    OrderedMap<int, Handle<Node>> mAddWingmanTrans_;
    OrderedMap<int, Handle<BulletEmitterGroup>> mAddWingmanEmitterGroup_;
    OrderedMap<int, Handle<WingmanBase>> mAddWingmanBase_;

    int mPlayerLeftWingmanBaseAttackValue_ = 0, mPlayerRightWingmanBaseAttackValue_ = 0;
    // Percentages.
    float mPlayerLeftWingmanCriValue_ = 0.f, mPlayerRightWingmanCriValue_ = 0.f;
    float mPlayerLeftWingmanCriDmgValue = 0.f, mPlayerRightWingmanCriDmgValue = 0.f;
    // Fractions.
    float mPlayerLeftWingmanInheritRate = 0.f, mPlayerRightWingmanInheritRate = 0.f;
    float mLeftWingmanCumulativeDamagePercentValue = 0.f, mRightWingmanCumulativeDamagePercentValue = 0.f;

private:
    struct Blueprint;

    Handle<Node> CreateWingmanNode(std::string name, Vec3 offset);
    Routine FurnishWingman(Blueprint blueprint, bool& succeeded);
    Routine InitAddWingmanEmitterAndModel(int slot, int wingmanIndex);
    void ArmWingman(Node& node, Handle<BulletEmitterGroup>& group, const WingmanGoodData& wingman, int level);
    void ArmSideWingman(bool left, int level, int wingmanIndex);
};
