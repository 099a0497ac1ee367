/*
 * Limits pointer hits to a clip rectangle's padded area.
 */
#include "engine/ui/graphics/Masks.h"

#include "engine/core/data/Register.h"

namespace engine {

bool ClipRect::AcceptsHit(Vec2 screenPoint) const {
    const std::optional<Vec2> local = GetRect().ScreenToLocal(screenPoint);
    // A point with no place in the node's space is refused.
    return local && IsInOrOn(Area(), *local);
}

}  // namespace engine

REGISTER_CLASS(engine::ClipRect, Widget, mPadding_);
REGISTER_CLASS(engine::ShapeMask, Widget, mShowShape_);
