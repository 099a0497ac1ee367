/*
 * Runs a turn or a move next to a countdown, so that the behaviour can read from a context
 * variable how many frames are left. TurnTo builds on Countdown, and other tweens can insert it
 * into their own sequence.
 */
#include "battle/ai/actions/TrackedMotion.h"

#include "battle/ai/AIMachine.h"
#include "battle/ai/AIUtil.h"
#include "battle/enemies/Enemy.h"

// The tween's callback keeps a view of the name, not a copy, so the text must outlive the tween.
Tween TrackedMotion::Countdown(AIMachine& m, std::string_view variable, float seconds) {
    const int frames = ToInt(seconds * AIUtil::kFramesPerSecond);
    // Written before the tween's first update, so a test made right after the start already sees
    // the full count.
    m.GetContext().Set(variable, frames);
    // A move outlives a machine that is replaced.
    const auto write = [machine = Handle(&m), variable](int64_t left) {
        if (machine) machine->GetContext().Set(variable, static_cast<int>(left));
    };
    return Tween(&m.GetNode()).Count(frames, 0, seconds, write).SetEase(Ease::eLinear);
}

void TrackedMotion::TurnTo(AIMachine& m, float angle, float seconds) {
    const Handle<Node> owner = m.GetNode();
    const Tween turn = Tween(owner)
                           .Append(Tween(owner).Rotate(owner, {0.f, 0.f, angle}, seconds))
                           .Insert(0.f, Countdown(m, AIContext::AI_Rotate_Action_F, seconds))
                           .SetId(owner);
    if (const auto enemy = owner->GetComponent<Enemy>()) std::exchange(enemy->mAI_Use_RotateSequence_, turn).Kill();
}
