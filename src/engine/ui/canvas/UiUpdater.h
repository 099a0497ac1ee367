#pragma once

#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/core/scene/Node.h"

namespace engine {

class Canvas;
class Graphic;

/// The end of the user interface's frame: fits the canvases, then redoes the layouts and meshes that are dirty.
class UiUpdater final : public System {
public:
    UiUpdater() : System(Phase::eLayout) {}

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// The running ones, in the order in which they were enabled.
    const std::vector<Handle<Canvas>>& Canvases() const { return mCanvases_; }

    void QueueMesh(Graphic& graphic);

    void Step() override;

private:
    std::vector<Handle<Canvas>> mCanvases_;
    std::vector<Handle<Graphic>> mDirtyMeshes_;
    bool mStepping_ = false;
};

}  // namespace engine
