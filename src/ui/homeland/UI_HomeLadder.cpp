/*
 * Shows the homeland rank ladder as a recycled list that opens near the player's row, glides to it
 * and lets unclaimed rank rewards be collected at once. InitUI fills the list, and
 * WaitToJumpBottom positions it a frame later. Scrolling comes back as named events carrying a
 * number as text; OnCurrentMarker turns them into the slider, the two jump buttons and the strip.
 * The flags finishJump and initJump keep the first of those events from being taken for the
 * player's own scrolling. Scores and claimed ranks live in HomelandStanding, so the window reads
 * them afresh when it needs them.
 */
#include "ui/homeland/UI_HomeLadder.h"

#include <algorithm>
#include <cstdlib>

#include "data/homeland/HomelandRankData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/homeland/HomeLadderSC.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kTimeFrames = 60;
constexpr int kClaimFailedTip = 168;
/// Rows from the player's rank that the opening starts above it, and the least of them that animates.
constexpr int kStartRowsAbove = 6;
constexpr int kLeastAnimatedRows = 5;
constexpr float kJumpPause = 0.1f;
constexpr float kJumpSeconds = 1.f;
/// The short glide after a jump that brings the row cut by the list's top edge whole into view.
constexpr float kSettleSeconds = 0.2f;

// Text that holds no number gives 0, which OnCurrentMarker treats as the lower end of its range.
float ParseFloat(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

const SharedList<HomelandRankData>& Rows() {
    return Running<HomelandCatalogue>().mHomeLadderDatatList_;
}

}  // namespace

void UI_HomeLadder::ShowLog(std::string_view text) const {
    Log::Info("[ UI_HomeLadder:]{}", text);
}

// Expects the rows to run from the highest points down, so the first match is the best rank
// reached. With rows at 300, 200 and 100, a score of 250 gives row 1, and a score of 50 matches
// none and falls back to the last row, 2. An empty list gives 0, so callers that index the rows
// must check for that themselves.
int UI_HomeLadder::RowOfScore(int score) {
    const auto& rows = Rows();
    for (int i = 0; i < std::ssize(rows); ++i)
        if (rows[static_cast<size_t>(i)]->mPoint_ <= score) return i;
    return std::max(static_cast<int>(rows.size()) - 1, 0);
}

std::string UI_HomeLadder::FormatTimeDHM(int64_t seconds) {
    return ItemRow_Home_Strip::FormatTimeDHM(seconds);
}

void UI_HomeLadder::Init() {
    InitUI();
    StartRoutine(WaitToJumpBottom(), "WaitToJumpBottom");
    const auto window = GetComponent<Canvas>();
    const auto& strip = Achievement_RewardList->mStripPrefab;
    const auto stripCanvas = strip ? strip->GetComponent<Canvas>() : nullptr;
    if (window && stripCanvas) {
        // The strip sorts on its own, one order above the window, so that it draws over the list.
        // With the window at 10 the strip gets 11, and 13 is passed to the manager.
        stripCanvas->SetOwnSorting(true);
        stripCanvas->SetSortingLayer(window->SortingLayerName());
        stripCanvas->SetSortingOrder(window->SortingOrder() + 1);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(window->SortingOrder() + 3);
    }
    Btn_ClaimAll.SetActive(Manager<HomelandStanding>().isHaveHLRankRewards());
    Text_Current_Trumphy->SetText(Counts::CountText(Running<HomelandCatalogue>().mHL_RankLineScore_));

    Listen("HomeLadder_Scroll_Delegate", [this](const std::string& value) { OnCurrentMarker(ParseFloat(value)); });
    Listen("HomeLadder_Scroll_Delegate_OldSlider",
           [this](const std::string& value) { Slider->SetValue(ParseFloat(value)); });
    Listen("HomeLadder_ShowTip", [this] { Panel_Home_Ladder_Rule.SetActive(true); });
    Btn_MoveDown->OnClick.Add(this, [this] { ToCurrenScore(); });
    Btn_Moveup->OnClick.Add(this, [this] { ToCurrenScore(); });
    Btn_Info->OnClick.Add(this, [this] { Panel_Home_Ladder_Rule.SetActive(true); });
    Btn_Close_HomeLadderRule->OnClick.Add(this, [this] { Panel_Home_Ladder_Rule.SetActive(false); });
    Btn_ClaimAll->OnClick.Add(this, [this] { ClaimAll(); });
    Btn_Back->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
}

