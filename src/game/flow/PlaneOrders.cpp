#include "game/flow/PlaneOrders.h"

#include "engine/animation/tween/Tween.h"
#include "framework/NotBuiltYet.h"
#include "game/flow/CurrentBattle.h"

namespace plane {
namespace {

constexpr float kGlideSeconds = 0.6f;

Handle<Player> Current() {
    return Manager<CurrentBattle>().mPlayer_;
}

}  // namespace

Handle<Node> GetNode() {
    NotBuiltYet("Player::GetNode");
    return {};
}

Routine Prepare() {
    NotBuiltYet("Player::Init");
    co_return;
}

void SetVisible(bool visible) {
    if (const Handle<Node> node = GetNode()) node->SetActive(visible);
}

void SetFiring(bool firing) {
    if (Current()) NotBuiltYet("Player::SetEmitterPause");
}

void SetControl(bool allowed) {
    if (Current()) NotBuiltYet("Player::SetPlayerCanControl");
}

void IgnoreTouch() {
    if (Current()) NotBuiltYet("Player::mIsPlayerCanControl_");
}

void SetInvincible(bool invincible) {
    if (Current()) NotBuiltYet("Player::SetInvincible");
}

void SetDestination(Vec3 point) {
    if (Current()) NotBuiltYet("Player::mDestPos_");
}

void GlideHome() {
    SetDestination(kHome);
    if (const Handle<Node> node = GetNode()) Tween(node).MoveLocal(node, kHome, kGlideSeconds).SetEase(Ease::eOutSine);
}

void RefreshData() {
    if (Current()) NotBuiltYet("Player::RefreshPlayerData");
}

void ReviveAs(int planeIndex) {
    if (!Current()) return;
    NotBuiltYet("Player::ChangePlaneData");
    NotBuiltYet("Player::revive");
}

void AllowSpeedUp() {
    if (Current()) NotBuiltYet("Player::mIsCanTimeLineSpeedUp_");
}

void MarkSpedUp() {
    if (Current()) NotBuiltYet("Player::mIsAlreadyTimeLineSpeedUp_");
}

void EndSpeedUp() {
    if (Current()) NotBuiltYet("Player::mIgnoreControlTimeScale_");
}

}  // namespace plane
