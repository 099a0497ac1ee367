#pragma once

#include "battle/player/PlayerFacet.h"

/// A facet of Player: the gun sight of the fire-focus skill. Wingmen and shots turn to the enemy that is under it.
class PlayerCrosshair : public PlayerFacet<PlayerCrosshair> {
public:
    /// Does nothing the second time.
    void AddCrosshairToPlayer();
    void DoCrosshairLogic();

    /// The sight, and the marker that takes its place on a target.
    Handle<Node> mCrosshairTransform_;
    Handle<Node> mFireFocusObject_;
    /// How far behind the plane's depth the sight lies.
    float mPosY_ = 0.f;
    bool mIsNearEnemy_ = false;
    bool mLastNearEnemyState_ = false;

private:
    Handle<Node> CreateSight(const Node& prefab, std::string name);
    void OnSightAnimationEnd();
    void ShowTargetState();
    void AimWingmenAt(Handle<Node> target);
    void LockWeaponsOn(Handle<Node> target);
};
