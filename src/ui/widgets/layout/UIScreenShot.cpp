/*
 * Registers the component's handles, shared assets and two flags by name; the engine includes
 * supply the full types that the header only declares.
 */
#include "ui/widgets/layout/UIScreenShot.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/RawImage.h"

REGISTER_CLASS(UIScreenShot, Component, mScreenShotBackgroundCanvas_, mMainUIRectTransform_, mBackImage_,
               mScreenShotMaterial_, mScreenShotRT_, mNeedScreenShot_, mNoNeedScreenShot_);
