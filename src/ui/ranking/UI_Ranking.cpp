/*
 * Shows a leaderboard whose rows come from the service and whose own row is corrected by the best
 * score kept on this device. An InitRankIndex picks the board's type and record key and asks for
 * the player's place, then RequestBoard asks for the list. Nothing here orders the two replies:
 * OnList merges the own row, builds the row pool and draws the player's strip, while OnSelfRank
 * fills the strip's rank and score unless the merge has already done so. Both replies are dropped
 * once the host window is closed. Scrolling afterwards moves and refills the pooled rows.
 */
#include "ui/ranking/UI_Ranking.h"

#include <algorithm>
#include <cmath>

#include "data/hangar/PlayerPlaneData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/MonthCards.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/WarZones.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/RankingRelay.h"
#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/ranking/RankRows.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace ranking {

// Activity 7 is among the zone levels and gives the illegal zone with key 3, so those levels share
// their records. An id that no case names, such as 8, also gives the illegal zone but is its own
// key.
BoardOf BoardOfActivity(int activityId) {
    if (std::ranges::find(UI_Ranking::kZoneLevels, activityId) != std::end(UI_Ranking::kZoneLevels))
        return {RankType::RT_IllegalZone, 3};
    switch (activityId) {
        case 5:
            return {RankType::RT_WorldBoss, 5};
        case 6:
            return {RankType::RT_BossRush, 6};
        case 19:
            return {RankType::RT_TrialField, 19};
        default:
            return {RankType::RT_IllegalZone, activityId};
    }
}

Merged MergeOwnRow(Board& board, const Rankings::ExRankData& local, const PlayerInfo& self, const std::string& uuid,
                   int monthCardIndex, bool compareMonthCard) {
    Merged merged;
    int serverScore = 0;
    uint64_t serverTime = 0;
    const auto found = std::ranges::find_if(board, [&](const auto& row) { return row && row->mUuid_ == uuid; });
    if (found != board.end()) {
        merged.haveSelf = true;
        const RankingShowData& row = **found;
        // Without a local best there is nothing to correct the service's row with, so it stays and
        // counts as the player's.
        if (local.mHighestScore_ == 0) return merged;
        const bool same = row.mIconIndex_ == self.mIconIndex_ && row.mVipIndex_ == self.mVipIndex_ &&
                          row.mNameStr_ == self.mNameStr_ && row.mCountryCode_ == self.mCountryCode_ &&
                          row.mScore_ == local.mHighestScore_ && row.mTime_ == local.mTime_ &&
                          (!compareMonthCard || row.mMonthCardIndex_ == self.mMonthCardIndex_);
        // An up-to-date row stays where the service put it. haveSelf with an empty placed tells
        // checkData that the board was not changed.
        if (same) return merged;
        // Both values are copied before the erase, since row refers to an object that the erased
        // pointer may be the last to own.
        serverScore = row.mScore_;
        serverTime = row.mTime_;
        board.erase(found);
        merged.haveSelf = false;
    }
    if (local.mHighestScore_ == 0) return merged;
    int score = local.mHighestScore_;
    uint64_t time = local.mTime_;
    // The higher score wins: a local 500 against the service's 800 goes back in with 800. If the
    // board held no own row, serverScore is 0 and the local record stands.
    if (local.mHighestScore_ < serverScore) {
        score = serverScore;
    } else if (local.mHighestScore_ == serverScore && local.mTime_ < serverTime) {
        score = serverScore;
        time = serverTime;
    }
    merged.score = score;
    merged.time = time;
    auto own = std::make_shared<RankingShowData>(self.mIconIndex_, score, self.mNameStr_, self.mCountryCode_, uuid,
                                                 monthCardIndex, time, self.mMonthCardIndex_, std::string());
    // Finds the first row the player beats, by a lower score or by an equal score with a later
    // time. With scores 900, 700, 500 and an own 700 whose time is later than that row's, the
    // search stops at 500 and the player becomes third. Null entries are passed over.
    const auto below = std::ranges::find_if(board, [&](const auto& row) {
        return row && (row->mScore_ < score || (row->mScore_ == score && row->mTime_ > time));
    });
    if (below != board.end()) {
        // The place is worked out before the insert, which invalidates the iterator below.
        merged.placed = static_cast<int>(below - board.begin()) + 1;
        board.insert(below, std::move(own));
    } else if (board.size() <= 98) {
        // With nobody beaten, a board of 98 rows takes the player as number 99, while one of 99
        // leaves placed empty.
        board.push_back(std::move(own));
        merged.placed = static_cast<int>(board.size());
    }
    return merged;
}

}  // namespace ranking

