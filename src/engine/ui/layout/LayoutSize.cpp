#include "engine/ui/layout/LayoutSize.h"

#include "engine/core/data/Register.h"

namespace engine {

void LayoutSize::SetIgnored(bool ignore) {
    // Before and after, since only one of the two reaches the parent's group.
    MarkLayoutDirty();
    mIgnore_ = ignore;
    MarkLayoutDirty();
}

void LayoutSize::SetWish(UiAxis axis, SizeWish wish) {
    mMin_[axis] = wish.min;
    mPreferred_[axis] = wish.preferred;
    mFlexible_[axis] = wish.flexible;
    MarkLayoutDirty();
}

}  // namespace engine

REGISTER_CLASS(engine::LayoutSize, Widget, mIgnore_, mMin_, mPreferred_, mFlexible_);
