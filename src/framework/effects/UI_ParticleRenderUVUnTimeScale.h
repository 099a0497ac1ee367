#pragma once

#include <string>

#include "framework/Prelude.h"

namespace engine {
class ParticleSystem;
}

/// Feeds real time to a property of a particle system's shader, so that it moves on while the game is paused.
class UI_ParticleRenderUVUnTimeScale final : public Component {
private:
    friend Reflect<UI_ParticleRenderUVUnTimeScale>;

    void Update() override;

    Handle<ParticleSystem> mPs_;
    std::string mPropertyName_;
};