namespace {

void SetText(const View<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

}  // namespace

void UI_Ranking::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Ranking:]{0}", text);
}

// The reply stores a found record before it sends the refresh, because OnSelfRank reads it back
// from Rankings. The refresh goes out even when nothing was found, so that the strip can fall back
// to the local best or a dash. mListening_ keeps a second call from adding a second listener.
template <class Base>
void RankBoard<Base>::AskSelfRank() {
    const Handle<RankBoard> self(this);
    RankingRelay::GetSelfRankInfo(mRankType_, [self](bool found, const Rankings::ExRankData& record) {
        if (!self || !self->StillOpen()) return;
        if (found) Running<Rankings>().AddSelfRankInfo(record, self->mRankIndex_);
        UI_Manager::Refresh(kRefreshSelfRank);
    });
    if (!std::exchange(mListening_, true))
        UI_Manager::Listen(Handle<Component>(this), kRefreshSelfRank, [this](const std::string&) { OnSelfRank(); });
}

template <class Base>
bool RankBoard<Base>::StillOpen() const {
    return static_cast<bool>(UI_Manager::GetInstance()->GetWindow(HostWindow(), UILayer::kPopUp));
}

// Needs mRankType_ to be set already, as it decides which request is sent. The player's id and
// info and the rows' parent are fetched before the request because OnList relies on them through
// checkData and InitRank.
template <class Base>
void RankBoard<Base>::RequestBoard(bool isPopUI) {
    selfUuid = NetHost::Current().LoginUuid();
    mPlayerInfo = Rankings::GetPlayerSelfInfo();
    if (mScrollRect_) mContentRect_ = mScrollRect_->Content().GetNode();
    if (const Handle<Node> original = RowTemplate()) gridRect_ = original->Parent();
    const Handle<RankBoard> self(this);
    const auto reply = [self](const SharedList<RankingShowData>* rows) {
        if (self && self->StillOpen()) self->OnList(rows);
    };
    if (mRankType_ == RankType::RT_BossRush) {
        RankingRelay::GetRankingListInTime(mRankType_, 1, kPageSize, reply, isPopUI);
    } else {
        RankingRelay::GetRankingList(mRankType_, 1, kPageSize, reply, isPopUI);
    }
    if (Bg_RankMe) Bg_RankMe->OnClick.Add(this, [this] { OpenOwnProfile(); });
    // The template serves only as a model: it stays hidden, and InitRank switches each copy on.
    if (const Handle<Node> original = RowTemplate()) original->SetActive(false);
}

template <class Base>
void RankBoard<Base>::OpenOwnProfile() {
    if (mRankType_ == RankType::RT_TrialField) return;
    if (const auto card = UI_Manager::Open<UI_PlayerInfo>()) card->ShowSelfInfo(false);
}

// Null rows mean that no list came: the board stays empty, but OnListArrived has still run and the
// player's strip is still drawn. The merge comes before InitRank because it can change the number
// and order of the rows that the pool is built from.
template <class Base>
void RankBoard<Base>::OnList(const SharedList<RankingShowData>* rows) {
    OnListArrived();
    mRankData_.clear();
    if (rows) {
        mRankData_.assign(rows->begin(), rows->end());
        checkData();
        InitRank();
    }
    refreshSelfInfo();
    if (rows && mScrollRect_) mScrollRect_->OnValueChanged.Add(this, [this](Vec2) { ChangeValue(); });
}

// Ends in one of three ways. If the service's row stands, the texts are left to OnSelfRank. If the
// player found no place, a local best is shown as beyond the board, and without one nothing is
// written. If the row was placed, its rank and score are shown and stored as the player's record.
template <class Base>
void RankBoard<Base>::checkData() {
    Rankings& rankings = Running<Rankings>();
    const Rankings::ExRankData local = rankings.GetExRankData(mRankIndex_);
    const ranking::Merged merged = ranking::MergeOwnRow(mRankData_, local, *mPlayerInfo, selfUuid,
                                                        Manager<MonthCards>().MonthCardIndex(), ComparesMonthCard());
    isHaveSelfRank = merged.haveSelf || isHaveSelfRank;
    if (merged.haveSelf && !merged.placed) return;
    if (!merged.placed) {
        if (local.mHighestScore_ == 0) return;
        SetText(Text_Rank_Num, ranking::BeyondTheBoard());
        SetText(Text_Score, Counts::CountText(local.mHighestScore_));
        return;
    }
    isHaveSelfRank = true;
    SetText(Text_Rank_Num, std::to_string(*merged.placed));
    SetText(Text_Score, Counts::CountText(merged.score));
    // Makes OnSelfRank keep the texts written here instead of writing the stored record over them.
    mIsCheckAndAdd_ = true;
    rankings.AddSelfRankInfo({merged.score, merged.time, *merged.placed}, mRankIndex_);
}

