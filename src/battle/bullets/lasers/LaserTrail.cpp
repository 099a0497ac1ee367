/*
 * Draws the ribbon as a mesh with two rows of vertices: the first is rewritten from the beam in
 * each frame, the second from a queue of earlier snapshots. The first call of Follow only queues a
 * snapshot, and the second builds the mesh. Shown snapshots move to a reuse list, from which later
 * ones take their buffers.
 */
#include "battle/bullets/lasers/LaserTrail.h"

#include "battle/bullets/lasers/NormalLaserAsset.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace {

constexpr Vec3 kWorldOrigin{0.f};

Vec3 WorldPoint(const LineRenderer& line, size_t index) {
    return line.worldSpace ? line.points[index] : line.GetNode().ToWorld(line.points[index]);
}

}  // namespace

LaserTrail::LaserTrail(const LineRenderer& beam, const NormalLaserAsset& asset)
    : mLineRenderTrailObj(Node::Create("LaserTrail")),
      mLateUpdateLineRenderTrailTargetFrames(asset.mLaserTrailDelayFrameCount_),
      mLaserTrailUseLocalCS_(asset.mIsFlexible_ && asset.mLaserTrailUseLocalCS_) {
    const Handle<MeshRenderer> renderer = mLineRenderTrailObj->AddComponent<MeshRenderer>();
    renderer->mesh = mLineRenderTrailMeshFilter_;
    renderer->SetMaterial(asset.mLaserTrailMaterial_);
    renderer->SetSortingLayer(beam.SortingLayerName());
    renderer->SetSortingOrder(beam.SortingOrder() - 1);
}

void LaserTrail::Follow(const LineRenderer& beam) {
    if (std::exchange(mNeedInitTrail_, false)) {
        QueueSnapshot(beam, kWorldOrigin);
        return;
    }
    std::vector<Vertex>& vertices = mLineRenderTrailMeshFilter_->vertices;
    // BuildMesh fills the same vector that `vertices` refers to, so the reference must not be
    // bound to a copy.
    if (vertices.empty()) {
        BuildMesh(static_cast<uint32_t>(beam.points.size()));
        ShowOldestSnapshot(kWorldOrigin);
    }
    for (size_t i = 0; i < beam.points.size(); ++i) vertices[i].position = WorldPoint(beam, i);

    const Vec3 origin = mLaserTrailUseLocalCS_ ? beam.GetNode().Position() : kWorldOrigin;
    QueueSnapshot(beam, origin);
    // With a target of 2, the call that builds the mesh shows snapshot 1, the next leaves the old
    // row alone, and the fourth call shows snapshot 2. From then on one is queued and one shown
    // per call, so the lag stays at 2 frames.
    if (++mLateUpdateLineRenderTrailFrames > mLateUpdateLineRenderTrailTargetFrames) ShowOldestSnapshot(origin);
}

void LaserTrail::BuildMesh(uint32_t count) {
    Mesh& mesh = *mLineRenderTrailMeshFilter_;
    for (const float v : {1.f, 0.f}) {
        for (uint32_t i = 0; i < count; ++i) mesh.vertices.push_back({.uv = {static_cast<float>(i) / count, v}});
    }
    Mesh::Triangles& triangles = mesh.subMeshes.emplace_back();
    // For 3 points the rows are 0 to 2 and 3 to 5, and the first quad becomes the triangles 0, 3,
    // 4 and 0, 4, 1.
    for (uint32_t j = 0; j + 1 < count; ++j) {
        triangles.insert(triangles.end(), {j, count + j, count + j + 1, j, count + j + 1, j + 1});
    }
}

void LaserTrail::QueueSnapshot(const LineRenderer& beam, Vec3 origin) {
    NoAllocateArray& snapshot = mTrailsPosQueue_.emplace_back();
    if (!mReuseList_.empty()) {
        snapshot = std::move(mReuseList_.back());
        mReuseList_.pop_back();
    }
    snapshot.mArray_.resize(beam.points.size());
    // Stored relative to the origin; ShowOldestSnapshot adds the origin of its own frame, which
    // carries the old line along with the laser in local mode.
    for (size_t i = 0; i < beam.points.size(); ++i) snapshot.mArray_[i] = WorldPoint(beam, i) - origin;
}

void LaserTrail::ShowOldestSnapshot(Vec3 origin) {
    const std::vector<Vec3>& points = mReuseList_.emplace_back(std::move(mTrailsPosQueue_.front())).mArray_;
    mTrailsPosQueue_.erase(mTrailsPosQueue_.begin());
    for (size_t i = 0; i < points.size(); ++i) {
        mLineRenderTrailMeshFilter_->vertices[points.size() + i].position = points[i] + origin;
    }
}
