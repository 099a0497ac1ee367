#pragma once

#include <string>

#include "engine/ui/canvas/Widget.h"

namespace engine {

/// Widens a button so that the text of its child `label` stands on one line at its full size, where the width that
/// the button was given would wrap or shrink it: a label that a language makes longer gets the room, and a pair of
/// buttons keeps one size of letters. The button never becomes narrower than it was made, nor wider than the room
/// that its parent leaves it: the rest of a row, or for a button anchored at one side, that side's half of the parent
/// less half a gap, so that two buttons at the sides never meet; and it stops short of what stands beside it. It
/// grows away from its pivot.
class LabelFit final : public Widget {
public:
    void Fit(UiAxis axis);

private:
    friend Reflect<LabelFit>;

    /// The room beside the button, or the parent's whole width where nothing else bounds it.
    float Widest() const;
    /// How wide it may grow before it comes within a gap of a sibling that stands level with it, to either side.
    float RoomAmongSiblings(const Node& parent) const;

    void OnEnable() override { MarkLayoutDirty(); }

    std::string mLabel_ = "Label";
    /// The width that it was made with; negative until it is first fitted.
    float mNarrowest_ = -1.f;
};

}  // namespace engine
