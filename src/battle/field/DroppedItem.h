#pragma once

#include "framework/Prelude.h"

/// A coin. It hops out of an enemy and, once it falls, flies to the HUD's counter; a world boss's flies to the plane.
class DroppedItem final : public Component {
public:
    enum class State { mFreeMove, mCollecting, mCollected, mGlobleCollecting, mDestroy };
    enum class CoinType { eNormalGold, eWorldBossCoin };

    /// `offsetX` widens the hop.
    void Init(Vec3 position, int value, float offsetX, CoinType type);
    /// Calls a free coin in. False for any other, which the caller must then credit by itself.
    bool Collect();

    State mCurrentState_ = State::mFreeMove;
    int mValue_ = 0;

private:
    friend Reflect<DroppedItem>;

    void OnCreate() override;
    void Update() override;
    void Hop();
    void FlyToTarget(float rate);
    void Arrive();

    Handle<Node> mAbsorbedEffect_;
    CoinType mCoinType_ = CoinType::eNormalGold;
    float mSpeedX_ = 0.f;
    float mSpeedY_ = 0.f;
    float mCollectSpeed_ = 0.f;
    float mScreenMinY_ = 0.f;
    Vec3 mSrcScale_{1.f};
    /// Its scale at the counter.
    Vec3 mDestScale_{0.2f};
};
