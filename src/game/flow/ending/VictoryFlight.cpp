/*
 * Marks the battle as won and then plays the plane's exit as one tween sequence. WaitPlayerGoOut
 * sets the battle status first, so that it holds even without a plane, then stops the firing and
 * the touch control and waits for the sequence that Fly builds. Partway through, that sequence
 * calls BeginDash for the sound and the vibration.
 */
#include "game/flow/ending/VictoryFlight.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "framework/effects/PSE_Events.h"
#include "framework/sound/SoundManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"

namespace {

constexpr float kMoveSeconds = 1.f;
/// It first falls back, but stays on the screen.
constexpr float kFallBack = 2.f;
constexpr float kAboveBottom = 0.5f;
constexpr float kDashAt = 0.9f;
constexpr float kDashDistance = 7.f;
constexpr std::string_view kDashSound = "Sounds/plane_passby_jet_layer_03_c";

void BeginDash(Handle<Node> node) {
    plane::SetDestination({0.f, node->Position().y, node->Position().z});
    SoundManager::GetInstance()->PlaySoundFromResources(kDashSound);
    if (const auto vibration = Assets::Load<HapticPatternAsset>(kDashSound)) vibration->Play();
}

// The dash starts at 0.9 s, while the 1 s moves are still ending, and itself lasts 1 s, so the
// whole flight takes 1.9 s.
Tween Fly(Handle<Node> node, float screenBottom) {
    const Vec3 from = node->Position();
    // With the screen's bottom at -5 and the plane at -4, the fall ends at -4.5 and not at -6.
    const float lowest = std::max(screenBottom + kAboveBottom, from.y - kFallBack);
    const Vec3 roll(0.f, from.x < 0.f ? -360.f : 360.f, 0.f);
    return Tween(node)
        .Insert(0.f, Tween(node).Move(node, Axis::eX, 0.f, kMoveSeconds))
        .Insert(0.f, Tween(node).Move(node, Axis::eY, lowest, kMoveSeconds).SetEase(Ease::eOutSine))
        .Insert(0.f, Tween(node).Rotate(node, roll, kMoveSeconds).Relative().SetEase(Ease::eOutSine))
        .Insert(kDashAt,
                Tween(node).Move(node, Axis::eY, kDashDistance, kMoveSeconds).Relative().SetEase(Ease::eOutSine))
        .InsertCallback(kDashAt, [node] { BeginDash(node); })
        .SetId(node);
}

}  // namespace

Routine VictoryFlight::WaitPlayerGoOut() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.IsLevelDefeat = false;
    battle.FightStatus = PlayerFightStatus::eFightEnd;
    const Handle<Node> node = plane::GetNode();
    if (!node) co_return;

    UI_Manager::Refresh("PlayerGoOutStart_Game");
    plane::SetFiring(false);
    plane::IgnoreTouch();
    SoundManager::GetInstance()->mSoundAudioSource_->SetPitch(1.f);
    SoundManager::GetInstance()->mMusicAudioSource_->SetPitch(1.f);
    // Older tweens must be gone before Fly reads the position, or they would pull against the new
    // ones.
    Tweens::On(node).Kill();
    co_await Fly(node, battle.mMinScreenY_);
}
