/*
 * Builds the expedition's map of five columns, moves the player through it and turns it into JSON
 * and back. Cells are shared pointers, so the current cell and the map refer to the same object
 * and a flag set through one shows in the other. Passing a cell clears the open and current flags
 * of the whole map, then sets them again for that cell and for those that WaysOn names. Loading
 * builds new cells, so a pointer taken before it no longer leads into the map.
 */
#include "game/modes/expedition/ExpeditionMap.h"

#include <array>
#include <nlohmann/json.hpp>

#include "data/expedition/ExpeditionModeData.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/ModeSections.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

using enum ExpeditionEventType;

struct Place {
    int column, row;
};

// Heights fall by one for each step away from the middle, which WaysOn relies on for its half-cell
// offset.
constexpr std::array kHeights{8, 9, 10, 9, 8};
constexpr int kColumns = kHeights.size();
constexpr int kMiddle = 2;
constexpr int kRowsNearBoss = 4;
// The three places from which one step leads to the boss at column 2, row 0.
constexpr std::array<Place, 3> kBeforeBoss{{{1, 0}, {2, 1}, {3, 0}}};

ExpeditionModeData ReadCell(const Json& cell) {
    const auto row = json::Int(cell, "mRow"), column = json::Int(cell, "mCol");
    const auto event = json::Int(cell, "mExpeditionEventType");
    const auto open = json::Bool(cell, "mIsUnlock"), passed = json::Bool(cell, "mIsPass");
    const auto current = json::Bool(cell, "mIsNow");
    // All or nothing: a cell that lacks any field becomes a default one, though it still takes up
    // its place in the column.
    if (!row || !column || !event || !open || !passed || !current) return {};
    // Row comes before column here, the reverse of Place.
    return {*row, *column, static_cast<ExpeditionEventType>(*event), *open, *passed, *current};
}

}  // namespace

void ExpeditionMap::CreateExpeditionModeDataArrayByRule() {
    // Keeps a map in progress from being overwritten.
    if (!mExpeditionModeDataArrayList_.empty()) return;
    for (int column = 0; column < kColumns; ++column) {
        auto& cells = mExpeditionModeDataArrayList_.emplace_back();
        for (int row = 0; row < kHeights[column]; ++row) {
            cells.push_back(std::make_shared<ExpeditionModeData>(ExpeditionModeData{.mRow = row, .mCol = column}));
        }
    }
    // The last row of the tallest column, so column 2, row 9.
    ExpeditionModeData& start = *mExpeditionModeDataArrayList_[kMiddle].back();
    start.mIsUnlock_ = start.mIsNow_ = true;

    const auto put = [this](ExpeditionEventType event, Place at) {
        GetExpeditionDataByPos(at.column, at.row)->mExpeditionEventType_ = event;
    };
    // These fixed places cannot collide: the boss has column 2, row 0, the eRandom cells lie in
    // columns 0 and 4, and the eBusinessman cell lies in columns 1 to 3 but never on the boss.
    // They have to be set before the draws below, which avoid cells that are taken.
    put(eBossBattle, {kMiddle, 0});
    for (const int edge : {0, kColumns - 1}) put(eRandom, {edge, Random::Range(0, kHeights[edge])});
    put(eBusinessman, kBeforeBoss[Random::Range(0, static_cast<int>(kBeforeBoss.size()))]);
    for (const auto event : {eAngel, eDemon, eEliteBattle}) DrawFreeCell(true).mExpeditionEventType_ = event;
    for (const auto event : {eAngel, eDemon}) DrawFreeCell(false).mExpeditionEventType_ = event;
}

// Draws until it hits an untouched cell, which must still be eNormalBattle, the type that new
// cells need to start with for this loop to end. There is always room: near the boss at most six
// of twenty cells are taken when the last draw is made.
ExpeditionModeData& ExpeditionMap::DrawFreeCell(bool nearBoss) const {
    while (true) {
        const int column = Random::Range(0, kColumns);
        // Near the boss means rows 0 to 3; the other draws take row 4 and up, so the two sets of
        // events never mix.
        const int row = nearBoss ? Random::Range(0, kRowsNearBoss) : Random::Range(kRowsNearBoss, kHeights[column]);
        ExpeditionModeData& cell = *mExpeditionModeDataArrayList_[column][row];
        if (cell.mExpeditionEventType_ == eNormalBattle && !cell.mIsNow_) return cell;
    }
}

