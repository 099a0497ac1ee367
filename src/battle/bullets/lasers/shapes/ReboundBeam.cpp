/*
 * Follows a beam across the screen from edge to edge and draws each leg as a line on a child node
 * of the laser. Trace rebuilds the list of corners and shows one segment for each pair of
 * neighbours. FitCollider hands the same list to the edge collider, so it needs a Trace before it
 * to have current points. The number of segments is fixed in the constructor and limits how often
 * the beam can turn.
 */
#include "battle/bullets/lasers/shapes/ReboundBeam.h"

#include "battle/bullets/lasers/Laser.h"
#include "battle/bullets/lasers/NormalLaserAsset.h"

namespace {

constexpr float kEdgeClearance = 0.01f;

/// Towards the middle of the screen; nothing for a layer that is no edge.
std::optional<Vec2> EdgeNormal(int layer) {
    // Indexed by the layer's distance from Laser::kFirstEdgeLayer, so the order must match the
    // edge layers: the third entry, for the top, points down.
    constexpr Vec2 kLeftRightTopBottom[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, -1.f}, {0.f, 1.f}};
    // Must come before the lookup, as another layer would index outside the table.
    if (!(MaskOfLayer(layer) & Laser::kEdgeLayers)) return {};
    return kLeftRightTopBottom[layer - Laser::kFirstEdgeLayer];
}

}  // namespace

ReboundBeam::ReboundBeam(Laser& laser, const NormalLaserAsset& asset, Handle<EdgeCollider> collider)
    : mCollider2D_(collider), mColliderWidthFixedValue_(asset.mColliderWidthFixedValue_) {
    // The laser's own line is not drawn; it only serves AddSegment as the model.
    laser.Line().SetEnabled(false);
    // Two rebounds need three segments. A negative count is taken as 0, so there is at least one
    // segment, and front() in FitCollider relies on that.
    for (int i = 0; i <= std::max(asset.mScreenReboundTime_, 0); ++i) AddSegment(laser);
}

void ReboundBeam::AddSegment(Laser& laser) {
    const LineRenderer& model = laser.Line();
    const Handle<Node> segment = Node::Create("Segment", laser.GetNode());
    segment->SetActive(false);
    const Handle<LineRenderer> line = segment->AddComponent<LineRenderer>();
    line->cornerVertices = model.cornerVertices;
    line->capVertices = model.capVertices;
    line->SetMaterial(model.SharedMaterial());
    line->SetWidth(model.startWidth);
    line->SetSortingLayer(model.SortingLayerName());
    line->SetSortingOrder(model.SortingOrder());
    mLaserSegmentLineRenderList_.push_back(line);
}

void ReboundBeam::Trace(Laser& laser) {
    FindCorners(laser);
    ShowSegments(laser.GetNode().Position().z);
}

void ReboundBeam::FindCorners(const Laser& laser) {
    const float radius = laser.ColRadius();
    Vec2 from = laser.GetNode().Position();
    Vec2 direction = laser.Direction();
    int layerJustLeft = 0;

    mColliderPoints2_.assign(1, from);
    // n segments join n + 1 corners, so three segments stop the loop at four points.
    while (mColliderPoints2_.size() <= mLaserSegmentLineRenderList_.size()) {
        const auto hit = laser.Cast(from, direction, radius, kCastLength, MaskOfLayer(layerJustLeft));
        if (!hit) {
            mColliderPoints2_.push_back(from + direction * kCastLength);
            return;
        }
        const Vec2 contact = hit->point + direction * radius;
        layerJustLeft = hit->collider->GetNode().Layer();
        const std::optional<Vec2> normal = EdgeNormal(layerJustLeft);
        if (!normal) {
            // The contact may lie beside the beam's axis, so only its distance along the unit
            // direction counts: from (0, 0) going up, a contact at (0.3, 5) ends the beam at (0,
            // 5).
            mColliderPoints2_.push_back(from + direction * glm::dot(contact - from, direction));
            return;
        }
        mColliderPoints2_.push_back(contact);
        // On the right edge, (0.6, 0.8) becomes (-0.6, 0.8).
        direction = glm::reflect(direction, *normal);
        // The next leg starts slightly inside the screen, not on the edge itself.
        from = contact + *normal * kEdgeClearance;
    }
}

void ReboundBeam::ShowSegments(float z) const {
    for (size_t i = 0; i < mLaserSegmentLineRenderList_.size(); ++i) {
        LineRenderer& line = *mLaserSegmentLineRenderList_[i];
        // Segment i needs corners i and i + 1; after a trace with two corners only segment 0
        // shows.
        const bool used = i + 1 < mColliderPoints2_.size();
        line.GetNode().SetActive(used);
        line.points.clear();
        if (used) line.points.assign({Vec3(mColliderPoints2_[i], z), Vec3(mColliderPoints2_[i + 1], z)});
    }
}

void ReboundBeam::FitCollider(Laser&) {
    if (!mCollider2D_) return;
    mCollider2D_->SetPoints(mColliderPoints2_);
    mCollider2D_->SetEdgeRadius(mLaserSegmentLineRenderList_.front()->startWidth * mColliderWidthFixedValue_ * 0.5f);
}

void ReboundBeam::SetWidth(float width) {
    for (const Handle<LineRenderer>& line : mLaserSegmentLineRenderList_) line->SetWidth(width);
}
