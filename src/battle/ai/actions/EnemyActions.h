#pragma once

#include "battle/ai/AIUnits.h"
#include "framework/Prelude.h"

class BulletEmitterGroup;

// The actions on an enemy's weapons, looks and body. Each does nothing when what it needs is missing.

/// The table's numbers pass over the weapon's main emitter: up to that one they count from 1.
class EmitterAction : public AIActionUnit {
public:
    explicit EmitterAction(int emitterIndex) : mEmitterIndex_(emitterIndex) {}

private:
    void Act(AIMachine& m, AIContext& con) final;
    virtual void Switch(BulletEmitterGroup& weapon, int position) const = 0;

    Handle<BulletEmitterGroup> mBEG_;
    int mEmitterIndex_;
};

/// Switches an emitter on, and starts it over.
class ActionActiveEmitter final : public EmitterAction {
public:
    using EmitterAction::EmitterAction;

private:
    void Switch(BulletEmitterGroup& weapon, int position) const override;
};

/// Silences an emitter.
class ActionInactiveEmitter final : public EmitterAction {
public:
    using EmitterAction::EmitterAction;

private:
    void Switch(BulletEmitterGroup& weapon, int position) const override;
};

class ActionPlayAniAction final : public AIActionUnit {
public:
    explicit ActionPlayAniAction(int animation) : mActionID_(animation) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mActionID_;
};

/// Also stretches or shrinks a laser fence. The state has no effect.
class ActionPlayAniActionAndPlayState final : public AIActionUnit {
public:
    static void Play(Node& owner, int animation);

    ActionPlayAniActionAndPlayState(int animation, int state) : mActionID_(animation), mState_(state) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mActionID_;
    int mState_;
};

/// Animates one gun. The state has no effect.
class ActionPlayAniActionAndPlayStateByEmitterIndex final : public AIActionUnit {
public:
    ActionPlayAniActionAndPlayStateByEmitterIndex(int animation, int state, int emitterIndex)
        : mActionID_(animation), mState_(state), mEmitterIndex_(emitterIndex) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mActionID_;
    int mState_;
    int mEmitterIndex_;
};

class ActionObjectDie final : public AIActionUnit {
    void Act(AIMachine& m, AIContext& con) override;
};

/// Its colliders are off meanwhile.
class ActionSetObjectInvincible final : public AIActionUnit {
public:
    explicit ActionSetObjectInvincible(float seconds) : mTime_(seconds) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    float mTime_;
};

/// Its colliders stay on, so shots still stop at it.
class ActionSetObjectInvincibleToggle final : public AIActionUnit {
public:
    explicit ActionSetObjectInvincibleToggle(bool invincible) : mInvincible_(invincible) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    bool mInvincible_;
};

class ActionDisableEnemyCollider final : public AIActionUnit {
public:
    explicit ActionDisableEnemyCollider(int frames) : mTime_(frames) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mTime_;
};
