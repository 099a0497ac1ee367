#pragma once

#include "framework/Prelude.h"

/// What the flow of a battle asks of the player's plane. Without a plane, none of it does anything.
namespace plane {

/// Where it waits during an entry or an event.
inline constexpr Vec3 kHome{0.f, 0.5f, 0.f};

Handle<Node> GetNode();
/// Waits until the scene has a plane, and builds it for the battle.
Routine Prepare();

void SetVisible(bool visible);
void SetFiring(bool firing);
/// Also enables or disables the HUD's skill button.
void SetControl(bool allowed);
/// Takes the control and leaves the HUD as it is.
void IgnoreTouch();
/// Without showing a shield.
void SetInvincible(bool invincible);
void SetDestination(Vec3 point);
void GlideHome();
/// Works its numbers out anew.
void RefreshData();
/// Brings it back from the dead as another of the player's planes.
void ReviveAs(int planeIndex);

// A tap can speed up the timeline of an event.

void AllowSpeedUp();
/// The timeline is fast already, so a tap does nothing.
void MarkSpedUp();
void EndSpeedUp();

}  // namespace plane
