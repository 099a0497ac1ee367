/*
 * Lists the duel ranks from the highest down, keeps a marker at the player's score while the list
 * scrolls, and claims all reached rewards together. Init takes the score once and works out two
 * positions in the list: where to open it and which row the marker belongs to. A routine scrolls
 * there a frame later and only then lets Update move the marker. Claiming goes through the server
 * or is granted locally, and both ways mark the same shared rank records that DueRows reads, then
 * save them.
 */
#include "ui/pvp/UI_PvpReward.h"

#include <algorithm>

#include "data/items/BaseItemData.h"
#include "data/pvp/PvpRankScoreData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ServerSync.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/cells/PvpRankRewardCell.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// Below this display position the list opens at its top.
constexpr int kRowsAboveReached = 2;
// Both ways of claiming pass this to the window that shows the goods.
constexpr const char* kGemEvent = "gem_PvpReward";

// A marker missing from the layout counts as height 0.
float HeightOf(const View<Node>& node) {
    return node ? node->Position().y : 0.f;
}

/// The rows that the score reaches and that are not claimed, in row order.
std::vector<std::shared_ptr<PvpRankScoreData>> DueRows(int score) {
    std::vector<std::shared_ptr<PvpRankScoreData>> due;
    for (const auto& [row, rank] : Running<PvpCatalogue>().mPvpRankScoreDataList_) {
        if (rank && !rank->mGotTag_ && score >= rank->mNeedScore_) due.push_back(rank);
    }
    return due;
}

/// The server's goods come by kind, gems before gold: they are shown as the rows give them, as the local grant
/// shows them, each kind where its first row names it, and what no row names last.
void InRowsOrder(SharedList<BaseItemData>& goods, const std::vector<std::shared_ptr<PvpRankScoreData>>& rows) {
    std::vector<std::pair<int, int>> kinds;
    for (const auto& rank : rows) {
        for (const Reward& reward : rank->mAwardList_) kinds.emplace_back(reward.table, reward.row);
    }
    // A kind's place is the index of its first mention; an empty item or a kind no row names gets
    // the size of the list, and so sorts last. If the rows name kinds A, B, A and the goods come
    // as C, B, A, the places are 3, 1, 0 and the order becomes A, B, C. The stable sort keeps
    // unnamed kinds in the order they came.
    const auto place = [&kinds](const std::shared_ptr<BaseItemData>& item) {
        return item ? std::ranges::find(kinds, std::pair(item->mDataTypeIndex_, item->mDataIndex_)) - kinds.begin()
                    : std::ssize(kinds);
    };
    std::ranges::stable_sort(goods, {}, place);
}

}  // namespace