// Builds only as many rows as the pool allows. For 100 entries and a pool of 15 it makes 15 copies
// and a content height of 15 * 95 = 1425; rank 3 sits 190 below the template's position. Ranks
// count from 1, so the entry is at rank - 1. It expects mRanking_ at 0 and an empty pool.
template <class Base>
void RankBoard<Base>::InitRank() {
    mRealInitItemNum_ = std::min(mInitItemNum(), static_cast<int>(mRankData_.size()));
    mOriginHeight_ = kStep * static_cast<float>(mRealInitItemNum_);
    const Handle<Node> original = RowTemplate();
    if (mRealInitItemNum_ == 0 || !original) return;
    const auto templateRect = original->GetComponent<UiRect>();
    const Vec2 origin = templateRect ? templateRect->AnchoredPosition() : Vec2(0.f);
    for (int i = 0; i < mRealInitItemNum_; ++i) {
        ++mRanking_;
        const Handle<Node> node = Instantiate(*original, gridRect_);
        node->SetActive(true);
        node->SetName(std::to_string(mRanking_));
        if (const auto rect = node->GetComponent<UiRect>())
            rect->SetAnchoredPosition(origin - Vec2(0.f, kStep * static_cast<float>(i)));
        const auto row = node->GetComponent<Btn_RankBgSAComponent>();
        if (row) row->InitInfo(mRanking_, mRankData_[mRanking_ - 1], mRankType_, true);
        // Added even when the copy has no row component, so that mItemList_ and mItemRanks_ keep
        // the same length and order.
        mItemList_.push_back(row);
        mItemRanks_.push_back(mRanking_);
    }
    if (gridRect_) {
        if (const auto rect = gridRect_->GetComponent<UiRect>()) rect->SetSize(eAxisY, mOriginHeight_);
    }
}

// Keeps the pool over the visible part of the list. mLastAddOffset_ is the number of entries above
// the pool, so the top row's rank is always one more than it.
template <class Base>
void RankBoard<Base>::ChangeValue() {
    if (mItemList_.empty() || !gridRect_) return;
    const auto content = gridRect_->GetComponent<UiRect>();
    if (!content) return;
    float y = content->AnchoredPosition().y;
    if (y <= 0.f) {
        content->SetSize(eAxisY, mOriginHeight_);
        y = 0.f;
    }
    const int size = static_cast<int>(mRankData_.size());
    // The cap keeps the pool from running past the last entry. With 100 entries and 15 rows, y =
    // 200 gives floor(200 / 95) = 2, and no scroll gives more than 85. The pool is never larger
    // than the list, so the cap is not negative.
    const int first = std::min(static_cast<int>(std::floor(y / kStep)), size - mRealInitItemNum_);
    // The content grows with the scroll: 1425 + 2 * 95 = 1615 at offset 2, and at offset 85 it
    // reaches 9500, the height of all 100 rows.
    content->SetSize(eAxisY, mOriginHeight_ + kStep * static_cast<float>(first));
    const auto place = [](const Handle<Btn_RankBgSAComponent>& row, const Handle<Btn_RankBgSAComponent>& next,
                          float offset) {
        const auto rect = row ? row->GetComponent<UiRect>() : nullptr;
        const auto nextRect = next ? next->GetComponent<UiRect>() : nullptr;
        if (rect && nextRect) rect->SetAnchoredPosition(nextRect->AnchoredPosition() + Vec2(0.f, offset));
    };
    // Scrolling down takes rows from the top to the bottom. Going from offset 0 to 2, the rows of
    // ranks 1 and 2 become 16 and 17. They move one at a time, even on a long jump, because each
    // is placed one step under the row moved before it.
    if (first > mLastAddOffset_) {
        const int moves = first - std::exchange(mLastAddOffset_, first);
        for (int k = 0; k < moves; ++k) {
            const auto row = mItemList_.front();
            mItemList_.erase(mItemList_.begin());
            mItemRanks_.erase(mItemRanks_.begin());
            const int rank = mItemRanks_.empty() ? 1 : mItemRanks_.back() + 1;
            const auto above = mItemList_.empty() ? row : mItemList_.back();
            mItemList_.push_back(row);
            mItemRanks_.push_back(rank);
            // Keeps the order of the nodes the same as the order of the ranks.
            if (row) row->GetNode().SetAsLastSibling();
            if (rank <= size && mRankData_[rank - 1]) {
                if (row) row->InitInfo(rank, mRankData_[rank - 1], mRankType_, false);
                place(row, above, -kStep);
            }
        }
    } else if (first < mLastAddOffset_) {
        // The way back up mirrors this: the bottom row goes to the top with the rank before the
        // first, one step above the row that was there. From offset 2 to 0, ranks 17 and 16 turn
        // into 2 and 1.
        const int moves = std::exchange(mLastAddOffset_, first) - first;
        for (int k = 0; k < moves; ++k) {
            const auto row = mItemList_.back();
            mItemList_.pop_back();
            mItemRanks_.pop_back();
            const int rank = mItemRanks_.empty() ? 1 : mItemRanks_.front() - 1;
            const auto below = mItemList_.empty() ? row : mItemList_.front();
            mItemList_.insert(mItemList_.begin(), row);
            mItemRanks_.insert(mItemRanks_.begin(), rank);
            if (rank >= 1) {
                if (row) row->InitInfo(rank, mRankData_[rank - 1], mRankType_, false);
                place(row, below, kStep);
                if (row) row->GetNode().SetAsFirstSibling();
            }
        }
    }
}

