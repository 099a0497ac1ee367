#pragma once

#include "engine/ui/canvas/Canvas.h"
#include "framework/Prelude.h"

/// At its start, sorts a canvas a few places from another, whose order is only handed out when its window opens.
class UI_CanvasSortingLayerOption final : public Component {
public:
    /// The canvas on its own node unless another is set.
    Handle<Canvas> mTargetCanvas_;
    Handle<Canvas> mSrcCanvas_;
    int mChangeValue_ = 1;
    /// Makes the windows that open later sort above the target.
    bool mSyncUIManagerSortingOrder_ = false;

private:
    void OnStart() override;
};
