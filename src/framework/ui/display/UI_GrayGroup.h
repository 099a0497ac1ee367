#pragma once

#include <unordered_map>
#include <vector>

#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

/// Shows a list of images in grey, or as they were.
class UI_GrayGroup final : public Component {
public:
    void SetGray(bool set);

    std::shared_ptr<Material> mDefaultGrayMaterial_;
    std::vector<Handle<Image>> mImageList_;

private:
    void OnStart() override;
    const std::shared_ptr<Material>& GrayMaterial();

    std::unordered_map<Handle<Image>, std::shared_ptr<Material>> mPreMaterialToImageDic_;
};