// Draws the parts of the strip that do not depend on the rank. The name goes into all four styled
// copies, so whichever of them the month cards switch on already holds it.
template <class Base>
void RankBoard<Base>::refreshSelfInfo() {
    if (!mPlayerInfo) mPlayerInfo = Rankings::GetPlayerSelfInfo();
    const MonthCards& cards = Manager<MonthCards>();
    ShowIf(Text_Name_Gold, cards.IsShowGoldIcon());
    ShowIf(Bg_Avatar_GoldMe, cards.IsShowGoldIcon());
    ShowIf(Text_Name_Silver, cards.IsShowSliverIcon());
    ShowIf(Bg_Avatar_SilverMe, cards.IsShowSliverIcon());
    ShowIf(Text_Name_Normal, cards.IsShowNormalIcon());
    ShowIf(Text_Name_Super, cards.IsShowSuperIcon());
    ShowIf(Bg_Avatar_SuperMe, cards.IsShowSuperIcon());
    SetNameString(ranking::OwnName(mPlayerInfo->mNameStr_));
    ranking::ShowFlag(Img_Country, mPlayerInfo->mCountryCode_);
    ranking::ShowOwnAvatar(AvatarMe, mPlayerInfo->mIconIndex_);
    const std::string zone = Manager<WarZones>().GetPlayerWarZoneID(mRankType_);
    if (!zone.empty() && Text_WarZone) {
        Text_WarZone.SetActive(true);
        SetText(Text_WarZone, Format(Localizer::Get("Text_WarZone"), zone));
    }
}

// Runs on each refresh message and reads the record under this board's own key, as the message
// carries none.
template <class Base>
void RankBoard<Base>::OnSelfRank() {
    const Rankings& rankings = Running<Rankings>();
    if (const Rankings::ExRankData* record = rankings.GetSelfRankInfo(mRankIndex_)) {
        if (mIsCheckAndAdd_) return;
        if (mRankType_ != RankType::RT_BossRush || !ShowOwnWaves(*record))
            SetText(Text_Score, Counts::CountText(record->mHighestScore_));
        SetText(Text_Rank_Num, std::to_string(record->mRank_));
        ShowIf(Bg_Rank_1, record->mRank_ == 1);
        ShowIf(Bg_Rank_2, record->mRank_ == 2);
        ShowIf(Bg_Rank_3, record->mRank_ == 3);
        return;
    }
    // The player's row is already in the board, so neither a dash nor the mark for being beyond
    // the board would be true.
    if (isHaveSelfRank) return;
    const int best = rankings.GetExRankData(mRankIndex_).mHighestScore_;
    SetText(Text_Rank_Num, best != 0 ? ranking::BeyondTheBoard() : "-");
    SetText(Text_Score, best != 0 ? Counts::CountText(best) : "-");
}

