/*
 * Sets a button's width from what its label would need on one line, between the width first seen
 * and the room available. Fit works on the horizontal axis alone and asks Widest for the upper
 * bound. In a row that bound is what the other children leave; elsewhere it comes from the
 * parent's width and the siblings at the same height.
 */
#include "engine/ui/layout/LabelFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/data/Register.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LineLayout.h"
#include "engine/ui/text/Text.h"

namespace engine {
namespace {

/// Between two buttons at the two sides of one parent.
constexpr float kGapBetweenSides = 24.f;
/// Between a button and what stands beside it.
constexpr float kGapToSibling = 8.f;

bool IsAtOneSide(const Anchors& anchors) {
    return anchors.min.x == anchors.max.x && (anchors.min.x == 0.f || anchors.min.x == 1.f);
}

}  // namespace

void LabelFit::Fit(UiAxis axis) {
    if (axis != eAxisX || GetRect().GetAnchors().Stretching().x != 0.f) return;
    const Handle<Node> labelNode = GetNode().Find(mLabel_);
    const Text* label = labelNode && labelNode->IsActiveSelf() ? FindEnabled<Text>(*labelNode) : nullptr;
    // Taken once, before any width is set here, so later fits cannot mistake a widened button for
    // the original.
    if (mNarrowest_ < 0.f) mNarrowest_ = GetRect().Width();
    if (!label || label->GetText().empty()) {
        GetRect().SetWidth(mNarrowest_);
        return;
    }
    // The label's margins stay as they were: it stretches with the button.
    const float margins = GetRect().Width() - label->GetRect().Width();
    // With margins of 40, a preferred width of 150.3 needs 151 + 1 + 40 = 192.
    const float needed = std::ceil(label->PreferredWidth()) + 1.f + margins;
    // The outer maximum comes last, so the first width holds even where the room is smaller or
    // negative.
    GetRect().SetWidth(std::max(mNarrowest_, std::min(needed, Widest())));
}

float LabelFit::Widest() const {
    const Handle<Node> parent = GetNode().Parent();
    const UiRect* parentRect = parent ? parent->FindComponent<UiRect>() : nullptr;
    if (!parentRect) return mNarrowest_;
    const float parentWidth = parentRect->Width();
    if (const auto* row = FindEnabledRarely<RowLayout>(*parent); row && LayoutGroup::Places(GetNode())) {
        const std::vector<UiRect*> children = row->LaidOutChildren();
        // In a parent of 500 with padding of 20 in all, spacing of 10 and two other children of
        // 100, the others take 20 + 20 + 200, which leaves 260.
        float others = row->Padding().Total().x + row->Spacing() * static_cast<float>(children.size() - 1);
        for (const UiRect* child : children) {
            if (child != &GetRect()) others += child->Width();
        }
        return parentWidth - others;
    }
    const UiRect& rect = GetRect();
    const float amongSiblings = RoomAmongSiblings(*parent);
    if (IsAtOneSide(rect.GetAnchors())) {
        // The gap between the button and its side of the parent. Anchored left at position 90,
        // with width 160 and a central pivot, it is 90 - 80 = 10; a parent of 600 then allows 300
        // - 10 - 12 = 278.
        const float fromEdge =
            std::abs(rect.AnchoredPosition().x - rect.Width() * (rect.Pivot().x - rect.GetAnchors().min.x));
        return std::min(amongSiblings, parentWidth / 2.f - fromEdge - kGapBetweenSides / 2.f);
    }
    return std::min(amongSiblings, parentWidth);
}

float LabelFit::RoomAmongSiblings(const Node& parent) const {
    const UiRect& rect = GetRect();
    const Rect now = rect.BoundsIn(parent);
    // The pivot stays where it is while the width changes.
    const float pivotShare = rect.Pivot().x;
    const float pivot = now.x + pivotShare * now.width;
    // These are the edges at the first width, not the present one, so growth from an earlier fit
    // does not change which siblings count as beside the button.
    const float left = pivot - pivotShare * mNarrowest_;
    const float right = pivot + (1.f - pivotShare) * mNarrowest_;
    float widest = std::numeric_limits<float>::infinity();
    for (const Node* sibling = parent.FirstChild(); sibling; sibling = sibling->NextSibling()) {
        const UiRect* other =
            sibling != &GetNode() && sibling->IsActiveSelf() ? sibling->FindComponent<UiRect>() : nullptr;
        if (!other) continue;
        const Rect beside = other->BoundsIn(parent);
        const bool level = std::min(beside.Max().y, now.Max().y) - std::max(beside.y, now.y) > 1.f;
        if (!level) continue;
        // What lies on the button or behind it, a mark or a backdrop, takes none of its room.
        if (beside.Max().x <= left + 0.5f && pivotShare > 0.f)
            widest = std::min(widest, (pivot - beside.Max().x - kGapToSibling) / pivotShare);
        // With a central pivot at 100 and a sibling starting at 200, the limit is (200 - 100 - 8)
        // / 0.5 = 184. A pivot share of 1 means no growth to the right, and would divide by zero.
        if (beside.x >= right - 0.5f && pivotShare < 1.f)
            widest = std::min(widest, (beside.x - pivot - kGapToSibling) / (1.f - pivotShare));
    }
    return widest;
}

}  // namespace engine

REGISTER_CLASS(engine::LabelFit, Widget, mLabel_);
