#include "ui/widgets/layout/FitToRows.h"

#include <algorithm>

#include "engine/ui/canvas/UiRect.h"

void FitFrameToRows(Node& frame, const Node& list, int rows, float rowHeight, float spacing, float padding) {
    const auto frameRect = frame.GetComponent<UiRect>();
    const auto listRect = list.GetComponent<UiRect>();
    if (!frameRect || !listRect || rows <= 0) return;
    const float wanted =
        2.f * padding + static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * std::max(spacing, 0.f);
    const float spare = listRect->Height() - wanted;
    if (spare > 0.f) frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() - spare);
}
