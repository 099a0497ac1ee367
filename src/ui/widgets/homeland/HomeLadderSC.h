#pragma once

#include <memory>
#include <vector>

#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/Prelude.h"
#include "ui/widgets/homeland/HomeLadderRows.h"

class HomelandRankData;

/// The homeland ladder's list: its tiers from the highest down, starting at the bottom. As it scrolls it tells the
/// ladder window where the player's current and highest scores lie in the view, from 0 at its bottom to 1 at its top,
/// so that the window's bar follows the tiers.
class HomeLadderSC final : public Component, public IRecycleScrollerDelegate {
public:
    // Along the list.
    static constexpr float kPlainSize = 180.f;
    static constexpr float kLeagueSize = 600.f;
    static constexpr float kStripSize = 150.f;
    static constexpr float kTopSize = 640.f;

    void SetData(std::shared_ptr<std::vector<std::shared_ptr<HomelandRankData>>> rows);
    int GetNumberOfCells(RecycleScroller&) override { return _data ? static_cast<int>(_data->size()) : 0; }
    float GetCellViewSize(RecycleScroller&, int dataIndex) override;
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& list, int dataIndex, int) override;
    /// Where the score lies in the view at that scroll position, in [0, 1].
    float GetProgress(int score, float pos) const;

    Handle<RecycleScroller> scroller;
    Handle<ItemRow_HomeLadderCell> mItemRowPrefab;
    Handle<ItemRow_Home_leagueCell> mLeaguePrefab;
    Handle<ItemRow_Home_StripCell> mStripPrefab;
    Handle<ItemRow_Home_League_SupperCell> mSupperPrefab;
    int numberOfCellsPerRow = 1;
    int currentS = 0;
    int oldS = 0;

private:
    void OnStart() override;
    void OnScrolled();
    static float HeightOf(const Handle<RecycleScrollerCell>& cell);

    std::shared_ptr<std::vector<std::shared_ptr<HomelandRankData>>> _data;
};
