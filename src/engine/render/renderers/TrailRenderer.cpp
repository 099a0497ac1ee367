/*
 * Records where a node has been and hands those points to the band drawing. Enabling a trail lists
 * it with TrailSystem, whose Step drops trails that are gone or no longer running and advances the
 * rest. Advance lays new points at the front and lets old ones fall off the back.
 */
#include "engine/render/renderers/TrailRenderer.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"

namespace engine {

/// Advances the running trails once everything has moved.
class TrailSystem final : public System {
public:
    TrailSystem() : System(Phase::eTrails) {}

    void Add(TrailRenderer& trail) {
        // The flag keeps a trail that is disabled and enabled again before the next Step from
        // being listed twice.
        if (!std::exchange(trail.mListed_, true)) mTrails_.emplace_back(trail);
    }

    void Step() override {
        std::erase_if(mTrails_, [](const Handle<TrailRenderer>& trail) {
            if (trail) trail->mListed_ = trail->IsRunning();
            return !trail || !trail->mListed_;
        });
        for (const Handle<TrailRenderer>& trail : mTrails_) trail->Advance();
    }

private:
    std::vector<Handle<TrailRenderer>> mTrails_;
};

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Use<TrailSystem>().Add(*this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    // Otherwise a trail enabled again elsewhere would be joined to its old place.
    Clear();
}

void TrailRenderer::Advance() {
    const double now = Time::Now();
    const Vec3 position = GetNode().Position();
    if (emitting && (mPoints_.empty() || glm::distance(mPoints_.front().position, position) >= spacing)) {
        mPoints_.push_front({position, now});
    }
    // With no time passing, a spacing of 0 must not pile points up.
    if (mPoints_.size() > 1 && mPoints_[1].position == mPoints_[0].position) mPoints_.erase(mPoints_.begin() + 1);
    while (!mPoints_.empty() && now - mPoints_.back().laidAt > seconds) mPoints_.pop_back();
}

std::vector<Vec3> TrailRenderer::WorldPath() const {
    std::vector<Vec3> path;
    path.reserve(mPoints_.size() + 1);
    // The newest point may lag behind the node by up to the spacing, so the band starts at the
    // node itself.
    if (emitting) path.push_back(GetNode().Position());
    for (const Point& point : mPoints_) path.push_back(point.position);
    return path;
}

}  // namespace engine

REGISTER_CLASS(engine::TrailRenderer, engine::RibbonRenderer, seconds, spacing, width, emitting);
