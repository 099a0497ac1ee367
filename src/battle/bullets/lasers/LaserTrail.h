#pragma once

#include <memory>
#include <vector>

#include "engine/render/assets/Mesh.h"
#include "engine/render/renderers/LineRenderer.h"
#include "framework/Prelude.h"

class NormalLaserAsset;

/// The smear of a beam that sweeps: a ribbon between its line (v = 1) and that line some frames ago (v = 0).
/// Once it is running it allocates nothing.
class LaserTrail {
public:
    /// The line's points in one frame.
    struct NoAllocateArray {
        std::vector<Vec3> mArray_;
    };

    /// Makes the ribbon's node, at the world's origin. The laser must destroy it.
    LaserTrail(const LineRenderer& beam, const NormalLaserAsset& asset);

    /// Once a frame, always with the same number of points.
    void Follow(const LineRenderer& beam);
    Handle<Node> GetNode() const { return mLineRenderTrailObj; }

private:
    void BuildMesh(uint32_t count);
    void QueueSnapshot(const LineRenderer& beam, Vec3 origin);
    void ShowOldestSnapshot(Vec3 origin);

    Handle<Node> mLineRenderTrailObj;
    /// The present line's vertices, and then the old one's.
    std::shared_ptr<Mesh> mLineRenderTrailMeshFilter_ = std::make_shared<Mesh>();
    /// Oldest first.
    std::vector<NoAllocateArray> mTrailsPosQueue_;
    std::vector<NoAllocateArray> mReuseList_;
    int mLateUpdateLineRenderTrailTargetFrames;
    int mLateUpdateLineRenderTrailFrames = 0;
    bool mLaserTrailUseLocalCS_;
    bool mNeedInitTrail_ = true;
};
