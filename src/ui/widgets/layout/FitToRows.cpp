/*
 * Changes a frame's height to suit what stands in it, by reading the present heights and applying
 * the difference. The Fit functions each work out a wanted height and end in FitFrameToHeight,
 * which only shortens, while SizeFrameToGrid also lets the frame grow. Where a rect or grid that
 * they look up is missing, the frame is left alone.
 */
#include "ui/widgets/layout/FitToRows.h"

#include <algorithm>

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/GridLayout.h"

void FitFrameToRows(Node& frame, const Node& list, int rows, float rowHeight, float spacing, float padding) {
    if (rows <= 0) return;
    // Three rows of 100 with a spacing of 10 and a padding of 20 want 40 + 300 + 20 = 360. A
    // negative spacing counts as 0.
    FitFrameToHeight(
        frame, list,
        2.f * padding + static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * std::max(spacing, 0.f));
}

void FitFrameToHeight(Node& frame, const Node& list, float wanted) {
    const auto frameRect = frame.GetComponent<UiRect>();
    const auto listRect = list.GetComponent<UiRect>();
    if (!frameRect || !listRect || wanted <= 0.f) return;
    // A list 500 high that wants 360 has 140 to spare, so a frame of 800 becomes 660.
    const float spare = listRect->Height() - wanted;
    if (spare > 0.f) frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() - spare);
}

void FitFrameToGrid(Node& frame, const Node& box, engine::GridLayout& grid, float inset) {
    FitFrameToHeight(frame, box, inset + grid.Measure(UiAxis::eAxisY).preferred);
}

void FitPopUpToGrid(Node& window, const Node& cellTemplate, std::string_view box, float inset) {
    const Handle<Node> content = cellTemplate.Parent();
    const auto grid = content ? content->GetComponent<engine::GridLayout>() : Handle<engine::GridLayout>();
    const Handle<Node> frame = window.FindDescendant("Panel");
    const Handle<Node> holder = window.FindDescendant(box);
    if (grid && frame && holder) FitFrameToGrid(*frame, *holder, *grid, inset);
}

void SizeFrameToGrid(Node& frame, const Node& list) {
    const auto frameRect = frame.GetComponent<UiRect>();
    const auto listRect = list.GetComponent<UiRect>();
    const auto grid = list.GetComponent<engine::GridLayout>();
    if (!frameRect || !listRect || !grid) return;
    const float wanted = grid->Measure(UiAxis::eAxisY).preferred;
    // Works both ways: a list 300 high whose grid wants 360 takes a frame of 500 to 560.
    frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() + wanted - listRect->Height());
}

void CloseUpHiddenBand(Node& frame, const Node& above, const Node& hidden) {
    const auto frameRect = frame.GetComponent<UiRect>();
    const auto aboveRect = above.GetComponent<UiRect>();
    const auto hiddenRect = hidden.GetComponent<UiRect>();
    if (!frameRect || !aboveRect || !hiddenRect) return;
    // Heights grow upwards: lower edges at -100 and -180 give a band of 80. A hidden part that
    // ends no lower than the one above it gives no band, and the frame stays.
    const float band = aboveRect->BoundsIn(frame).y - hiddenRect->BoundsIn(frame).y;
    if (band > 0.f) frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() - band);
}

void OpenBandUnder(Node& frame, Node& part, float band) {
    const auto frameRect = frame.GetComponent<UiRect>();
    const auto partRect = part.GetComponent<UiRect>();
    if (!frameRect || !partRect) return;
    // The part's lower edge is raised first, and the growing frame then stretches it back: with a
    // band of 40, a part of 300 goes to 260 and returns to 300.
    partRect->SetOffsets(partRect->OffsetMin() + Vec2(0.f, band), partRect->OffsetMax());
    frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() + band);
}
