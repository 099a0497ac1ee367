/*
 * Gives components their node's rectangle, which is looked up on first use and kept in a handle,
 * and passes on their canvas lookups and layout requests.
 */
#include "engine/ui/canvas/Widget.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/Layouts.h"

namespace engine {

UiRect& Widget::GetRect() const {
    if (!mOwnRect_) mOwnRect_ = UiRect::Of(GetNode());
    return *mOwnRect_;
}

Handle<Canvas> Widget::GetCanvas() const {
    return Canvas::Around(&GetNode());
}

void Widget::MarkLayoutDirty() const {
    Layouts::MarkDirty(GetNode());
}

}  // namespace engine

REGISTER_CLASS(engine::Widget, Component);
