/*
 * Turns contacts with a trigger collider into hits and events. An enter strikes at once and a stay
 * strikes again when that collider's wait has run out, both through Hit, which stores the wait and
 * the relay for the collider. Update counts the waits down, and an exit drops the entry.
 */
#include "battle/bullets/hits/AttackTrigger.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "engine/core/data/Register.h"

void AttackTrigger::Update() {
    for (auto& [collider, touch] : mAttackerSaver_) touch.wait -= Time::Delta();
}

void AttackTrigger::OnTriggerEnter(Collider2D& other) {
    Hit(other, OnTriggerEnter2DCallBack);
}

void AttackTrigger::OnTriggerStay(Collider2D& other) {
    const Touch* touch = mAttackerSaver_.TryGet(other);
    // A collider that Hit turned away has no entry, so staying in touch does not strike it either.
    if (touch && touch->wait <= 0.f) Hit(other, OnTriggerStay2DCallBack);
}

void AttackTrigger::OnTriggerExit(Collider2D& other) {
    if (!IsEnabled()) return;
    const auto touch = mAttackerSaver_.find(Handle(&other));
    Handle<BeAttackTrigger> relay;
    if (touch != mAttackerSaver_.end()) {
        relay = touch->second.relay;
        mAttackerSaver_.erase(touch);
    } else {
        relay = other.GetComponent<BeAttackTrigger>();
    }
    if (!relay || !relay->IsIgnoreTriggerEffect()) OnTriggerExit2DCallBack(other);
}

void AttackTrigger::Hit(Collider2D& other, const Event<Collider2D&>& callback) {
    if (!IsEnabled() || !mTarget_) return;
    const Handle<BeAttackTrigger> relay = other.GetComponent<BeAttackTrigger>();
    if (!relay || relay->IsIgnoreTriggerEffect()) return;

    // Stored before the attack, so that an exit raised while the attack runs finds the entry.
    mAttackerSaver_[other] = {relay, mTriggerIntervalTime_};
    // A bullet spends its contact by striking this body. Spent here first, it would die without doing its damage.
    const bool strikesThis = other.GetComponent<BeAttackTriggerBullet>() && GetComponent<BeAttackTrigger>();
    if (!strikesThis) relay->BeAttack(mTarget_);
    // The attack may have destroyed the collider.
    if (other.IsAlive()) callback(other);
}

REGISTER_CLASS(AttackTrigger, Component, mTarget_, mTriggerIntervalTime_);
