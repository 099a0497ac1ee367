#pragma once

#include <memory>
#include <optional>

#include "engine/core/base/Geometry.h"
#include "engine/core/scene/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sortable.h"
#include "engine/render/assets/Material.h"

namespace engine {

class Camera;

/// A component that draws while it is running. A subclass that overrides OnEnable or OnDisable calls these too.
class Renderer : public Sortable {
public:
    /// Emits its triangles. It is called for each camera that sees it, and never without a picture to make, so it must
    /// change nothing that the game can observe.
    virtual void Draw(DrawList& list) = 0;
    /// Nothing means anywhere: it is never culled.
    virtual std::optional<Bounds> WorldBounds() const { return std::nullopt; }
    /// An overlay is drawn after all cameras, with world x and y as screen pixels.
    virtual bool IsOverlay() const { return false; }
    /// By default, whether the camera's mask has the node's layer.
    virtual bool IsDrawnBy(const Camera& camera) const;
    /// The texture that it mostly draws with. Renderers whose order is otherwise open are grouped by it.
    virtual const Texture* MainTexture() const { return mMaterial_ ? mMaterial_->texture.get() : nullptr; }

    /// May be null.
    const std::shared_ptr<Material>& SharedMaterial() const { return mMaterial_; }
    void SetMaterial(std::shared_ptr<Material> material);
    /// The material as this renderer's own copy, made on first use, for changes that no other should show.
    const std::shared_ptr<Material>& OwnMaterial();
    /// These win over the material's.
    MaterialProperties& Properties() { return mProperties_; }

    /// Whether a running camera has it in view, with or without a window.
    bool IsVisible() const;
    /// Fires late in each frame in which IsVisible has changed.
    Event<bool>& OnVisibilityChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// This renderer's material and properties over a texture.
    Paint MakePaint(const Texture* texture = nullptr, Color tint = kWhite) const {
        return {texture, mMaterial_.get(), tint, &mProperties_};
    }

private:
    friend Reflect<Renderer>;
    friend class RenderWorld;

    std::shared_ptr<Material> mMaterial_;
    MaterialProperties mProperties_;
    Event<bool> mOnVisibilityChanged_;
    size_t mSlot_ = 0;
    bool mOwnsMaterial_ = false;
    bool mWatched_ = false;
    bool mWasVisible_ = false;
};

}  // namespace engine
