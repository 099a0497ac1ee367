#pragma once

#include "game/Facets.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/sync/EquipmentCatalogue.h"

/// The player's model in memory. All of it lies in its facets, so include the facet that you need rather than this
/// header, and reach it with `Running<Facet>()`.
// clang-format off
class GameRunningData final : public RunningDataRoot
    // game/state/
    , public PlayerProgress
    , public Roster
    , public Storage
    // game/sync/
    , public EquipmentCatalogue
{};
// clang-format on
