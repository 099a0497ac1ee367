#pragma once

#include "battle/player/shields/ShieldLook.h"
#include "engine/physics/Collider2D.h"

class ParticleSystemExtend;

/// The bubble round a plane that cannot be hurt. It swallows bullets, and is gone once it has burst.
class InvincibleShield final : public Component, public ShieldLook, public TriggerListener {
public:
    void SheildExplode() { ShowBursting(); }
    void SheildEnlargeIn();
    /// Bursts by itself, so as to be gone in that many seconds.
    void SetInvincibleTime(float time);

    /// Tells of the burst's end.
    Handle<ParticleSystemExtend> mPS_Extend_;

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;
    Routine WaitToExplode(float time);
};
