#pragma once

#include "engine/ui/canvas/Widget.h"

namespace engine {

/// The base of a row of a RecycleScroller. Its node is switched off while it waits to show another row.
class RecycleScrollerCell : public Widget {
public:
    /// The row that it shows; -1 while it shows none.
    int DataIndex() const { return mDataIndex_; }

private:
    friend class RecycleScroller;

    int mDataIndex_ = -1;
    Handle<RecycleScrollerCell> mTemplate_;
};

}  // namespace engine
