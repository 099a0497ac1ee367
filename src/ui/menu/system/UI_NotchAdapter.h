#pragma once

#include <vector>

#include "engine/ui/canvas/UiRect.h"
#include "framework/Prelude.h"

/// Moves or resizes chosen rectangles of a window once, as it starts, so that they clear a notch at the top of the
/// display. A window made again starts from its prefab's values.
class UI_NotchAdapter final : public Component {
public:
    /// What is done with the notch's height a.
    enum class AdapterType {
        ePosY_Minus_AdaptY = 0,
        /// The top edge moves down by a.
        eOffsetMaxY_Minus_AdaptY = 1,
        eSizeDeltaY_Set_AdaptY = 2,
        eSizeDeltaY_Minus_AdaptY = 3,
    };

    struct UI_NA_Data {
        Handle<UiRect> mRectTransform_;
        AdapterType mAdapterType_ = AdapterType::ePosY_Minus_AdaptY;
    };

    /// Applies every entry once; `preview` takes the preview height in place of the device's.
    void DoAdapterLogic(bool preview);

    std::vector<UI_NA_Data> mAdaptDatas_;
    /// In units of the windows.
    float mPreviewNotchHeight_ = 60.f;

private:
    void OnStart() override;
};
