#pragma once

#include "framework/Prelude.h"

namespace engine {
class SpriteRenderer;
}

/// The pooled icon of one kind of buff.
class EnemyBuf final : public Component {
public:
    /// Empty without the prototype.
    static Handle<EnemyBuf> CreateBufFromPool(int type);
    void InitWithBufType(int type);
    void PoolStore();

    /// One for each BufType, from the type 1 on.
    std::vector<Handle<Node>> mBufImgList;
};

/// The pooled bar over an ordinary enemy. The fill jumps at a hit, and a second bar trails after it.
class EnemyHpBar final : public Component {
public:
    /// Starts over, full, on that node.
    void Reset(Handle<Node> followed);
    /// From now on it follows in the world, at this offset.
    void SetPosOffset(Vec3 offset);
    /// With no trail.
    void SetPercent(float p);
    void SetPercent(int hp, int maxHp);
    float HpBarFillAmount() const;
    float TrackBarFillAmount() const;
    void PoolStore();

    /// A buff from equipment shares the icon of the plain one.
    static int TransBufType(int type);
    void AddBuf(int type);
    void RemoveBuf(int type);
    int GetBufCount() const { return static_cast<int>(mBufs.size()); }

private:
    friend Reflect<EnemyHpBar>;

    void LateUpdate() override;
    void Fill(SpriteRenderer& bar, float share) const;
    void ResetBufs();

    Handle<SpriteRenderer> mHpBar;
    Handle<SpriteRenderer> mTrackBar;
    std::vector<Handle<Node>> mBufTransList;
    float mHpBarWidth = 0.f;
    /// In frames.
    int trackTime_ = 50;

    Handle<Node> mTrans;
    bool mPoolTag = true;
    bool mUseWorldPosTag = false;
    Vec3 mPosOffset{0.f};
    OrderedMap<int, Handle<EnemyBuf>> mBufs;
    float percent_ = 0.f;
    float trackLastPercent_ = 0.f;
    int trackTimer_ = 0;
};
