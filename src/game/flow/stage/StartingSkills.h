#pragma once

#include "framework/Prelude.h"

// The stage skills with which the plane goes into the first wave.

/// Gives back what a resumed battle, a half start or the running expedition held.
void RestoreStageSkills();
/// The choices that a talent and a plane can earn, each in its window.
Routine OfferStartingSkills();
