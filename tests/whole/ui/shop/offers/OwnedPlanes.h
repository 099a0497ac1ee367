#pragma once

#include "backend/ledger/Ledger.h"
#include "data/hangar/HangarTypes.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/state/Roster.h"
#include "whole/ui/hangar/InHangar.h"

/// The player owns the plane, here and on the server.
inline void OwnPlane(PlaneType plane) {
    Running<Roster>().GetPlaneDataByType(plane)->mGotTag_ = true;
    InHangar::OnServer(
        [plane](backend::Ledger& ledger) { ledger.SetLevel(backend::Holding::ePlane, static_cast<int>(plane), 1); });
}
