#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/player/PlayerFacet.h"

/// An orb that shoots lasers of one element.
struct FieldLaserData {
    /// A factor on its rate of fire.
    float mRate_ = 1.f;
};

/// One of the balls that circle the plane.
struct RotateAttackData {
    Handle<AttackerAndAttackable> mRotateAttacker_;
    Handle<Node> mCurTrans_;
    BufCreator mAdditiveBufCreator_;
};

/// A facet of Player: the laser orbs and the circling balls, each by the BufType of its element.
class PlayerFieldWeapons : public PlayerFacet<PlayerFieldWeapons> {
public:
    void DoFieldLogic(float dt);
    void DoRotateAttackerLogic(float dt);
    /// Gives the balls the plane's attack, and spreads their pairs evenly over the circle.
    void RefreshRotateAttacker();

    Handle<Node> mFieldLaserRootTransform_;
    OrderedMap<int, FieldLaserData> mFieldLaserDatasSaver_;
    float mMainFieldReloadTimer_ = 0.f;
    float mMainFieldReloadTime_ = 0.5f;

    Handle<Node> mRotateAttackerRootTransform_;
    OrderedMap<int, std::pair<RotateAttackData, RotateAttackData>> mRotateAttackerSaver_;
    float mRotateAttackerRotateSpeed_ = 1.f;
    float mRotateAttackerZoneRadius_ = 0.f;

private:
    void PlaceBall(const RotateAttackData& ball, const BufCreator& buff, float degrees);
};
