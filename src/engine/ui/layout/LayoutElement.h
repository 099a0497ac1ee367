#pragma once

#include "engine/ui/canvas/UiRect.h"

namespace engine {

/// How much room a node would like along one axis. A negative number gives no opinion.
struct SizeWish {
    float min = -1.f;
    float preferred = -1.f;
    /// Its share of the room that is left over.
    float flexible = -1.f;
};

/// A component that tells layout groups and fitters how large its node should be. It calls Widget::MarkLayoutDirty
/// when its answer changes.
class LayoutElement {
public:
    /// All widths are settled before a height is asked for.
    virtual SizeWish Measure(UiAxis axis) = 0;
    /// Of the elements on one node, the highest priority that has an opinion decides, and among equals the largest.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutElement() = default;
};

}  // namespace engine
