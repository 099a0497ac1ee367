#pragma once

#include "framework/Prelude.h"

class ParticleSystemExtend;

/// Puts a copy of an effect under its own node, which is then what the effect pools, hides or destroys when it stops.
class ParticleSystemExtendLoader final : public Component {
public:
    Handle<ParticleSystemExtend> mParticleSystemExtend_;
    bool mInvisibleFirst_ = false;

private:
    void OnCreate() override;
};
