/*
 * Feeds the homeland ladder's rows to a recycling scroller and turns scores into heights within
 * the view. SetData stores the rows, reloads the scroller and jumps to the last row; the scroller
 * asks back for the count, sizes and cells, which are all read from the stored rows. Each scroll
 * change runs GetProgress for currentS and oldS and sends both results on as text. GetProgress
 * relies on the rows running from most points to fewest.
 */
#include "ui/widgets/homeland/HomeLadderSC.h"

#include <algorithm>

#include "data/homeland/HomelandRankData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/catalogues/HomelandCatalogue.h"

namespace {

// Both GetCellViewSize and GetCellView test this before mUIType, so a flagged row is a league row
// whatever its type. The two must choose alike, or a cell would get another kind's size.
bool IsLeague(const HomelandRankData& row) {
    return row.mPartingLine_;
}

}  // namespace

void HomeLadderSC::OnStart() {
    if (!scroller) return;
    scroller->SetDelegate(this);
    scroller->GetScrollView().OnValueChanged.Add(this, [this](Vec2) { OnScrolled(); });
}

void HomeLadderSC::SetData(std::shared_ptr<std::vector<std::shared_ptr<HomelandRankData>>> rows) {
    _data = std::move(rows);
    if (!scroller) return;
    // The reload reads _data through the delegate calls, so the rows have to be in place by now.
    scroller->ReloadData(0.f);
    scroller->JumpToDataIndex(GetNumberOfCells(*scroller) - 1,
                              {.scrollerOffset = 0.f, .cellOffset = 0.f, .useSpacing = false});
}

float HomeLadderSC::GetCellViewSize(RecycleScroller&, int dataIndex) {
    const HomelandRankData& row = *(*_data)[dataIndex];
    if (IsLeague(row)) return kLeagueSize;
    if (row.mUIType == HomelandRankData::eTopRank) return kTopSize;
    if (row.mUIType == HomelandRankData::ePartingLine) return kStripSize;
    return kPlainSize;
}

Handle<RecycleScrollerCell> HomeLadderSC::GetCellView(RecycleScroller& list, int dataIndex, int) {
    const auto& row = (*_data)[dataIndex];
    // Generic because each prefab has its own cell type. Cells are reused, so the row is handed
    // over on every request.
    const auto fill = [&](auto& prefab) -> Handle<RecycleScrollerCell> {
        const auto cell = list.GetCellView(prefab);
        cell->SetData(row, dataIndex);
        return cell;
    };
    if (IsLeague(*row)) return fill(mLeaguePrefab);
    if (row->mUIType == HomelandRankData::eTopRank) return fill(mSupperPrefab);
    if (row->mUIType == HomelandRankData::ePartingLine) return fill(mStripPrefab);
    return fill(mItemRowPrefab);
}

void HomeLadderSC::OnScrolled() {
    if (!_data || _data->empty() || !scroller) return;
    const float pos = scroller->ScrollPosition();
    // A current score of 0 is measured as 1; the highest score is passed as it is.
    const float current = GetProgress(currentS == 0 ? 1 : currentS, pos);
    const float highest = GetProgress(oldS, pos);
    UI_Manager::Refresh("HomeLadder_Scroll_Delegate", ToText(current));
    UI_Manager::Refresh("HomeLadder_Scroll_Delegate_OldSlider", ToText(highest));
}

// GetProgress measures the prefabs, while the scroller lays out by the k...Size constants. A
// changed row size has to be changed in both, or the bar drifts away from the tiers.
float HomeLadderSC::HeightOf(const Handle<RecycleScrollerCell>& cell) {
    if (!cell) return 0.f;
    const auto rect = cell->GetComponent<UiRect>();
    return rect ? rect->Height() : 0.f;
}

