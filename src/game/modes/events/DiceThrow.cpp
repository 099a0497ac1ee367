/*
 * Works out the path of a throw and guards its course: Begin opens it, OnFace sends the face,
 * OnReply closes it on failure and Finish ends it.
 */
#include "game/modes/events/DiceThrow.h"

// From 18 on 20 cells, rolls of 5 and 4 reach 23 and 27: landings 3 and 7, one lap, end cell 7.
// The position is not wrapped in the loop, because laps needs the full distance.
DiceWalk WalkOf(int start, std::span<const int> rolls, int cells) {
    DiceWalk walk;
    walk.endCell = start;
    if (cells <= 0) return walk;
    int position = start;
    for (const int roll : rolls) {
        position += roll;
        walk.landings.push_back(position % cells);
    }
    walk.laps = position / cells;
    walk.endCell = position % cells;
    return walk;
}

bool DiceThrow::Begin(bool paidWithGems) {
    if (mDiceIsThrow_) return false;
    mDiceIsThrow_ = true;
    mUseDiamondThrow_ = paidWithGems;
    return true;
}

void DiceThrow::Cancel() {
    mDiceIsThrow_ = false;
    mUseDiamondThrow_ = false;
}

bool DiceThrow::OnFace(int face, const Hooks& hooks) {
    if (!mDiceIsThrow_) return false;
    if (!IsDieFace(face)) {
        if (hooks.resetDie) hooks.resetDie();
        if (mUseDiamondThrow_ && hooks.refund) hooks.refund(kGemPrice);
        Cancel();
        return false;
    }
    const bool paid = mUseDiamondThrow_;
    // Cleared before sending, so Abandon refunds gems only until then; `paid` carries the fact
    // into the request.
    mUseDiamondThrow_ = false;
    if (!hooks.send) return true;
    hooks.send(face, paid);
    return false;
}

void DiceThrow::OnReply(bool success, const Hooks& hooks) {
    if (success) return;
    if (hooks.resetDie) hooks.resetDie();
    Cancel();
}

void DiceThrow::Finish() {
    Cancel();
}

void DiceThrow::Abandon(const Hooks& hooks) {
    if (mDiceIsThrow_ && mUseDiamondThrow_ && hooks.refund) hooks.refund(kGemPrice);
    Cancel();
}
