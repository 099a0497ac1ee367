#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/assets/Texture.h"

namespace engine {

class Renderer;

/// One picture of the running engine, as passes of triangles. Building it needs no graphics device.
class Frame {
public:
    struct Pass {
        /// Null for the screen.
        std::shared_ptr<RenderTarget> target;
        std::optional<Color> clear;
        DrawList list;
    };

    /// Replaces the passes with those of the scene as it stands: each camera's, then the overlay's.
    void Build();
    const std::deque<Pass>& Passes() const { return mPasses_; }
    int DrawCalls() const;

    // For image effects.

    /// A target that is the caller's until the next Build, with whatever was last drawn in it.
    std::shared_ptr<RenderTarget> Scratch(int width, int height);
    /// Stretches a picture over the whole target, in place of what was there. The material is read at once.
    void Copy(const Texture& source, std::shared_ptr<RenderTarget> target, const Material* material = nullptr);
    /// Clears the target and draws just these renderers, as the camera sees them.
    void DrawAlone(std::vector<Renderer*> renderers, const Camera& camera, std::shared_ptr<RenderTarget> target,
                   Color clear);

private:
    DrawList& AddPass(std::shared_ptr<RenderTarget> target, std::optional<Color> clear, const Mat4& worldToClip,
                      const Camera* camera = nullptr);
    void AddCamera(const Camera& camera);
    void AddOverlay();

    std::deque<Pass> mPasses_;
    /// What the frame before used; its buffers and targets are used again.
    std::deque<Pass> mSparePasses_;
    std::vector<std::shared_ptr<RenderTarget>> mScratch_;
    std::vector<std::shared_ptr<RenderTarget>> mSpareScratch_;
};

}  // namespace engine
