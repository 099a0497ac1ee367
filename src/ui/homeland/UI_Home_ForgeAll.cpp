/*
 * Builds every possible group of three from the stock, lets the player tick groups and forges the
 * ticked ones batch by batch. CheckData fills mForgeDatasList and mGoalDataList, which run in
 * parallel with the tick list kept in HomelandLayouts: one index means the same row in all three.
 * Confirm copies the ticked rows into a request list, and ForgeInBatches then calls itself after
 * each successful answer, once the gains are closed, until nothing is left and the window closes.
 * On disposal the forge window is told to reload if a batch went through.
 */
#include "ui/homeland/UI_Home_ForgeAll.h"
#include "ui/widgets/layout/FitToRows.h"

#include <algorithm>

#include "data/homeland/HomelandCannonData.h"
#include "engine/core/data/Register.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "tables/Cannon.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/lists/ForgeAllCannonSC.h"

namespace {

constexpr size_t kGroupSize = 3;

// The ticks live in a manager and are returned by reference, so code outside this window can read
// and change them. Their length may therefore differ from the row count, and the loops below check
// both.
std::vector<bool>& Ticks() {
    return Manager<HomelandLayouts>().mCannonSelectTagList;
}

std::shared_ptr<HomelandCannonData> KindOf(const HL_CannonData& unit) {
    return Running<HomelandCatalogue>().GetHomelandCannonData(unit.mDataIndex_);
}

QualityType GradeOf(const HL_CannonData& unit) {
    const auto kind = KindOf(unit);
    return kind ? kind->mQualityType_ : QualityType::eWhite;
}

/// The filter of a yield's grade: SS the fourth, any other the one before its number; -1 for grade C.
int FilterOf(QualityType grade) {
    return grade == QualityType::eOrange ? 3 : static_cast<int>(grade) - 1;
}

}  // namespace

void UI_Home_ForgeAll::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    if (Panel) Panel->OnClick.Add(this, [this](const auto&) { CloseWindow(); });
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    for (size_t i = 0; i < mToggleList.size() && i < kFilters; ++i) {
        if (!mToggleList[i]) continue;
        // If SetOn raises the change event, OnFilter merely stores the value it already had, as no
        // rows exist yet. CheckData must therefore stay after this loop.
        mToggleList[i]->OnValueChanged.Add(this, [this, i](bool on) { OnFilter(i, on); });
        mToggleList[i]->SetOn(mIsShowQualityType_[i]);
    }
    if (CheckData()) RefreshListView();
    Listen("HomeForge_RefreshForgeBtn_Confirm", [this] { RefreshConfirm(); });
}

// Both lists are appended to and never cleared, so this must run once per window.
bool UI_Home_ForgeAll::CheckData() {
    SharedList<HL_CannonData> units = Manager<HomelandStock>().SplitHLCannonDataByCount();
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        if (GradeOf(*a) != GradeOf(*b)) return GradeOf(*a) > GradeOf(*b);
        if (a->mDataIndex_ != b->mDataIndex_) return a->mDataIndex_ > b->mDataIndex_;
        return a->mLv_ > b->mLv_;
    });
    // From the last unit up, so that the kinds come lowest grade and row first, each from its lowest level.
    std::vector<int> kinds;
    std::vector<SharedList<HL_CannonData>> byKind;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        const auto kind = KindOf(**unit);
        // A kind with a negative mForgeIndex_ has nothing to be forged into, and a unit without a
        // catalogue row is skipped too. KindOf can thus be dereferenced without a test further
        // down.
        if (!kind || kind->mForgeIndex_ < 0) continue;
        // The position in kinds is also the position in byKind, so both must grow together.
        const auto known = std::ranges::find(kinds, (*unit)->mDataIndex_);
        if (known == kinds.end()) {
            kinds.push_back((*unit)->mDataIndex_);
            byKind.emplace_back().push_back(*unit);
        } else {
            byKind[known - kinds.begin()].push_back(*unit);
        }
    }
    for (const SharedList<HL_CannonData>& list : byKind) {
        // Levels 5, 4, 4, 2, 1, 1, 1 of one kind arrive from the lowest up and give the groups 1,
        // 1, 1 and 2, 4, 4; the 5 is left over. One or two spare units make no row.
        for (size_t start = 0; start + kGroupSize <= list.size(); start += kGroupSize) {
            SharedList<HL_CannonData> group(list.begin() + start, list.begin() + start + kGroupSize);
            // The highest level goes to the front, and the yield takes its level from there: the
            // group 2, 4, 4 becomes 4, 4, 2 and yields level 4.
            std::stable_sort(group.begin(), group.end(),
                             [](const auto& a, const auto& b) { return a->mLv_ > b->mLv_; });
            auto goal = std::make_shared<HL_CannonData>();
            goal->InitData(tables::Cannon::kNumber, KindOf(*group.front())->mForgeIndex_, group.front()->mLv_, 1);
            // The group may be moved away only now, as the yield above still reads its front unit.
            mForgeDatasList.push_back(std::move(group));
            mGoalDataList.push_back(std::move(goal));
        }
    }
    return !mForgeDatasList.empty();
}

