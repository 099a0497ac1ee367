#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {

/// States by hand what size its node asks for, over whatever else is there, or takes the node out of the layout.
class LayoutSize final : public Widget, public LayoutElement {
public:
    bool IsIgnored() const { return mIgnore_; }
    void SetIgnored(bool ignore);
    void SetWish(UiAxis axis, SizeWish wish);

    SizeWish Measure(UiAxis axis) override { return {mMin_[axis], mPreferred_[axis], mFlexible_[axis]}; }
    int LayoutPriority() const override { return 1; }

private:
    friend Reflect<LayoutSize>;

    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }

    bool mIgnore_ = false;
    Vec2 mMin_{-1.f};
    Vec2 mPreferred_{-1.f};
    Vec2 mFlexible_{-1.f};
};

}  // namespace engine
