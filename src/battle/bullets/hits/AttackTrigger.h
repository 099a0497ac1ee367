#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "engine/physics/Collider2D.h"

class BeAttackTrigger;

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

    /// A collider in touch, and the relay that its hit found, which the end of the touch reads again: finding it walks
    /// the class of every component on the bullet that comes before it.
    struct Touch {
        Handle<BeAttackTrigger> relay;
        /// Seconds until it may be hit again.
        float wait = 0.f;
    };

    OrderedMap<Handle<Collider2D>, Touch> mAttackerSaver_;
};
