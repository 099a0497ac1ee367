#pragma once

#include <utility>
#include <vector>

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class ArchiveData;
struct ExpeditionModeData;

/// A facet of GameManager: the expedition's map. The player starts at the top of the middle column, and works down to
/// the boss at its foot.
class ExpeditionMap {
public:
    using MapCell = std::shared_ptr<ExpeditionModeData>;

    /// Does nothing while there is a map.
    void CreateExpeditionModeDataArrayByRule();
    /// Outside the map, a new cell that is no part of it.
    MapCell GetExpeditionDataByPos(int column, int row) const;
    /// The cells that passing the cell at this place opens: the next one up its column and its two side neighbours
    /// towards the boss. Some of these places may lie outside the map.
    static std::vector<std::pair<int, int>> WaysOn(int column, int row);
    /// Passes the current cell, after which only its neighbours towards the boss can be entered.
    void DoPassLevelLogicByExpeditionMode();
    /// No cell is open or current any more. Those that were passed stay so.
    void ResetAllExpeditionData();

    void SaveExpeditionModeData(ArchiveData* data, bool isDirectSave) const;
    void LoadExpeditionModeData(const ArchiveData* data);

    /// Column by column, each from its foot up; empty while there is no map.
    std::vector<SharedList<ExpeditionModeData>> mExpeditionModeDataArrayList_;
    /// The cell whose battle or event is being played.
    MapCell mCurrentExpeditionModeData_;

private:
    ExpeditionModeData& DrawFreeCell(bool nearBoss) const;
};
