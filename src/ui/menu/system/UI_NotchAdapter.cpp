/*
 * Shifts or resizes the listed rectangles by one notch height, taken from the session flags or
 * from the preview field. OnStart runs it when the device reports a notch.
 */
#include "ui/menu/system/UI_NotchAdapter.h"

#include "engine/core/data/Register.h"
#include "game/session/MainMenuFlags.h"
#include "services/sdk/KeloSdk.h"

void UI_NotchAdapter::OnStart() {
    if (KeloSdk::Instance().HasNotch()) DoAdapterLogic(false);
}

void UI_NotchAdapter::DoAdapterLogic(bool preview) {
    if (mAdaptDatas_.empty()) return;
    const float notch = preview ? mPreviewNotchHeight_ : Manager<MainMenuFlags>().mNotchAdaptY_;
    Log::Info("zqf=== mNotchAdaptY_ = {}", notch);
    for (const UI_NA_Data& entry : mAdaptDatas_) {
        // An entry without a rectangle is passed over, and the rest still apply.
        if (!entry.mRectTransform_) continue;
        UiRect& rect = *entry.mRectTransform_;
        switch (entry.mAdapterType_) {
            case AdapterType::ePosY_Minus_AdaptY: {
                Node& node = rect.GetNode();
                // The minus cases work from the current value, so a second call shifts again: with
                // a notch of 60, a y of 100 becomes 40 and then -20. Only eSizeDeltaY_Set_AdaptY
                // gives the same result when repeated.
                node.SetLocalPosition(node.LocalPosition() - Vec3(0.f, notch, 0.f));
                break;
            }
            case AdapterType::eOffsetMaxY_Minus_AdaptY:
                rect.SetOffsets(rect.OffsetMin(), rect.OffsetMax() - Vec2(0.f, notch));
                break;
            case AdapterType::eSizeDeltaY_Set_AdaptY:
                rect.SetSizeDelta({rect.SizeDelta().x, notch});
                break;
            case AdapterType::eSizeDeltaY_Minus_AdaptY:
                rect.SetSizeDelta(rect.SizeDelta() - Vec2(0.f, notch));
                break;
        }
    }
}

REGISTER_ENUM(UI_NotchAdapter::AdapterType, ePosY_Minus_AdaptY, eOffsetMaxY_Minus_AdaptY, eSizeDeltaY_Set_AdaptY,
              eSizeDeltaY_Minus_AdaptY);
REGISTER_RECORD(UI_NotchAdapter::UI_NA_Data, mRectTransform_, mAdapterType_);
REGISTER_CLASS(UI_NotchAdapter, Component, mAdaptDatas_, mPreviewNotchHeight_);
