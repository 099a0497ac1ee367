#include "game/session/PlaneSelection.h"

#include "framework/NotBuiltYet.h"

int PlaneSelection::GetCurSelectedPlaneIndex() const {
    NotBuiltYet("Planes that a battle mode lends");
    return mCurSelectedPlaneIndex_;
}
