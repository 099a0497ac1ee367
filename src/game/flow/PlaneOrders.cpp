/*
 * Passes the orders of the battle's flow on to the plane that CurrentBattle holds. The plane is
 * looked up afresh for each order and no handle is kept here, so an order reaches whichever plane
 * is current at that moment. Prepare is the exception to skipping a missing plane: it waits for
 * one.
 */
#include "game/flow/PlaneOrders.h"

#include "battle/player/Player.h"
#include "engine/animation/tween/Tween.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Roster.h"

namespace plane {
namespace {

constexpr float kGlideSeconds = 0.6f;

Handle<Player> Current() {
    return Manager<CurrentBattle>().mPlayer_;
}

}  // namespace

Handle<Node> GetNode() {
    return Current() ? Current()->mCurTransform_ : nullptr;
}

Routine Prepare() {
    co_await Until([] { return static_cast<bool>(Current()); });
    co_await Current()->Init();
}

void SetVisible(bool visible) {
    if (const Handle<Node> node = GetNode()) node->SetActive(visible);
}

void SetFiring(bool firing) {
    if (Current()) Current()->SetEmitterPause(!firing);
}

void SetControl(bool allowed) {
    if (Current()) Current()->SetPlayerCanControl(allowed);
}

void IgnoreTouch() {
    // Set directly, because SetPlayerCanControl would switch the skill button too.
    if (Current()) Current()->mIsPlayerCanControl_ = false;
}

void SetInvincible(bool invincible) {
    if (Current()) Current()->SetInvincible(invincible, false);
}

void SetDestination(Vec3 point) {
    if (Current()) Current()->mDestPos_ = point;
}

void GlideHome() {
    // The destination jumps to the tween's end point at once, while the node takes 0.6 seconds to
    // get there, so both agree on where the plane ends up.
    SetDestination(kHome);
    if (const Handle<Node> node = GetNode()) Tween(node).MoveLocal(node, kHome, kGlideSeconds).SetEase(Ease::eOutSine);
}

void RefreshData() {
    if (Current()) Current()->RefreshPlayerData(true, true);
}

void ReviveAs(int planeIndex) {
    if (!Current()) return;
    // The new plane's data goes in before the revival, so that the plane comes back with it.
    Current()->ChangePlaneData(Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(planeIndex)));
    Current()->revive();
}

void AllowSpeedUp() {
    if (!Current()) return;
    Current()->mIsCanTimeLineSpeedUp_ = true;
}

void MarkSpedUp() {
    if (!Current()) return;
    Current()->mIsCanTimeLineSpeedUp_ = false;
    Current()->mIsAlreadyTimeLineSpeedUp_ = true;
}

void EndSpeedUp() {
    if (!Current()) return;
    // Clears what AllowSpeedUp and MarkSpedUp set, so that the next event starts with neither flag
    // left over.
    Current()->mIsCanTimeLineSpeedUp_ = false;
    Current()->mIsAlreadyTimeLineSpeedUp_ = false;
    Current()->mIgnoreControlTimeScale_ = false;
}

}  // namespace plane