// Finds b, the score's distance from the top of the content, then places it in the window of
// height V that starts at pos. S + V is the content's full height.
float HomeLadderSC::GetProgress(int score, float pos) const {
    if (!_data || _data->empty() || !scroller) return 0.f;
    const auto& rows = *_data;
    const int n = static_cast<int>(rows.size());
    const auto P = [&](int i) { return rows[i]->mPoint_; };
    const int L = Running<HomelandCatalogue>().mHL_RankLineScore_;
    const float Hp = HeightOf(mItemRowPrefab), Hg = HeightOf(mLeaguePrefab), Hs = HeightOf(mStripPrefab),
                Ht = HeightOf(mSupperPrefab);
    const float S = scroller->ScrollRange();
    const float V = scroller->GetScrollView().Viewport().Height();
    // Capping at the top tier means that some row always has at least s points, which the branches
    // below count on.
    const int s = std::min(P(0), score);
    const bool exact = std::ranges::any_of(rows, [&](const auto& row) { return row->mPoint_ == s; });

    float b = 0.f;
    if (s < P(n - 1)) {
        // Below the lowest tier: from the bottom of the content up to the middle of the lowest row.
        b = S + V - 0.5f * Hp * static_cast<float>(s) / static_cast<float>(P(n - 1));
    } else if (s < L) {
        // d counts the rows below the score and c is the first of them, so row c's middle lies d -
        // 1.5 + 1 plain rows above the content's bottom.
        int d = 0, c = -1;
        for (int i = 0; i < n; ++i) {
            if (P(i) >= s) continue;
            ++d;
            if (c < 0) c = i;
        }
        if (exact) {
            b = S + V - Hp * static_cast<float>(d) - 0.5f * Hp;
        } else if (c == -1) {
            b = 0.f;
        } else {
            const int Pa = c == 0 ? P(c) : P(c - 1);
            const int Pc = P(c);
            // h is the share of the way from row c up to the row above it. Between tiers of 100
            // and 200 points, a score of 150 gives 0.5, so the mark rises half a plain row above
            // row c's middle. Just under the league line the way is longer, as it crosses the
            // strip and half the league row.
            const float h = static_cast<float>(s - Pc) / static_cast<float>(Pa - Pc);
            const float base = S + V - Hp * static_cast<float>(d - 1) - 0.5f * Hp;
            b = Pa == L ? base - h * (0.5f * Hp + Hs + 0.5f * Hg) : base - h * Hp;
        }
    } else if (s == L) {
        int i = 0;
        for (int k = 0; k < n; ++k)
            if (P(k) == L) {
                i = k;
                break;
            }
        // Above the first row with L points lie the top row and i - 1 plain ones; the mark is the
        // league row's middle.
        b = Ht + Hp * static_cast<float>(i - 1) + 0.5f * Hg;
    } else {
        // j counts the rows above the score and c is the last of them. With j at 0 the score
        // equals the top tier's, and the mark is that row's middle.
        int j = 0, c = 0;
        for (int i = 0; i < n; ++i)
            if (P(i) > s) {
                ++j;
                c = i;
            }
        if (j == 0) {
            b = 0.5f * Ht;
        } else {
            const float b0 = c != 0 ? Ht + Hp * static_cast<float>(j - 1) : exact ? Ht : 0.5f * Ht;
            if (exact) {
                b = b0 + 0.5f * Hp;
            } else {
                const int Pc = P(c);
                const int Pn = c == n - 1 ? P(c) : P(c + 1);
                // Here h runs from 0 at the lower row to 1 at the upper. Between two plain rows, 1
                // gives the middle of row c and 0 the middle of the row below it.
                const float h = static_cast<float>(s - Pn) / static_cast<float>(Pc - Pn);
                if (Pn == L) {
                    b = b0 + (1.f - h) * 0.5f * Hg;
                } else if (c != 0) {
                    b = b0 + Hp * (1.f - h) - 0.5f * Hp;
                } else {
                    b = b0 + (Ht + Hp) * 0.5f * (1.f - h);
                }
            }
        }
    }
    // A mark above the view fills the bar and one below it empties it. With V 1000, pos 500 and b
    // 750, the result is (1500 - 750) / 1000 = 0.75.
    if (b < pos) return 1.f;
    if (V + pos < b) return 0.f;
    return std::clamp((V + pos - b) / V, 0.f, 1.f);
}

REGISTER_CLASS(HomeLadderSC, Component, scroller, mItemRowPrefab, mLeaguePrefab, mStripPrefab, mSupperPrefab,
               numberOfCellsPerRow);
