#pragma once

#include "framework/Prelude.h"

namespace engine {
class Renderer;
}

/// On a plane's or an enemy's model: flashes and tints it.
class ModelMaterialNode final : public Component {
public:
    /// 1 is plain, and 3 a strong flash.
    void SetFloat(float v);
    void SetColor(Color c);

    /// With neither, it acts on all the renderers that the model was made with.
    Handle<Renderer> mr;
    Handle<Renderer> mrSkinned;

private:
    void OnCreate() override;

    std::vector<Handle<Renderer>> mRenderers_;
};

/// Marks the node of an enemy that banks when it moves sideways.
class ModelFindNode final : public Component {
public:
    float ModelRotationMaxV_ = 10.f;
};
