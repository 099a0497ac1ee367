/*
 * Checks what passes between attackers and victims apart from the flight of bullets: buffs, reset
 * values, touch damage and cooldowns. The dummies stand in one spot, so their colliders overlap
 * from the start. The first two cases call the methods directly, and the others need simulated
 * time for their timers and triggers.
 */
#include <doctest/doctest.h>

#include "FiringRange.h"
#include "battle/bullets/hits/AttackTrigger.h"

TEST_CASE("buffs that are there already are kept, unless a copy clears first") {
    FiringRange range;
    const auto attacker = range.Target({}), victim = range.Target({});
    attacker->AddBufCreatorByType({.mType_ = BufType::eIce, .mEffectHoldTime_ = 3});
    attacker->AddBufCreatorByType({.mType_ = BufType::eFire, .mAttackValue_ = 9});

    // The victim already burns with 2, so the attacker's 9 must not replace it, while the ice it
    // lacks is taken over.
    victim->AddBufEffectorByType(BufType::eFire, {.mTimer_ = 0.5f, .mAttackValue_ = 2});
    victim->BufEffectFromCreator(attacker);
    CHECK(victim->GetBufEffectorByType(BufType::eFire).mAttackValue_ == 2);
    CHECK(victim->GetBufEffectorByType(BufType::eIce).mEffectHoldTime_ == 3);

    victim->AddBufCreatorByType({.mType_ = BufType::eFire, .mAttackValue_ = 1});
    victim->CopyBufCreatorDataFrom(attacker, false);
    CHECK(victim->GetBufCreatorByType(BufType::eFire).mAttackValue_ == 1);
    // Clearing first lets the attacker's 9 replace the 1, and ice, which the attacker was given
    // first, now leads.
    victim->CopyBufCreatorDataFrom(attacker, true);
    CHECK(victim->GetBufCreatorByType(BufType::eFire).mAttackValue_ == 9);
    CHECK(victim->GetBufCreatorEnumerator().begin()->first == BufType::eIce);
}

TEST_CASE("a reset zeroes the attack, keeps the missile bonus and tells its listeners once") {
    FiringRange range;
    int resets = 0;
    range.owner->OnReset.Add([&] { ++resets; });
    range.owner->SetMissileAttackChangeValue(0.5f);
    range.owner->Reset();
    range.owner->Reset();
    CHECK(resets == 1);
    CHECK(range.owner->GetAttackValue() == 0);
    CHECK(range.owner->GetMissileAttackChangeValue() == 0.5f);
    // A change of -2 would take off more than the whole 100, yet the cost stops at a twentieth of
    // it.
    CHECK(range.owner->CalculateFinalCostHp(100, -2) == doctest::Approx(5));
}

TEST_CASE("a body hurts at first touch and then once a second, unless the relay ignores it") {
    FiringRange range;
    const auto ram = range.Target({}, BattleLayer::ePlayer), enemy = range.Target({}), ghost = range.Target({});
    ghost->GetComponent<BeAttackTrigger>()->mIgnoreTriggerEffect_ = true;
    const auto trigger = ram->GetNode().AddComponent<AttackTrigger>();
    trigger->mTarget_ = ram;
    int exits = 0;
    trigger->OnTriggerExit2DCallBack.Add([&](Collider2D&) { ++exits; });

    // Hits fall at about 0, 1 and 2 seconds.
    range.RunSeconds(2.5);
    CHECK(enemy->hits == 3);
    ram->GetNode().SetPosition({5, 0, 0});
    // Physics needs a step with the bodies apart to notice the exit. Without it the return would
    // not count as a new touch, which hurts at once instead of waiting for the next second.
    range.Step();
    ram->GetNode().SetPosition({0, 0, 0});
    range.Step();
    CHECK(enemy->hits == 4);
    CHECK(ghost->hits == 0);
    // The ghost was left as well, but it counts neither as a hit nor as an exit.
    CHECK(exits == 1);
}

TEST_CASE("a field laser's cooldown lasts 1.1 seconds, for its own kind") {
    FiringRange range;
    const auto relay = range.Target({})->GetComponent<BeAttackTrigger>();
    relay->AddFieldLaerTimer(3);
    range.RunSeconds(1.05);
    CHECK_FALSE(relay->IsFieldLaerTimerVaild(3));
    CHECK(relay->IsFieldLaerTimerVaild(4));
    range.RunSeconds(0.1);
    CHECK(relay->IsFieldLaerTimerVaild(3));
}