template <class Base>
void RankBoard<Base>::SetNameString(const std::string& name) {
    for (const View<Text>* label : {&Text_Name_Super, &Text_Name_Gold, &Text_Name_Silver, &Text_Name_Normal})
        SetText(*label, name);
}

// Lets go of the rows without destroying their nodes. ChangeValue then returns at its first check.
template <class Base>
void RankBoard<Base>::ClearBoard() {
    mItemList_.clear();
    mItemRanks_.clear();
    gridRect_ = {};
    mContentRect_ = {};
}

// The member bodies stand in this source file, so each base a board is built on has to be
// instantiated here; a new base needs its own line.
template class RankBoard<UI_WindowBase>;
template class RankBoard<Component>;

void UI_Ranking::InitRankIndex(int index) {
    const ranking::BoardOf board = ranking::BoardOfActivity(index);
    mRankType_ = board.type;
    mRankIndex_ = board.rankIndex;
    if (index == 5) ShowIf(Text_WarZone, false);
    AskSelfRank();
}

void UI_Ranking::Init() {
    // The label's format is read before ShowOwnWaves replaces the text with a finished number.
    if (WaveNum) mWaveNumStr = ItemLook::FormatOf(WaveNum);
    RequestBoard(true);
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseBoard(); });
    if (Panel) Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseBoard(); });
    // The back key, the button and the panel all end in CloseBoard. This registration is undone by
    // node in OnDisposed.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseBoard(); });
}

// For this board the record's score field holds the wave count and its time is shown as a clock
// time. Returning true keeps OnSelfRank from writing Text_Score.
bool UI_Ranking::ShowOwnWaves(const Rankings::ExRankData& record) {
    ShowIf(Bg_ScoreMe, false);
    ShowIf(Img_Trophy, false);
    ShowIf(Bg_WaveMe, true);
    SetText(WaveNum, Format(mWaveNumStr, record.mHighestScore_));
    SetText(WaveTime, ranking::ClockOfDay(record.mTime_));
    return true;
}

void UI_Ranking::CloseBoard() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

// The lesson's routine is started on the current manager and not on this window, because it waits
// before it acts and the window is going away. It is static and so uses none of the window's
// members.
void UI_Ranking::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    if (mRankType_ == RankType::RT_IllegalZone && HasManager())
        facets::CurrentManager().StartRoutine(OfferPlaneUpgrade());
    UI_WindowBase::OnDisposed();
}

// The manager is tested again after the wait, as it may have gone meanwhile. The player's rank
// must be at least the plane's level: rank 10 passes with a plane of level 10 but not 11. Holding
// exactly the cost is enough, and more than one open window stops the lesson.
Routine UI_Ranking::OfferPlaneUpgrade() {
    co_await Seconds(kTutorialDelay);
    if (!HasManager()) co_return;
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    if (!plane || Running<PlayerProgress>().mRankLevel_ < plane->mLv_) co_return;
    const fleet_deals::LevelCost cost = fleet_deals::PlaneLevelCost(plane->mLv_);
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    if (tutorial.mUpgradePlaneTag_ || fleet_deals::Held(ItemType::eMaterialPlane) < cost.material ||
        fleet_deals::Held(ItemType::eGold) < cost.gold || UI_Manager::GetInstance()->GetAllUIWindowCount() > 1 ||
        tutorial.mNotCallForceTudor_)
        co_return;
    // The tag is set and saved before the lesson starts, so it counts as given even if there is no
    // tutor manager to run it.
    tutorial.mUpgradePlaneTag_ = true;
    SaveSection(ArchiveSection::eOtherInfo);
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RunTutorWithName("Plane");
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
}

void LeaderboardSAComponent::InitRankIndex() {
    mRankType_ = RankType::RT_IllegalZone;
    mRankIndex_ = kZoneRanking;
    AskSelfRank();
}

// The board's type must be set before RequestBoard reads it, and the loading mark goes on before
// the request so that the reply can only switch it off afterwards.
void LeaderboardSAComponent::OnStart() {
    InitRankIndex();
    if (Network_Connect) Network_Connect->SetActive(true);
    RequestBoard(false);
}

// OnList calls this first, whether or not rows came, so the mark does not outlast a reply without
// a list.
void LeaderboardSAComponent::OnListArrived() {
    if (Network_Connect) Network_Connect->SetActive(false);
}

REGISTER_CLASS(UI_Ranking, UI_WindowBase);
REGISTER_CLASS(LeaderboardSAComponent, Component);
