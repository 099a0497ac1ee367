/*
 * Flags the roster's pilot bonuses as out of date when a row calls MarkDirty.
 */
#include "ui/hangar/fleet/Bg_Pilot_StatusSAComponent.h"

#include "engine/core/data/Register.h"
#include "game/state/Roster.h"

void Bg_Pilot_StatusSAComponent::MarkDirty() const {
    Running<Roster>().SetPilotAbUpdateDirty();
}

REGISTER_CLASS(Bg_Pilot_StatusSAComponent, AbilityRow);
