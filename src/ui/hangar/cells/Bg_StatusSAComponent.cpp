/*
 * Flags the roster's plane ability bonuses as stale when a row unlocks.
 */
#include "ui/hangar/cells/Bg_StatusSAComponent.h"

#include "engine/core/data/Register.h"
#include "game/state/Roster.h"

void Bg_StatusSAComponent::MarkDirty() const {
    Running<Roster>().SetPlaneAbUpdateDirty();
}

REGISTER_CLASS(Bg_StatusSAComponent, AbilityRow);
