#pragma once

#include "framework/Prelude.h"

namespace engine {
class Canvas;
class Material;
class RawImage;
class RenderTarget;
class UiRect;
}  // namespace engine

/// On the main camera: holds the root of the main menu's UI, which the windows move aside while the home base
/// loads. The backdrop made of a picture of the screen is not drawn, so its operations do nothing.
class UIScreenShot final : public Component {
public:
    void SetNoNeedScreenShot(bool noNeed) { mNoNeedScreenShot_ = noNeed; }
    void StartShowScreenShot() {}
    void EndShowScreenShot() {}

    Handle<Canvas> mScreenShotBackgroundCanvas_;
    Handle<UiRect> mMainUIRectTransform_;
    Handle<RawImage> mBackImage_;
    std::shared_ptr<Material> mScreenShotMaterial_;
    std::shared_ptr<RenderTarget> mScreenShotRT_;
    bool mNeedScreenShot_ = false;
    bool mNoNeedScreenShot_ = false;
};
