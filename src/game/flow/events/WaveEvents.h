#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the angel, the devil, the lucky wheel and the shop, for which a battle stops between waves.
/// Each routine is for the moment when the wave counter has just been raised, and ends at once if it is not due.
class WaveEvents {
public:
    /// Both take a wave *counter*.
    static bool IsShowAngelStage(int stageIndex);
    static bool IsShowDevilOrTurnTable(int stageIndex);

    /// The angel gives a skill, and takes the place of a wave.
    static Routine DoShowAngleLogic();
    /// The devil comes to a player who was not hit in the last wave; the others get a wheel or a shop.
    Routine DoShowDevilOrTurnTableLogic();
    /// The shop after the last wave.
    static Routine DoShowShopInGame();

    /// The spins of the wheel that advertisements can still buy today.
    int mAdTurntableTimes = 5;

private:
    Routine OfferWheels();
    Routine OfferShopAndWheel();
};
