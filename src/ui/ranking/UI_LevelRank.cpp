/*
 * Runs the window that ranks players on one stage. Init hooks up the ways to close, works out
 * which stage and which of two boards to show, then asks for the list. The answer passes through
 * OnList to CheckRankListData, which copies the rows and looks for the player, and ends in
 * RefreshSelfData, which draws the player's own row. The fields mPassStageTag and mBoardStage_
 * steer both the request and the own row, so they must be set before loading.
 */
#include "ui/ranking/UI_LevelRank.h"

#include "data/Edition.h"
#include "data/profile/PlayerInfo.h"
#include "data/stages/StageData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/session/StageRecords.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/LoginState.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "protocol/http/Rankings.pb.h"
#include "ui/ranking/RankRows.h"
#include "ui/widgets/cells/StageRankCell.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

void SetText(const View<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

}  // namespace

void UI_LevelRank::ShowLog(std::string_view text) const {
    Log::Info("[ UI_LevelRank:]{0}", text);
}

void UI_LevelRank::Init() {
    InitBtnListenerAndRegisterEvent();
    CheckStageData();
    LoadRankList();
}

// The button, the panel tap and the back key all end here, so the shared click flag is cleared
// whichever way the window closes.
void UI_LevelRank::CloseRank() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_LevelRank::InitBtnListenerAndRegisterEvent() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseRank(); });
    if (Panel) Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseRank(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseRank(); });
}

void UI_LevelRank::CheckStageData() {
    mStageIndex = Manager<CurrentBattle>().mCurrentStageIndex_;
    const auto stage = Running<StageCatalogue>().GetStageData(mStageIndex);
    // The results of a stage are kept and sent under its sort id, so its boards are read so too.
    mBoardStage_ = stage ? stage->mSortId_ : mStageIndex;
    const PlayerProgress& progress = Running<PlayerProgress>();
    // Passed means the progress is beyond this stage, or on it with all waves done. For sort id 12
    // with 20 waves, stage 13 passes, stage 12 at wave 20 passes, and stage 12 at wave 19 does
    // not. A stage missing from the catalogue counts as not passed.
    mPassStageTag =
        stage && (stage->mSortId_ < progress.mAchieveStage_ ||
                  (stage->mSortId_ == progress.mAchieveStage_ && progress.mAchieveWave_ >= stage->mWaveCount_));
    ShowIf(Text_First_Pass_Title, !mPassStageTag);
    ShowIf(Text_Fastest_Pass_Title, mPassStageTag);
    // RefreshSelfData later reads this visibility to decide whether there is an own row to fill.
    ShowIf(Bg_LevelRankMe, mPassStageTag);
}

void UI_LevelRank::LoadRankList() {
    // The answer may come after the window is gone, so the callback tests the handle before it
    // touches any member.
    const Handle<UI_LevelRank> self(this);
    RankingRelay::GetStageRankingList(mBoardStage_, !mPassStageTag, 1, kPageSize,
                                      [self](const Repeated<StageRankingShowData>* rows, int warZone) {
                                          if (self) self->OnList(rows, warZone);
                                      });
}

void UI_LevelRank::OnList(const Repeated<StageRankingShowData>* rows, int warZone) {
    ShowIf(Network_Connect, false);
    CheckRankListData(rows);
    // Zone 0 is a real zone and is shown; a negative number hides the label.
    ShowIf(Text_WarZone, warZone >= 0);
    if (warZone >= 0 && Text_WarZone) {
        Text_WarZone->SetText(
            Format(ItemLook::FormatOf(Text_WarZone), *LoginState::WARZONE_PREFIX + std::to_string(warZone)));
    }
}

