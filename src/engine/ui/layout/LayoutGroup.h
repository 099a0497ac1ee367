#pragma once

#include <vector>

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {

/// Places the active children that have a rectangle, from the top left on.
class LayoutGroup : public Widget, public LayoutElement {
public:
    const Insets& Padding() const { return mPadding_; }
    void SetPadding(Insets padding);
    /// Where the children gather when there is room to spare, as fractions from the bottom left.
    void SetAlignment(Vec2 alignment);
    /// Places the children as in a mirror, from the right: for a language that reads from the right.
    void SetMirrored(bool mirrored);
    bool IsMirrored() const { return mMirrored_; }

    /// Whether the node's parent has a group that places it, or would if it were active.
    static bool Places(const Node& node);
    /// For use on the spot.
    std::vector<UiRect*> LaidOutChildren() const;
    virtual void Arrange(UiAxis axis) = 0;

protected:
    /// From 0 at the left or top to 1 at the other end.
    float Alignment(UiAxis axis) const;
    /// The length inside the padding.
    float Room(UiAxis axis) const { return GetRect().Size()[axis] - mPadding_.Total()[axis]; }
    /// The distance from the left or top edge at which something of that length begins.
    float AlignedStart(UiAxis axis, float length) const;
    /// Places a child at a distance from the left or top edge, or from the right edge when mirrored.
    void Place(UiRect& child, UiAxis axis, float distance, float size) const;

    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void OnChildrenChanged() override { MarkLayoutDirty(); }

private:
    friend Reflect<LayoutGroup>;

    Insets mPadding_;
    Anchors mAlign_ = Anchors::At({0.f, 1.f});
    bool mMirrored_ = false;
};

}  // namespace engine
