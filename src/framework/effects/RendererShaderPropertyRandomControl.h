#pragma once

#include <string>

#include "framework/Prelude.h"

namespace engine {
class Renderer;
}

/// Sets a shader property of its node's renderer to a random whole number, at a fixed interval of game time.
class RendererShaderPropertyRandomControl final : public Component {
private:
    friend Reflect<RendererShaderPropertyRandomControl>;

    void OnStart() override;
    void Update() override;

    std::string mPropertyName_;
    /// The values stay below this.
    int mMaxVal_ = 1;
    float mChangeTime_ = 0.f;

    float mTimer_ = 0.f;
    Handle<Renderer> mRenderer_;
};
