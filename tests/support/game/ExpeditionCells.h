#pragma once

#include <set>
#include <utility>

#include "data/expedition/ExpeditionModeData.h"
#include "game/Facets.h"
#include "game/modes/expedition/ExpeditionMap.h"

/// Column and row of a map cell.
using ExpeditionPlaces = std::set<std::pair<int, int>>;

/// The cells of the running game's expedition map that can be entered.
inline ExpeditionPlaces OpenExpeditionCells() {
    ExpeditionPlaces open;
    for (const auto& column : Manager<ExpeditionMap>().mExpeditionModeDataArrayList_) {
        for (const auto& cell : column) {
            if (cell->mIsUnlock_) open.emplace(cell->mCol, cell->mRow);
        }
    }
    return open;
}
