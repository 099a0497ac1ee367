/*
 * Gives layout groups their common steps: choosing the children, finding where the content starts
 * and placing each child. Distances run from the left or top edge, and Place turns them round for
 * a mirrored group at the last moment. The setters mark the layout dirty after the change.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/data/Register.h"
#include "engine/ui/layout/LayoutSize.h"

namespace engine {
namespace {

bool IsIgnored(const Node& node) {
    const LayoutSize* size = FindEnabledRarely<LayoutSize>(node);
    return size && size->IsIgnored();
}

}  // namespace

void LayoutGroup::SetPadding(Insets padding) {
    mPadding_ = padding;
    MarkLayoutDirty();
}

void LayoutGroup::SetAlignment(Vec2 alignment) {
    mAlign_ = Anchors::At(alignment);
    MarkLayoutDirty();
}

void LayoutGroup::SetMirrored(bool mirrored) {
    mMirrored_ = mirrored;
    MarkLayoutDirty();
}

bool LayoutGroup::Places(const Node& node) {
    // Unlike LaidOutChildren, this does not ask whether the node is active or has a rectangle.
    return node.Parent() && FindEnabledRarely<LayoutGroup>(*node.Parent()) && !IsIgnored(node);
}

std::vector<UiRect*> LayoutGroup::LaidOutChildren() const {
    std::vector<UiRect*> children;
    for (Node* child = GetNode().FirstChild(); child; child = child->NextSibling()) {
        UiRect* rect = child->IsActiveSelf() ? child->FindComponent<UiRect>() : nullptr;
        if (rect && !IsIgnored(*child)) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::Alignment(UiAxis axis) const {
    // The stored fraction counts from the bottom, so y is turned over: 1 there becomes 0 at the
    // top.
    return axis == eAxisX ? mAlign_.Middle().x : 1.f - mAlign_.Middle().y;
}

float LayoutGroup::AlignedStart(UiAxis axis, float length) const {
    return (axis == eAxisX ? mPadding_.left : mPadding_.top) + (Room(axis) - length) * Alignment(axis);
}

void LayoutGroup::Place(UiRect& child, UiAxis axis, float distance, float size) const {
    // In a width of 400, a child of 100 at distance 10 goes to 290 when mirrored.
    const bool fromRight = mMirrored_ && axis == eAxisX;
    child.PlaceFromStart(axis, fromRight ? GetRect().Size().x - distance - size : distance, size);
}

}  // namespace engine

REGISTER_CLASS(engine::LayoutGroup, Widget, mPadding_, mAlign_, mMirrored_);
