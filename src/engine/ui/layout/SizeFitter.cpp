/*
 * Sizes its rectangle along one axis at a time from what Layouts measures for the node. SetMode
 * stores a mode and marks the layout dirty; the size itself changes when Fit next runs for that
 * axis.
 */
#include "engine/ui/layout/SizeFitter.h"

#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"

namespace engine {

void SizeFitter::SetMode(UiAxis axis, FitMode mode) {
    (axis == eAxisX ? mWidth_ : mHeight_) = mode;
    MarkLayoutDirty();
}

void SizeFitter::Fit(UiAxis axis) {
    const FitMode mode = axis == eAxisX ? mWidth_ : mHeight_;
    if (mode == FitMode::eFree) return;
    const SizeWish wish = Layouts::Measure(GetNode(), axis);
    GetRect().SetSize(axis, mode == FitMode::eMin ? wish.min : wish.preferred);
}

}  // namespace engine

REGISTER_ENUM(engine::FitMode, eFree, eMin, ePreferred);
REGISTER_CLASS(engine::SizeFitter, Widget, mWidth_, mHeight_);
