#pragma once

#include "framework/Prelude.h"

class Enemy;
class HomelandCannonData;
struct HL_CannonConfigData;
struct HL_CannonData;

/// One of a platform's slots, which holds at most one cannon.
class HL_PlatformItem final : public Component {
public:
    /// In place of the one that stands here. A cannon without a prefab leaves the slot empty.
    void CreateCannonObject(std::shared_ptr<HL_CannonConfigData> entry);
    void RemoveCannonObject();
    /// Gives the cannon its rampage weapon and behaviour, once.
    void ChangCrazyBulletEmitterGroup();

    bool IsPutCannon() const { return static_cast<bool>(mCannonObject_); }
    Handle<Enemy> GetEnemyCannon() const { return mEnemySP_; }
    /// It stays when the cannon is shot down.
    const std::shared_ptr<HL_CannonData>& GetCannonData() const { return mHLCannonData_; }

    /// Where the cannon stands, if not on the slot's own node.
    Handle<Node> mCannonTransform_;
    std::shared_ptr<HL_CannonConfigData> mHLCannonConfigData_;
    std::shared_ptr<HomelandCannonData> mHomelandCannonData_;

private:
    void AddCannonObject();

    std::shared_ptr<HL_CannonData> mHLCannonData_;
    Handle<Node> mCannonObject_;
    Handle<Enemy> mEnemySP_;
};