void UI_Home_ForgeAll::RefreshListView() {
    std::vector<bool>& ticks = Ticks();
    // The ticks are rebuilt from the filters, so single ticks set earlier are lost. A yield of
    // grade C has filter -1, and the range test leaves it unticked before the array is indexed.
    ticks.clear();
    for (const auto& goal : mGoalDataList) {
        const int filter = FilterOf(GradeOf(*goal));
        ticks.push_back(filter >= 0 && filter < static_cast<int>(kFilters) && mIsShowQualityType_[filter]);
    }
    RefreshConfirm();
    if (!ForgeAllCannonSC) return;
    auto groups = std::make_shared<ForgeAllCannonSC::Groups>(mForgeDatasList.begin(), mForgeDatasList.end());
    ForgeAllCannonSC->SetData(groups, std::make_shared<ForgeAllCannonSC::Yields>(mGoalDataList));
    // The ticks change no row, so the frame is as tall as the groups once, with no empty room under them.
    if (!mFitted_) {
        mFitted_ = true;
        const Node& list = ForgeAllCannonSC->GetNode();
        const Handle<Node> body = list.Parent();
        if (const Handle<Node> frame = body ? body->Parent() : Handle<Node>())
            FitFrameToRows(*frame, list, static_cast<int>(mForgeDatasList.size()), kRowHeight, kRowSpacing,
                           kRowSpacing);
    }
}

void UI_Home_ForgeAll::OnFilter(size_t index, bool on) {
    if (index >= kFilters) return;
    mIsShowQualityType_[index] = on;
    std::vector<bool>& ticks = Ticks();
    // Only rows whose yield has this filter's grade change. Ticks set one by one on those rows are
    // overwritten, while rows of other grades keep theirs.
    for (size_t row = 0; row < mGoalDataList.size() && row < ticks.size(); ++row)
        if (GradeOf(*mGoalDataList[row]) == mQualityTypeList_[index]) ticks[row] = on;
    UI_Manager::Refresh("HomeForge_RefreshForgeItemCellToggle");
}

void UI_Home_ForgeAll::RefreshConfirm() {
    if (!Btn_Confirm) return;
    const std::vector<bool>& ticks = Ticks();
    Btn_Confirm->GetNode().SetActive(std::ranges::find(ticks, true) != ticks.end());
}

