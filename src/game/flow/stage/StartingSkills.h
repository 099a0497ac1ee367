#pragma once

#include "framework/Prelude.h"

// The stage skills with which the plane goes into the first wave.

/// Gives back what a resumed battle, a half start or the running expedition held.
void RestoreStageSkills();
/// The part of that which a resumed battle has saved: its skills and the plane's HP.
void RestoreSavedPlane();
/// The choices that a talent and a plane can earn, each in its window.
Routine OfferStartingSkills();
/// The same for an endless run, followed by the choice of its own.
Routine OfferEndlessSkills();
