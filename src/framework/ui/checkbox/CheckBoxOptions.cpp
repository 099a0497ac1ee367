/*
 * Puts one state's look onto an image by writing each stored setting, so that nothing of the other
 * state's look stays behind. The sprite is not among them: the check box sets it before it calls
 * this.
 */
#include "framework/ui/checkbox/CheckBoxOptions.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Material.h"

void ImageOptions::SynchronousToImage(Image& image) const {
    image.SetColor(m_Color);
    image.SetMaterial(m_Material);
    image.SetType(m_ImageType);
    image.SetPreserveAspect(m_PreserveAspect);
    image.SetFillMethod(m_FillMethod);
    image.SetFillOrigin(m_FillOrigin);
    image.SetFillClockwise(m_Clockwise);
    image.SetFillAmount(m_FillAmount);
}

REGISTER_RECORD(ImageOptions, m_Color, m_Material, m_ImageType, m_PreserveAspect, m_FillMethod, m_FillOrigin,
                m_FillAmount, m_Clockwise);
REGISTER_RECORD(SkeletonOptions, m_Color, m_Loop, m_TimeScale, m_UnScaleTime, m_Freeze);
