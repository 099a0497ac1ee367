#pragma once

#include "framework/Prelude.h"

class ModelMaterialNode;

/// How an enemy's model answers to its flight and to hits: it banks, flashes and jolts.
class EnemyBodyMotion {
public:
    void Find(Node& enemy);
    void Hit();
    /// Both once a frame.
    void Flinch(bool isBoss, float dt);
    void Bank(Vec3 position, float dt);

private:
    void Jolt(float reach);

    std::vector<Handle<ModelMaterialNode>> mModelMaterialNode_;
    /// 1 at a hit, and then falling.
    float mBeHitTimer_ = 0.f;
    /// Frames since the last hit.
    int mModelShaderTimer_ = 0;
    Handle<Node> mJoltedNode_;
    Vec3 mEnemyAnimatorControllerLocalPos_{0.f};

    Handle<Node> mModelTransform_;
    float mModelRotationMaxV_ = 0.f;
    Vec3 mLastWorldPos_{0.f};
};
