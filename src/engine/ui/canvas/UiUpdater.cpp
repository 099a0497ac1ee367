#include "engine/ui/canvas/UiUpdater.h"

#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutQueue.h"

namespace engine {

void UiUpdater::AddCanvas(Canvas& canvas) {
    mCanvases_.emplace_back(canvas);
}

void UiUpdater::RemoveCanvas(Canvas& canvas) {
    std::erase(mCanvases_, Handle(&canvas));
}

void UiUpdater::QueueMesh(Graphic& graphic) {
    mDirtyMeshes_.emplace_back(graphic);
}

void UiUpdater::Step() {
    if (std::exchange(mStepping_, true)) return;
    for (size_t i = 0; i < mCanvases_.size(); ++i) Guarded("a canvas", [&] { mCanvases_[i]->FitToScreen(); });
    Use<LayoutQueue>().RebuildDirty();
    // Building one mesh may dirty another, as a text does with its caret; a second round catches that in time.
    constexpr int kMeshRounds = 2;
    // A run that nobody sees builds only the meshes whose building does more than make looks; the others stay dirty,
    // and are built if anything asks for them.
    const bool drawn = Engine::Draws();
    for (int round = 0; round < kMeshRounds; ++round) {
        for (const Handle<Graphic>& graphic : std::exchange(mDirtyMeshes_, {})) {
            if (!graphic || !graphic->IsRunning()) continue;
            if (drawn || graphic->MeshHasEffects()) Guarded("a mesh", [&] { graphic->GetMesh(); });
        }
    }
    mStepping_ = false;
}

}  // namespace engine