void UI_Home_ForgeAll::Confirm() {
    // No new run may start while an answer is due, as it would reset BatchesIndex and the lists
    // that the running batch refers to.
    if (mForging_) return;
    BatchesIndex = 0;
    mRequestGroups.clear();
    mRequestRows.clear();
    const std::vector<bool>& ticks = Ticks();
    for (size_t row = 0; row < mForgeDatasList.size() && row < ticks.size(); ++row) {
        if (!ticks[row]) continue;
        // The groups are copied at the click, so ticks changed during a run do not alter what its
        // later batches send.
        mRequestGroups.push_back(mForgeDatasList[row]);
        mRequestRows.push_back(row);
    }
    if (!mRequestGroups.empty()) ForgeInBatches();
}

void UI_Home_ForgeAll::ForgeInBatches() {
    // With 23 groups the calls send 0 to 9, 10 to 19 and 20 to 22; the fourth finds first at 23
    // and count at 0, and closes the window.
    const size_t first = std::min(BatchesIndex, mRequestGroups.size());
    const size_t count = std::min(kBatchSize, mRequestGroups.size() - first);
    BatchesIndex = first + count;
    if (count == 0) return CloseWindow();
    std::vector<std::shared_ptr<PlaneTcp::HomelandLayoutOps::CannonGroup>> batch;
    for (size_t i = first; i < first + count; ++i)
        batch.push_back(std::make_shared<PlaneTcp::HomelandLayoutOps::CannonGroup>(mRequestGroups[i]));
    const Handle<UI_Home_ForgeAll> self(this);
    mForging_ = true;
    // The range is captured by value because BatchesIndex has already moved past this batch when
    // the answer comes.
    PlaneTcpOp::HomeLandCannonComposite(batch, [self, first, count](bool success,
                                                                    const PlaneTcp::HomelandLayoutOps::Set& increase,
                                                                    const PlaneTcp::HomelandLayoutOps::Set& change) {
        // Cleared before the result is looked at, so that the player can confirm again after a
        // failure. The run stops there, but the unsent and refused groups keep their ticks, and
        // the next Confirm gathers them anew.
        if (self) self->mForging_ = false;
        if (!success) return;
        if (change) {
            Manager<HomelandStock>().RefreshHLCannonData(change->cannonarray(), true);
            // The defence's list reloads when the forge closes, and the forge may have closed under this window: it
            // would go on offering units forged away, whose upgrade the server refuses.
            UI_Manager::Refresh("RefreshCannonShow");
        }
        if (!self) return;
        self->isReloadCannonShow = true;
        // The forged groups are gone: a later confirm must not send them again.
        std::vector<bool>& ticks = Ticks();
        // Request positions are turned back into rows here: with rows 0, 2 and 5 ticked, position
        // 1 unticks row 2.
        for (size_t i = first; i < first + count && i < self->mRequestRows.size(); ++i)
            if (self->mRequestRows[i] < ticks.size()) ticks[self->mRequestRows[i]] = false;
        UI_Manager::Refresh("HomeForge_RefreshForgeItemCellToggle");
        self->RefreshConfirm();
        const SharedList<BaseItemData> items =
            increase ? RewardSets::ConvertFrom(*increase) : SharedList<BaseItemData>{};
        const auto got = items.empty() ? nullptr
                                       : UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(
                                             UI_GotItem::NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
        // Without gains to show there is no window whose closing could start the next batch, so it
        // is sent right away.
        if (!got) return self->ForgeInBatches();
        got->InitWithData(items, true, false, {});
        got->OnDestroyCallBack.Add(self.Get(), [self] {
            if (self) self->ForgeInBatches();
        });
    });
}

void UI_Home_ForgeAll::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    // A window with a UI_Window component leaves through its RunOutAction; any other is closed
    // directly.
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_Home_ForgeAll::OnDisposed() {
    UI_WindowBase::OnDisposed();
    // The message goes out only if this window saw a batch succeed, and not when the UI manager is
    // already gone.
    if (isReloadCannonShow && HasManager()) UI_Manager::Refresh("Home_Forge_ReLoadDataCannon");
}

REGISTER_CLASS(UI_Home_ForgeAll, UI_WindowBase, mToggleList);