void UI_PvpReward::Init() {
    Btn_Back->OnClick.Add(this, [this] { Leave(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Leave(); });
    Btn_ClaimAll->OnClick.Add(this, [this] { GetAllRewards(); });
    Listen("PVP_RefreshRankScoreInfo", [this] { CheckClaimAllBtn(); });
    InitRankScoreList();
    CheckClaimAllBtn();
    PosY_Top = HeightOf(Pos_Top);
    PosY_Bottom = HeightOf(Pos_Bottom);
    PosY_Top_Point = HeightOf(Pos_Top_Point);
    PosY_Bottom_Point = HeightOf(Pos_Bottom_Point);
}

void UI_PvpReward::Leave() {
    // The back button and the back key both leave through here, so this flag is cleared whichever
    // is used.
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_WindowBase::Close(true);
}

void UI_PvpReward::InitRankScoreList() {
    mAchievementDataList = std::make_shared<std::vector<std::shared_ptr<PvpRankScoreData>>>();
    mCurScore = Manager<PvpStanding>().mPvpRankScore_;
    Text_PointNum->SetText(Counts::CountText(mCurScore));
    const auto& rows = Running<PvpCatalogue>().mPvpRankScoreDataList_;
    std::vector<std::shared_ptr<PvpRankScoreData>> ordered;
    for (const auto& [row, rank] : rows) {
        if (rank) ordered.push_back(rank);
    }
    // Descending by index, so position 0 is the top of the list and the row before another is the
    // next higher rank.
    std::ranges::sort(ordered, [](const auto& a, const auto& b) { return a->mIndex_ > b->mIndex_; });
    for (size_t p = 0; p < ordered.size(); ++p) {
        const PvpRankScoreData& rank = *ordered[p];
        const int position = static_cast<int>(p);
        mAchievementDataList->push_back(ordered[p]);
        if (mCurScore < rank.mNeedScore_) continue;
        // The first reached row is taken even if claimed, and each unclaimed one below replaces
        // it. The list thus opens at the lowest reward still waiting, or at the highest reached
        // rank when all are claimed.
        if (!rank.mGotTag_ || mAutoScrollIndex == -1) mAutoScrollIndex = position;
        // Walking from the top, the first reached row is the highest one; later rows must not
        // overwrite it.
        if (mAchievedIndex != -1) continue;
        mAchievedIndex = position;
        // How far the score has come towards the next rank: 150 between needs of 100 and 200 gives
        // 0.5. On the top rank there is no next one and the ratio stays 0; the comparison also
        // keeps the divisor positive.
        if (p > 0 && ordered[p - 1]->mNeedScore_ > rank.mNeedScore_) {
            mLittleRatio = static_cast<float>(mCurScore - rank.mNeedScore_) /
                           static_cast<float>(ordered[p - 1]->mNeedScore_ - rank.mNeedScore_);
        }
    }
    if (List) List->SetData(mAchievementDataList);
    StartRoutine(JumpToReached(), "JumpToReached");
}

Routine UI_PvpReward::JumpToReached() {
    co_await NextFrame();
    const int count = mAchievementDataList ? static_cast<int>(mAchievementDataList->size()) : 0;
    // With no rank reached, the list opens at its lowest row.
    if (mAutoScrollIndex == -1) mAutoScrollIndex = count - 1;
    // Leaves two rows visible above the target: position 7 jumps to 5, while 0 to 2 need no jump.
    if (mAutoScrollIndex > kRowsAboveReached && List && List->scroller)
        List->scroller->JumpToDataIndex(mAutoScrollIndex - kRowsAboveReached);
    // One past the last row, so that Update finds it below the visible range and rests the marker
    // at the bottom. Left at -1 it would count as above the range and go to the top, which is why
    // updateTag is set only after this.
    if (mAchievedIndex == -1) mAchievedIndex = count;
    updateTag = true;
}

void UI_PvpReward::Update() {
    if (!updateTag || !List || !List->scroller) return;
    RecycleScroller& list = *List->scroller;
    const int first = list.StartDataIndex();
    const int last = list.EndDataIndex();
    // The spacing of two neighbouring rows is measured once; it stays negative, and is tried again
    // each frame, until both cells exist.
    if (littleDistans < 0.f) {
        const auto a = list.GetCellViewAtDataIndex(first);
        const auto b = list.GetCellViewAtDataIndex(first + 1);
        if (a && b) littleDistans = std::abs(a->GetNode().Position().y - b->GetNode().Position().y);
    }
    float y = 0.f;
    if (mAchievedIndex < first) {
        y = PosY_Top;
    } else if (mAchievedIndex > last) {
        y = PosY_Bottom;
    } else {
        const auto cell = list.GetCellViewAtDataIndex(mAchievedIndex);
        y = cell ? cell->GetNode().Position().y : 0.f;
        // Moves up from the reached row towards the next rank: rows 120 apart and a ratio of 0.5
        // add 60.
        if (littleDistans > 0.f) y += littleDistans * mLittleRatio;
        // std::clamp needs its lower bound first, so Pos_Bottom must not lie above Pos_Top in the
        // layout.
        y = std::clamp(y, PosY_Bottom, PosY_Top);
    }
    // Equal ends would divide by zero. With ends at -300 and 300, a height of 0 sets the slider to
    // 0.5.
    if (Slider_Achievement && PosY_Top != PosY_Bottom)
        Slider_Achievement->SetValue((y - PosY_Bottom) / (PosY_Top - PosY_Bottom));
    if (Icon_Rank_Point) {
        Vec3 at = Icon_Rank_Point->Position();
        // The icon has limits of its own, and min and max accept them in either order.
        at.y = std::clamp(y, std::min(PosY_Bottom_Point, PosY_Top_Point), std::max(PosY_Bottom_Point, PosY_Top_Point));
        Icon_Rank_Point->SetPosition(at);
    }
}

void UI_PvpReward::CheckClaimAllBtn() {
    Btn_ClaimAll.SetActive(!DueRows(mCurScore).empty());
}

void UI_PvpReward::GetAllRewards() {
    const std::vector<std::shared_ptr<PvpRankScoreData>> due = DueRows(mCurScore);
    if (due.empty()) return;
    if (!*SessionFlags::IsUseTcp) return GrantLocally();
    std::vector<int> rows;
    for (const auto& rank : due) rows.push_back(rank->mIndex_);
    const Pin pin(this);
    // The callback keeps the rows that were asked for, so exactly those are marked. On failure
    // nothing is marked and they remain due.
    PlaneTcpOp::ClaimPvpRankReward(rows, [due](bool success, const RewardItems* reward) {
        if (!success || !reward) return;
        // The server has granted them: marked here whatever became of the window.
        for (const auto& rank : due) rank->mGotTag_ = true;
        UI_Manager::Refresh("PVP_GetAllRankRewards");
        SaveSection(ArchiveSection::eOtherInfo);
        SharedList<BaseItemData> goods = BackEnd::ConvertFrom(*reward);
        InRowsOrder(goods, due);
        if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>())
            got->InitWithData(goods, true, false, kGemEvent);
        UI_Manager::Refresh("PVP_RefreshRankScoreInfo");
    });
}

void UI_PvpReward::GrantLocally() {
    UI_Manager::Refresh("PVP_GetAllRankRewards");
    // One entry for each kind of goods, whatever the ranks that give it.
    SharedList<BaseItemData> gains;
    // DueRows returns its own list, so marking ranks inside the loop does not disturb the walk.
    for (const auto& rank : DueRows(mCurScore)) {
        rank->mGotTag_ = true;
        for (const Reward& reward : rank->mAwardList_) {
            // Two ranks giving 10 and 5 of the same table and row become one entry of 15.
            const auto same = std::ranges::find_if(gains, [&](const auto& item) {
                return item->mDataTypeIndex_ == reward.table && item->mDataIndex_ == reward.row;
            });
            if (same != gains.end()) {
                (*same)->mCount_ += reward.count;
            } else if (auto item = Storage::CreateBaseItem(reward.table, reward.row, reward.count)) {
                gains.push_back(std::move(item));
            }
        }
    }
    SaveSection(ArchiveSection::eOtherInfo);
    Manager<ServerSync>().Sync();
    // The marks are already saved and synced here, so ranks without goods still count as claimed;
    // only the window is skipped.
    if (gains.empty()) return;
    if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>()) got->InitWithData(gains, true, true, kGemEvent);
}

void UI_PvpReward::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PvpReward, UI_WindowBase);