void UI_HomeLadder::InitUI() {
    const HomelandStanding& standing = Manager<HomelandStanding>();
    Text_Current_Trophy->SetText(Counts::CountText(standing.mHLRankScore_));
    // The best score is what the rewards follow: it shows when it is above the current one.
    const int best = standing.mHL_HightRankScore_;
    Text_Best_Trophy.SetActive(best > standing.mHLRankScore_);
    Text_Best_Trophy->SetText(Format(ItemLook::FormatOf(*Text_Best_Trophy), Counts::CountText(best)));
    HomeLadderSC& list = *Achievement_RewardList;
    list.currentS = standing.mHLRankScore_;
    list.oldS = standing.mHL_HightRankScore_;
    // The list gets its own vector, but the rank entries in it are shared with the catalogue.
    list.SetData(std::make_shared<std::vector<std::shared_ptr<HomelandRankData>>>(Rows()));
}

Routine UI_HomeLadder::WaitToJumpBottom() {
    co_await Frames(1);
    const auto& scroller = Achievement_RewardList->scroller;
    if (!scroller || Rows().empty()) co_return;
    const int rank = RowOfScore(Manager<HomelandStanding>().mHLRankScore_);
    // Starts six rows further down, or at the last row if that is nearer. In a list of 30, rank 10
    // starts at 16 and glides, while rank 27 starts at 29, only two rows away, and stays there
    // without the glide.
    const int start = std::min(rank + kStartRowsAbove, static_cast<int>(Rows().size()) - 1);
    // Set before the jump, because the scroll event it causes uses the flag up in OnCurrentMarker.
    initJump = true;
    scroller->JumpToDataIndex(start, {.scrollerOffset = 0.f, .cellOffset = 0.f});
    if (start - rank < kLeastAnimatedRows) {
        co_await Frames(1);
        ShowTopRowWhole();
        co_return;
    }
    co_await Seconds(kJumpPause);
    bool done = false;
    // The two half offsets aim the middle of the row at the middle of the view; the loop below
    // then waits for the glide to end, since settling the top row earlier would start a second
    // jump during the first.
    scroller->JumpToDataIndex(rank, {.scrollerOffset = 0.5f,
                                     .cellOffset = 0.5f,
                                     .seconds = kJumpSeconds,
                                     .ease = Ease::eOutQuad,
                                     .onComplete = [&done] { done = true; }});
    while (!done) co_await Frames(1);
    ShowTopRowWhole();
    const int lowest = Rows().back()->mPoint_;
    // A score no higher than the last row's points hides the strip outright; above that, ShowStrip
    // decides by what is in view.
    if (Manager<HomelandStanding>().mHLRankScore_ > lowest) {
        ShowStrip();
    } else {
        Home_Strip.SetActive(false);
    }
}

// Runs after a jump has ended, and tests the list and scroller again because they may be gone by
// then.
void UI_HomeLadder::ShowTopRowWhole() {
    if (!Achievement_RewardList) return;
    const auto& scroller = Achievement_RewardList->scroller;
    if (!scroller) return;
    const int first = scroller->StartDataIndex();
    const auto cell = scroller->GetCellViewAtDataIndex(first);
    if (!cell) return;
    const Rect row = cell->GetNode().GetComponent<UiRect>()->ScreenRect();
    const Rect view = scroller->GetNode().GetComponent<UiRect>()->ScreenRect();
    // How far the row reaches above the view's top edge. For a row 100 high, 30 hidden scrolls
    // back to that row and 70 moves on to the next; 1 or less counts as already whole.
    const float hidden = row.Max().y - view.Max().y;
    // At the list's foot its last rung stands whole at the bottom edge, and the top edge cuts what it must.
    if (hidden <= 1.f || scroller->ScrollPosition() >= scroller->ScrollRange() - 1.f) return;
    // A rung whose name the edge cuts comes whole into view, or gives way to the next where most of it is hidden.
    const int whole = hidden > row.height / 2.f ? first + 1 : first;
    scroller->JumpToDataIndex(whole, {.scrollerOffset = 0.f, .cellOffset = 0.f, .seconds = kSettleSeconds});
}

// Bound to both jump buttons: the direction follows from where the list is, not from which one was
// pressed.
void UI_HomeLadder::ToCurrenScore() {
    const auto& scroller = Achievement_RewardList->scroller;
    if (!scroller) return;
    scroller->JumpToDataIndex(RowOfScore(Manager<HomelandStanding>().mHLRankScore_),
                              {.scrollerOffset = 0.5f,
                               .cellOffset = 0.5f,
                               .seconds = kJumpSeconds,
                               .ease = Ease::eInQuad,
                               .onComplete = [window = Handle(this)] {
                                   // The glide takes a second, in which the window may be closed.
                                   if (!window) return;
                                   window->ShowTopRowWhole();
                                   window->ShowStrip();
                               }});
}

