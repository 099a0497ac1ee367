#pragma once

#include <memory>

#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

/// How a check box's image looks in one state.
struct ImageOptions {
    void SynchronousToImage(Image& image) const;

    Color m_Color = kWhite;
    std::shared_ptr<Material> m_Material;
    ImageType m_ImageType = ImageType::eSliced;
    bool m_PreserveAspect = false;
    FillMethod m_FillMethod = FillMethod::eHorizontal;
    int m_FillOrigin = 0;
    float m_FillAmount = 0.5f;
    bool m_Clockwise = true;
};

/// How a check box's skeleton plays in one state.
struct SkeletonOptions {
    Color m_Color = kWhite;
    bool m_Loop = true;
    float m_TimeScale = 1.f;
    bool m_UnScaleTime = false;
    bool m_Freeze = false;
};
