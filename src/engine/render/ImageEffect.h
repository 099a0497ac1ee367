#pragma once

#include <memory>

#include "engine/core/scene/Node.h"
#include "engine/render/frame/Frame.h"

namespace engine {

/// Reworks the picture of the camera on its node. Several work in the order of their components.
class ImageEffect : public Component {
public:
    /// While no effect is needed the camera draws straight to its target, which saves two passes over the screen.
    virtual bool IsNeeded() const { return true; }
    /// Adds its passes to the frame and returns the reworked picture, or the same one. Never called without a picture
    /// to make.
    virtual std::shared_ptr<RenderTarget> Apply(Frame& frame, std::shared_ptr<RenderTarget> image) = 0;
};

}  // namespace engine
