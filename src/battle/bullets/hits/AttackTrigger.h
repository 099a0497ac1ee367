#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "engine/physics/Collider2D.h"

/// Sits beside a collider that hurts by touch. It hits when a contact begins, and at an interval while that lasts.
class AttackTrigger : public Component, public TriggerListener {
public:
    /// The attacker whose values the hits carry.
    Handle<AttackerAndAttackable> mTarget_;
    float mTriggerIntervalTime_ = 1.f;

    /// These two come after their hit.
    Event<Collider2D&> OnTriggerEnter2DCallBack;
    Event<Collider2D&> OnTriggerStay2DCallBack;
    Event<Collider2D&> OnTriggerExit2DCallBack;

private:
    void Update() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    void Hit(Collider2D& other, const Event<Collider2D&>& callback);

    /// Seconds until each touched collider may be hit again.
    OrderedMap<Handle<Collider2D>, float> mAttackerSaver_;
};
