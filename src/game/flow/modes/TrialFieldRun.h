#pragma once

/// A facet of GameManager: the player's standing in the trial field.
class TrialFieldRun {
public:
    // The levels of the lent plane's upgrades, from 0.
    int mTrialFieldPlaneHpLv_ = 0;
    int mTrialFieldPlaneAtkLv_ = 0;
};
