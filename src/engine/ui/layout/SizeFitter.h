#pragma once

#include "engine/ui/canvas/Widget.h"

namespace engine {

enum class FitMode { eFree, eMin, ePreferred };

/// Makes its rectangle as large as the text, image or layout group on its node asks. It grows away from its pivot.
class SizeFitter final : public Widget {
public:
    void SetMode(UiAxis axis, FitMode mode);
    void Fit(UiAxis axis);

private:
    friend Reflect<SizeFitter>;

    void OnEnable() override { MarkLayoutDirty(); }

    FitMode mWidth_ = FitMode::eFree;
    FitMode mHeight_ = FitMode::eFree;
};

}  // namespace engine