void UI_LevelRank::CheckRankListData(const Repeated<StageRankingShowData>* rows) {
    // Emptied in place, because the list view is handed this same vector.
    mRankDataList->clear();
    mRankingNum = kAbsent;
    const std::string uuid = NetHost::Current().LoginUuid();
    if (rows) {
        for (const StageRankingShowData& row : *rows) {
            // The size before the push is the row's index, so a match on the first row gives 0. If
            // the id occurs twice, the first and better place is kept.
            if (row.uuid() == uuid && mRankingNum == kAbsent) mRankingNum = static_cast<int>(mRankDataList->size());
            mRankDataList->push_back(std::make_shared<StageRankingShowData>(row));
        }
    }
    ShowIf(NoData, mRankDataList->empty());
    if (!mRankDataList->empty() && StageRankView) StageRankView->SetData(mRankDataList);
    // Comes last, as it needs both the finished list and the index found in it.
    RefreshSelfData();
}

void UI_LevelRank::RefreshSelfData() {
    if (!Bg_LevelRankMe || !Bg_LevelRankMe->GetNode().IsActiveSelf()) return;
    Bg_LevelRankMe->SetInteractable(false);
    int style = 0;
    int icon = 0;
    std::string name;
    // The own entry is used if the player is listed: index 7 reads as place 8. Otherwise kAbsent
    // fails the first test and the data comes from local records and the profile.
    if (mRankingNum < kAbsent && mRankingNum < static_cast<int>(mRankDataList->size())) {
        const StageRankingShowData& own = *(*mRankDataList)[mRankingNum];
        SetText(Text_Rank_Num, std::to_string(mRankingNum + 1));
        SetText(Text_Time, Calendar::FormatTimeHMS(static_cast<int32_t>(own.ranktime())));
        ShowIf(Bg_LevelRank_1, mRankingNum == 0);
        ShowIf(Bg_LevelRank_2, mRankingNum == 1);
        ShowIf(Bg_LevelRank_3, mRankingNum == 2);
        icon = static_cast<int>(own.iconindex());
        style = static_cast<int>(Edition::IsChina ? own.monthcardindex() : own.vipindex());
        name = own.namestr();
    } else {
        const auto& times = Manager<StageRecords>().mFastestPassStageRankDic;
        if (const auto found = times.find(mBoardStage_); found != times.end()) {
            const int fastest = found->second;
            SetText(Text_Time, Calendar::FormatTimeHMS(fastest));
            // Only a full page proves a place beyond it. With 100 rows ending at 95 seconds, a
            // best time of 120 gets the text for beyond 100; with 40 rows, or a time of 90, no
            // place is written here.
            if (mRankDataList->size() >= static_cast<size_t>(kPageSize) &&
                static_cast<uint64_t>(fastest) >= mRankDataList->back()->ranktime())
                SetText(Text_Rank_Num, ranking::BeyondTheBoard(kPageSize));
        }
        PlayerProfile& profile = Running<PlayerProfile>();
        icon = profile.mAvatarIndex_;
        style = Manager<MonthCards>().MonthCardIndex();
        name = profile.PlayerName();
    }
    ShowIf(Bg_Avatar_SilverMe, style == 1);
    ShowIf(Bg_Avatar_GoldMe, style == 2);
    ShowIf(Bg_Avatar_SuperMe, style == 3);
    // Any style outside 1 to 3 falls back to the plain name, so exactly one of the four labels is
    // chosen.
    ShowIf(Text_Name_Normal, style <= 0 || style > 3);
    ShowIf(Text_Name_Silver, style == 1);
    ShowIf(Text_Name_Gold, style == 2);
    ShowIf(Text_Name_Super, style == 3);
    for (const View<Text>* label : {&Text_Name_Super, &Text_Name_Gold, &Text_Name_Silver, &Text_Name_Normal})
        SetText(*label, name);
    ranking::ShowAvatar(AvatarMe, icon);
    ranking::ShowFlag(Img_Country, Rankings::GetPlayerSelfInfo()->mCountryCode_);
}

void UI_LevelRank::OnDisposed() {
    // The registered callback holds this window, so it is taken out before the base class disposes
    // of it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_LevelRank, UI_WindowBase);
