#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/PointerEvent.h"

namespace engine {

/// Hides whatever of its descendants lies outside its rectangle, from the eye and from the pointer. It is cheap, and
/// always upright on the screen.
class ClipRect final : public Widget, public HitFilter {
public:
    /// In the node's space.
    Rect Area() const { return mPadding_.Shrink(GetRect().LocalRect()); }
    bool AcceptsHit(Vec2 screenPoint) const override;

private:
    friend Reflect<ClipRect>;

    Insets mPadding_;
};

/// Shows its descendants only where the graphic on its node is not transparent. The pointer goes by the rectangle.
class ShapeMask final : public Widget, public HitFilter {
public:
    /// Whether that graphic is drawn too.
    bool ShowsShape() const { return mShowShape_; }
    bool AcceptsHit(Vec2 screenPoint) const override { return GetRect().ContainsScreenPoint(screenPoint); }

private:
    friend Reflect<ShapeMask>;

    bool mShowShape_ = false;
};

}  // namespace engine