// Counts as at the end from one row's height before it: with a range of 1000 and rows of 120, from
// position 880 on. A list without a scroller has nowhere to go and counts as at its end.
bool UI_HomeLadder::ListAtEnd() const {
    const auto& list = *Achievement_RewardList;
    const auto& scroller = list.scroller;
    if (!scroller) return true;
    const auto rect = list.mItemRowPrefab ? list.mItemRowPrefab->GetComponent<UiRect>() : nullptr;
    const float row = rect ? rect->Height() : HomeLadderSC::kPlainSize;
    return scroller->ScrollPosition() >= scroller->ScrollRange() - row;
}

// From 1 up the marker gives way to the up button, from 0 down to the down button, and in between
// the marker alone shows. While finishJump is still clear, the call sets it and moves the slider
// but leaves marker and buttons as they are.
void UI_HomeLadder::OnCurrentMarker(float value) {
    Slider_Achievement->SetValue(value);
    if (!finishJump) {
        finishJump = true;
    } else if (value >= 1.f) {
        Handle_.SetActive(false);
        Btn_Moveup.SetActive(true);
        Btn_MoveDown.SetActive(false);
    } else if (value <= 0.f) {
        Handle_.SetActive(false);
        Btn_Moveup.SetActive(false);
        const int score = Manager<HomelandStanding>().mHLRankScore_;
        // The down button is withheld only when the score is not above zero and the list is
        // already within a row of its end.
        Btn_MoveDown.SetActive(score > 0 || !ListAtEnd());
    } else {
        Handle_.SetActive(true);
        Btn_Moveup.SetActive(false);
        Btn_MoveDown.SetActive(false);
    }
    if (initJump) {
        initJump = false;
    } else {
        ShowStrip();
    }
}

// Finds the last parting line and shows the strip while the list's last visible row is still above
// it: with the line at row 12, an end index of 11 shows the strip and 12 hides it. Index 0 doubles
// as "no line found", in which case the strip shows.
bool UI_HomeLadder::isShowStrip() const {
    const auto& rows = Rows();
    int line = 0;
    for (int i = 0; i < std::ssize(rows); ++i)
        if (rows[static_cast<size_t>(i)]->mUIType == HomelandRankData::ePartingLine) line = i;
    const auto& scroller = Achievement_RewardList->scroller;
    return line == 0 || (scroller && scroller->EndDataIndex() < line);
}

void UI_HomeLadder::ShowStrip() {
    Home_Strip.SetActive(isShowStrip());
}

void UI_HomeLadder::ClaimAll() {
    HomelandStanding& standing = Manager<HomelandStanding>();
    if (!standing.isHaveHLRankRewards()) return;
    std::vector<int> selection;
    // Asks only for ranks not yet claimed: with rewards for 1, 2 and 3 and rank 1 already taken, 2
    // and 3 are sent.
    for (const uint32_t rank : standing.mHL_RankRewards)
        if (std::ranges::find(standing.mGotRankArray_, rank) == standing.mGotRankArray_.end())
            selection.push_back(static_cast<int>(rank));
    PlaneTcpOp::GetHomeLandRankReward(
        [window = Handle(this)](bool success, const std::vector<unsigned int>& claimed,
                                const PlaneTcp::ItemList& items) {
            // A failure changes no state and leaves the button up, so the claim can be tried
            // again.
            if (!success) return void(Running<Tips>().ShowTips(kClaimFailedTip));
            const auto shown = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
            if (!shown) return;
            shown->InitWithData(UI_GotItem::Goods(items.begin(), items.end()), true, true, "");
            // The reply's list replaces the stored one instead of being added to it, and does so
            // before the refresh, so that whoever redraws reads the new claims.
            Manager<HomelandStanding>().mGotRankArray_.assign(claimed.begin(), claimed.end());
            UI_Manager::Refresh("HomeRank_GetAllHomeLadder", "");
            if (window) window->Btn_ClaimAll.SetActive(false);
            if (!shown->GetEquipmentData().empty()) {
                Manager<AnalyticsEvents>().doEquipmentChangeDot(true, "homeLadder_task_reward",
                                                                shown->GetEquipmentData());
            }
        },
        selection);
}

void UI_HomeLadder::Update() {
    // Counts the engine's frames, not the window's, so the first refresh can come up to 59 frames
    // after opening.
    if (Time::FrameCount() % kTimeFrames == 0) RefreshTime();
}

void UI_HomeLadder::RefreshTime() {
    const auto& season = Running<TimedOffers>().mHLBattlePassConfig_;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    const bool running = season && now > season->starttime() && now < season->endtime();
    Text_TimeRemaining->GetNode().SetActive(running);
    // Times are in milliseconds, so 90500 left shows as 90 seconds. The unsigned subtraction
    // cannot wrap, because running requires now to be before the end.
    if (running) Text_TimeRemaining->SetText(FormatTimeDHM(static_cast<int64_t>((season->endtime() - now) / 1000)));
}

void UI_HomeLadder::OnDisposed() {
    // Takes back the back-key entry made in Init, whose callback captures this window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomeLadder, UI_WindowBase);
