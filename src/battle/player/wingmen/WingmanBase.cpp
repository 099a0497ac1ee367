/*
 * Stores what a wingman needs to keep its place beside a leader; the overload for a plane passes
 * that plane's own node on to the one for a bare node.
 */
#include "battle/player/wingmen/WingmanBase.h"

#include "battle/player/Player.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(WingmanBase, AttackerAndAttackable, mPositionOffset_, mFollowRate_, mRotateRate_);

void WingmanBase::Init(Handle<Player> player, Vec3 offset, float followRate, float rotateRate) {
    mPlayer_ = player;
    Init(player->mCurTransform_, offset, followRate, rotateRate);
}

void WingmanBase::Init(Handle<Node> leader, Vec3 offset, float followRate, float rotateRate) {
    mPlayerTrans_ = leader;
    mPositionOffset_ = offset;
    mFollowRate_ = followRate;
    mRotateRate_ = rotateRate;
}