ExpeditionMap::MapCell ExpeditionMap::GetExpeditionDataByPos(int column, int row) const {
    const auto& map = mExpeditionModeDataArrayList_;
    const bool isInside = column >= 0 && column < std::ssize(map) && row >= 0 && row < std::ssize(map[column]);
    // Callers can use the result without a null check, and whatever they write to a cell outside
    // the map is lost with it.
    return isInside ? map[column][row] : std::make_shared<ExpeditionModeData>();
}

// Each column starts half a cell higher than its inner neighbour.
std::vector<std::pair<int, int>> ExpeditionMap::WaysOn(int column, int row) {
    std::vector<std::pair<int, int>> ways{{column, row - 1}};
    for (const int side : {column - 1, column + 1}) {
        // From column 1, row 5, the middle column is inwards and keeps row 5, while column 0 is
        // outwards and gets row 4. From the middle both sides are outwards, so the start at row 9
        // leads to row 8 in all three columns.
        const bool isInwards = std::abs(side - kMiddle) < std::abs(column - kMiddle);
        ways.emplace_back(side, isInwards ? row : row - 1);
    }
    return ways;
}

void ExpeditionMap::DoPassLevelLogicByExpeditionMode() {
    if (!mCurrentExpeditionModeData_) return;
    // Has to come before the flags are set, as it would wipe them.
    ResetAllExpeditionData();
    ExpeditionModeData& cell = *mCurrentExpeditionModeData_;
    cell.mIsPass_ = cell.mIsNow_ = true;
    // At an edge, some of these places do not exist. The stand-alone cell that the lookup returns
    // for them takes the flag without any effect.
    for (const auto& [column, row] : WaysOn(cell.mCol, cell.mRow))
        GetExpeditionDataByPos(column, row)->mIsUnlock_ = true;

    SaveSection(ArchiveSection::eExpeditionMap);
    if (SessionFlags::IsUseTcp) Server().ExpeditionAboutData();
    UI_Manager::Refresh("ExpeditionModeRefreshUI");
}

void ExpeditionMap::ResetAllExpeditionData() {
    for (const auto& column : mExpeditionModeDataArrayList_) {
        for (const MapCell& cell : column) cell->mIsUnlock_ = cell->mIsNow_ = false;
    }
}

void ExpeditionMap::SaveExpeditionModeData(ArchiveData* data, bool isDirectSave) const {
    Json map = Json::array();
    for (const auto& column : mExpeditionModeDataArrayList_) {
        Json& cells = map.emplace_back(Json::array());
        for (const MapCell& cell : column) {
            cells.push_back({{"mRow", cell->mRow},
                             {"mCol", cell->mCol},
                             {"mExpeditionEventType", static_cast<int>(cell->mExpeditionEventType_)},
                             {"mIsUnlock", cell->mIsUnlock_},
                             {"mIsPass", cell->mIsPass_},
                             {"mIsNow", cell->mIsNow_}});
        }
    }
    StoreSection(data, &ArchiveData::_mExpeditionModeData, map, isDirectSave);
}

void ExpeditionMap::LoadExpeditionModeData(const ArchiveData* data) {
    const std::string_view section = SectionIn(data, &ArchiveData::_mExpeditionModeData);
    if (section.empty()) return;
    // Cleared before parsing, so a section that is not a list leaves no map, and
    // CreateExpeditionModeDataArrayByRule can then build a new one.
    mExpeditionModeDataArrayList_.clear();
    ParseSection(section, "LoadExpeditionModeData Error ", [this](const Json& map) {
        if (!map.is_array()) return;
        for (const Json& column : map) {
            auto& cells = mExpeditionModeDataArrayList_.emplace_back();
            // The empty column stays in, so the columns after it keep their index.
            if (!column.is_array()) continue;
            for (const Json& cell : column) cells.push_back(std::make_shared<ExpeditionModeData>(ReadCell(cell)));
        }
    });
}
