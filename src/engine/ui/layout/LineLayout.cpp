/*
 * Measures and places children in a line: sizes add up along it, and the largest counts across it.
 * Along the line, children first grow together from minimum to preferred size, then share what is
 * left by their flexible numbers. If even the minimum sizes do not fit and shrinking is on, the
 * node itself is scaled down and the children are laid out in the longer length this gives.
 */
#include "engine/ui/layout/LineLayout.h"

#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"

namespace engine {

void LineLayout::SetSpacing(float spacing) {
    mSpacing_ = spacing;
    MarkLayoutDirty();
}

void LineLayout::SetChildSize(UiAxis axis, ChildSize size) {
    (axis == eAxisX ? mChildWidth_ : mChildHeight_) = size;
    MarkLayoutDirty();
}

void LineLayout::SetShrink(bool shrink) {
    mShrink_ = shrink;
    MarkLayoutDirty();
}

SizeWish LineLayout::WishOf(const UiRect& child, UiAxis axis) const {
    const float own = child.Size()[axis];
    // Equal minimum and preferred sizes with no flexible share keep the child at its present size.
    if (SizeRule(axis) == ChildSize::eOwn) return {own, own, 0.f};
    SizeWish wish = Layouts::Measure(child.GetNode(), axis);
    if (SizeRule(axis) == ChildSize::eFill) wish.flexible = std::max(wish.flexible, 1.f);
    return wish;
}

SizeWish LineLayout::Measure(UiAxis axis) {
    const std::vector<UiRect*> children = LaidOutChildren();
    const bool along = axis == mAlong_;
    // Children of 50 and 80 make 130 along the line, before gaps, but 80 across it.
    const auto join = [&](float& total, float part) { total = along ? total + part : std::max(total, part); };
    SizeWish total{0.f, 0.f, 0.f};
    for (const UiRect* child : children) {
        const SizeWish wish = WishOf(*child, axis);
        join(total.min, wish.min);
        join(total.preferred, wish.preferred);
        join(total.flexible, wish.flexible);
    }
    const float gaps = along && !children.empty() ? mSpacing_ * static_cast<float>(children.size() - 1) : 0.f;
    const float extra = Padding().Total()[axis] + gaps;
    return {total.min + extra, total.preferred + extra, total.flexible};
}

void LineLayout::Arrange(UiAxis axis) {
    if (axis == mAlong_) {
        ArrangeAlong();
    } else {
        ArrangeAcross(axis);
    }
}

float LineLayout::ShrinkToFit(float needed, float length) {
    // A need of 500 in a length of 400 gives 0.8. Once the children fit again the result is 1,
    // which also resets the node's scale when shrinking is on.
    const float scale = mShrink_ && needed > length && needed > 0.f ? length / needed : 1.f;
    // Only the line's own scale is touched, and only once it has one to keep.
    if (mShrink_) GetNode().SetLocalScale(Vec3(scale, scale, GetNode().LocalScale().z));
    return scale;
}

void LineLayout::ArrangeAlong() {
    const std::vector<UiRect*> children = LaidOutChildren();
    if (children.empty()) return;
    const SizeWish total = Measure(mAlong_);
    const float shown = GetRect().Size()[mAlong_];
    const float scale = ShrinkToFit(total.min, shown);
    // Scaled down, the line has more room in its own units, which reaches past its rectangle on both sides of the
    // pivot.
    const float length = shown / scale;
    const Vec2 pivot = GetRect().Pivot();
    const float pivotFromStart = mAlong_ == eAxisY ? 1.f - pivot.y : IsMirrored() ? 1.f - pivot.x : pivot.x;
    // Shown at 400 with scale 0.8, the line is 500 long in its own units; a central pivot puts 50
    // of the extra 100 before the start.
    const float overhang = (length - shown) * pivotFromStart;
    // Minimum 100, preferred 200 and length 150 give 0.5, so each child goes half of its own way.
    const float growth = total.preferred > total.min ? InverseLerp(total.min, total.preferred, length) : 0.f;
    const float spare = std::max(0.f, length - total.preferred);
    const float sparePerShare = total.flexible > 0.f ? spare / total.flexible : 0.f;
    // Spreading applies only when no child is flexible, as flexible children take up the spare
    // length themselves.
    const float slack = mSpread_ && total.flexible <= 0.f ? spare / static_cast<float>(children.size()) : 0.f;
    const bool spareIsUsed = total.flexible > 0.f || mSpread_;
    const float used = Lerp(total.min, total.preferred, growth) + (spareIsUsed ? spare : 0.f);

    // Shrunk, the children fill the line from end to end, wherever it aligns them.
    const float start = mAlong_ == eAxisX ? Padding().left : Padding().top;
    // Measure counted the padding into the used length, while AlignedStart adds it again, so it
    // comes off here.
    float position = scale < 1.f ? start - overhang : AlignedStart(mAlong_, used - Padding().Total()[mAlong_]);
    for (UiRect* child : children) {
        const SizeWish wish = WishOf(*child, mAlong_);
        // A spare length of 100 between shares of 1 and 3 adds 25 and 75.
        const float size = Lerp(wish.min, wish.preferred, growth) + wish.flexible * sparePerShare;
        Place(*child, mAlong_, position + slack / 2.f, size);
        // Half the slack lies before the child and half after it, so the next one starts past the
        // whole of it.
        position += size + slack + mSpacing_;
    }
}

void LineLayout::ArrangeAcross(UiAxis axis) {
    for (UiRect* child : LaidOutChildren()) {
        const SizeWish wish = WishOf(*child, axis);
        // The minimum holds even beyond the room: with room 100, preferred 140 and minimum 120,
        // the child gets 120.
        const float size = std::max(wish.min, wish.flexible > 0.f ? Room(axis) : std::min(Room(axis), wish.preferred));
        Place(*child, axis, AlignedStart(axis, size), size);
    }
}

}  // namespace engine

REGISTER_ENUM(engine::ChildSize, eOwn, ePreferred, eFill);
// The axis is not listed, as the row's and column's constructors set it.
REGISTER_CLASS(engine::LineLayout, LayoutGroup, mSpacing_, mChildWidth_, mChildHeight_, mSpread_, mShrink_);
REGISTER_CLASS(engine::RowLayout, LineLayout);
REGISTER_CLASS(engine::ColumnLayout, LineLayout);
