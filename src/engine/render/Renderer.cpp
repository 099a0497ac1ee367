/*
 * Ties a renderer's running state to the `RenderWorld`, and handles its material and its
 * visibility.
 */
#include "engine/render/Renderer.h"

#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/frame/Frustum.h"
#include "engine/render/frame/RenderWorld.h"

namespace engine {

bool Renderer::IsDrawnBy(const Camera& camera) const {
    return camera.layers.Has(GetNode().Layer());
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (material == mMaterial_) return;
    mMaterial_ = std::move(material);
    mOwnsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    // Clones only while the material is shared. `SetMaterial` with a different one clears the
    // flag, so the next call clones again; setting the same one keeps the copy.
    if (!mOwnsMaterial_) mMaterial_ = mMaterial_ ? mMaterial_->Clone() : std::make_shared<Material>();
    mOwnsMaterial_ = true;
    return mMaterial_;
}

bool Renderer::IsVisible() const {
    if (!IsRunning()) return false;
    if (IsOverlay()) return true;
    return std::ranges::any_of(Use<RenderWorld>().Cameras(), [this](const Handle<Camera>& camera) {
        // Both the layer and the view must match for the same camera.
        return IsDrawnBy(*camera) && Frustum(camera->WorldToClip()).MaySee(WorldBounds());
    });
}

Event<bool>& Renderer::OnVisibilityChanged() {
    // Registers with the world on the first request only, so renderers that nobody asks about are
    // not watched.
    if (!std::exchange(mWatched_, true)) Use<RenderWorld>().Watch(*this);
    return mOnVisibilityChanged_;
}

void Renderer::OnEnable() {
    Use<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    Use<RenderWorld>().Remove(*this);
}

}  // namespace engine

REGISTER_CLASS(engine::Renderer, engine::Sortable, mMaterial_, mProperties_);
