/*
 * Loads the power leaderboard and fits the player's own row into it. Init shows only a tip until
 * the needed stage is reached; otherwise it commits the player's power and asks for the list when
 * that call answers. OnList copies the rows, lets CheckData place the player, and has
 * RefreshSelfInfo fill the player's own panel. The connecting window that Init opens is closed by
 * OnList, or by OnDestroy if the page goes first, with mAwaitsBoard telling whether that is still
 * to be done.
 */
#include "ui/menu/leaderboard/Page_LeaderboardSAComponent.h"

#include <algorithm>
#include <exception>

#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/MonthCards.h"
#include "game/session/Counts.h"
#include "game/session/GameQueries.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/NetConnecting.h"
#include "game/session/SocialAccount.h"
#include "game/session/UnlockStages.h"
#include "game/session/WarZones.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Profile.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/DotSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/ranking/RankRows.h"
#include "ui/widgets/cells/RankShowDataItem.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// A label that is not set is skipped, so the callers need no test of their own.
void SetText(const View<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

}  // namespace

std::string Page_LeaderboardSAComponent::SelfUUID() {
    return NetHost::Current().LoginUuid();
}

void Page_LeaderboardSAComponent::Init() {
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    // The exchange marks the fitting as done on the first call, whatever the other conditions say,
    // so a second Init cannot shrink the page again. With a notch of 80, a height of 1000 becomes
    // 920 and the position drops by 40, which keeps the bottom edge in place for a centred pivot.
    if (!std::exchange(isDoAdapter, true) && KeloSdk::Instance().HasNotch() && notch > 0.f) {
        if (const auto rect = GetComponent<UiRect>()) {
            rect->SetSize(eAxisY, rect->Size().y - notch);
            rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2(0.f, notch / 2.f));
        }
    }
    // A value left from an earlier load would make CheckData believe that the own row is already
    // on the board, and it would not add it.
    isHaveSelfRank = false;
    if (Running<PlayerProgress>().mAchieveStage_ < kUnlockStage) {
        if (Text_Leaderboard_Tips) {
            Text_Leaderboard_Tips.SetActive(true);
            Text_Leaderboard_Tips->SetText(
                Format(ItemLook::FormatOf(Text_Leaderboard_Tips), UnlockStages::ShownStage(kUnlockStage)));
        }
        ShowIf(Bg_RankMe, false);
        return;
    }
    Manager<NetConnecting>().PopUpNetConnectingUI(false, true, {});
    // Set together with opening the connecting window, since this flag is what makes OnDestroy
    // close it.
    mAwaitsBoard = true;
    ShowIf(Text_Leaderboard_Tips, false);
    mPlayerInfo = Rankings::GetPlayerSelfInfo();
    mPower_ = Manager<GameQueries>().Power();
    const FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    // The answer may come after the page is destroyed; the handle then tests false and the
    // callback does nothing.
    const Handle<Page_LeaderboardSAComponent> self(this);
    // The list is requested from the commit's callback, so the new power is sent before the board
    // is read. The callback ignores its result, and the board loads even if the commit failed.
    RankingRelay::CommitRankingList(RankType::RT_Power, mPower_, mPlayerInfo->mIconIndex_, social.fbpicture(),
                                    ranking::OwnName(mPlayerInfo->mNameStr_), [self](bool, int) {
                                        if (self) self->LoadRankList();
                                    });
    if (Bg_RankMe) {
        // Cleared first so that repeated calls of Init do not stack handlers and open the card
        // several times for one tap.
        Bg_RankMe->OnClick.Clear();
        Bg_RankMe->OnClick.Add(this, [] {
            if (const auto card = UI_Manager::Open<UI_PlayerInfo>()) card->ShowSelfInfo(false);
        });
    }
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    ++counters.mClickPower;
    KeloSdk::Instance().TrackEvent("click_power", "value," + std::to_string(counters.mClickPower));
    DotSections::saveDotData(CurrentArchive(), true);
}

void Page_LeaderboardSAComponent::LoadRankList() {
    const Handle<Page_LeaderboardSAComponent> self(this);
    RankingRelay::GetRankingList(RankType::RT_Power, 1, kBoardRows, [self](const SharedList<RankingShowData>* rows) {
        if (self) self->OnList(rows);
    });
}

void Page_LeaderboardSAComponent::OnList(const std::vector<std::shared_ptr<RankingShowData>>* rows) {
    // An exception while the rows are handled is caught here, so the lines below still run and the
    // connecting window does not stay open.
    try {
        mRankData_->clear();
        // This copies the list of pointers, so adding or erasing rows here leaves the caller's
        // list as it was. Without rows the board stays empty, and only the player's panel is
        // refreshed.
        if (rows) *mRankData_ = *rows;
        if (rows) CheckData();
        RefreshSelfInfo();
    } catch (const std::exception& error) {
        Log::Warning("LoadRankList Endless {0}", error.what());
    }
    mAwaitsBoard = false;
    Manager<NetConnecting>().PopUpNetConnectingUI(true, true);
}

void Page_LeaderboardSAComponent::OnDestroy() {
    // The exchange closes the window at most once, and the managers may already be gone when the
    // page is destroyed.
    if (std::exchange(mAwaitsBoard, false) && HasManager()) Manager<NetConnecting>().PopUpNetConnectingUI(true, true);
}

void Page_LeaderboardSAComponent::CheckData() {
    auto& board = *mRankData_;
    const std::string uuid = SelfUUID();
    const PlayerInfo& self = *mPlayerInfo;
    mPlayerRankIndex = kOffBoard;
    // Power is read when the row is built, not when this function is defined, so the changes to
    // mPower_ further down reach the new row.
    const auto ownRow = [&](int vip, int monthCard) {
        return std::make_shared<RankingShowData>(self.mIconIndex_, mPower_, self.mNameStr_, self.mCountryCode_, uuid,
                                                 vip, 0, monthCard, std::string());
    };
    int stale = 0;
    bool staleFound = false;
    const auto found = std::ranges::find_if(board, [&](const auto& row) { return row && row->mUuid_ == uuid; });
    if (found != board.end()) {
        isHaveSelfRank = true;
        const RankingShowData& row = **found;
        bool current = true;
        // A power of zero is taken as not known: the board's score is adopted and the row counts
        // as current.
        if (mPower_ == 0) {
            mPower_ = row.mScore_;
        } else if (row.mIconIndex_ != self.mIconIndex_ || row.mVipIndex_ != self.mVipIndex_ ||
                   row.mNameStr_ != self.mNameStr_ || row.mCountryCode_ != self.mCountryCode_ ||
                   row.mScore_ != mPower_) {
            current = false;
            stale = row.mScore_;
        }
        // The place is worked out before the erase below, which makes the iterator invalid.
        mPlayerRankIndex = static_cast<int>(found - board.begin());
        mPlayerData = ownRow(self.mVipIndex_, self.mMonthCardIndex_);
        if (current) {
            if (mRankListController) mRankListController->SetData(mRankData_);
            return;
        }
        // The outdated row is taken out so that the player does not appear twice, and the cleared
        // flag lets the code below add a new one.
        board.erase(found);
        isHaveSelfRank = false;
        staleFound = true;
    } else if (isHaveSelfRank) {
        if (mRankListController) mRankListController->SetData(mRankData_);
        return;
    }
    if (mPower_ != 0) {
        // The higher score wins: with 900 here and 1000 on the board, 1000 is kept and saved; with
        // 1200 here, 1200 stays.
        if (staleFound && mPower_ < stale) {
            mPower_ = stale;
            SaveSection(ArchiveSection::eOtherInfo);
        }
        const int card = Manager<MonthCards>().MonthCardIndex();
        // This relies on a board sorted from high to low. The test is strict, so the player goes
        // behind equal scores: with 900, 700, 700, 500 and a power of 700 the place is 3, counted
        // from zero.
        const auto lower =
            std::ranges::find_if(board, [this](const auto& row) { return row && row->mScore_ < mPower_; });
        if (lower != board.end()) {
            mPlayerRankIndex = static_cast<int>(lower - board.begin());
            mPlayerData = ownRow(card, card);
            board.insert(lower, mPlayerData);
            isHaveSelfRank = true;
        } else if (board.size() <= kMostRowsForOwnAtEnd && !isHaveSelfRank) {
            // No row scores lower, so the player goes last; the size before the append is the new
            // row's place, and zero on an empty board.
            mPlayerRankIndex = static_cast<int>(board.size());
            mPlayerData = ownRow(card, card);
            board.push_back(mPlayerData);
            isHaveSelfRank = true;
        }
    }
    if (mRankListController) mRankListController->SetData(mRankData_);
}

void Page_LeaderboardSAComponent::RefreshSelfInfo() {
    if (!mPlayerInfo) mPlayerInfo = Rankings::GetPlayerSelfInfo();
    // Without a row from CheckData, as when no list came, the panel is filled from the player's
    // own profile.
    if (!mPlayerData) {
        mPlayerData = std::make_shared<RankingShowData>(
            mPlayerInfo->mIconIndex_, mPower_, mPlayerInfo->mNameStr_, mPlayerInfo->mCountryCode_,
            NetHost::Current().LoginUuid(), mPlayerInfo->mVipIndex_, 0, mPlayerInfo->mMonthCardIndex_, std::string());
    }
    const MonthCards& cards = Manager<MonthCards>();
    ShowIf(Text_Name_Super, cards.IsShowSuperIcon());
    ShowIf(Bg_Avatar_SuperMe, cards.IsShowSuperIcon());
    ShowIf(Text_Name_Gold, cards.IsShowGoldIcon());
    ShowIf(Bg_Avatar_GoldMe, cards.IsShowGoldIcon());
    ShowIf(Text_Name_Silver, cards.IsShowSliverIcon());
    ShowIf(Bg_Avatar_SilverMe, cards.IsShowSliverIcon());
    ShowIf(Text_Name_Normal, cards.IsShowNormalIcon());
    const std::string name = ranking::OwnName(mPlayerInfo->mNameStr_);
    // All four labels get the name, since the card tests above decide only which of them is
    // visible.
    for (const View<Text>* label : {&Text_Name_Super, &Text_Name_Gold, &Text_Name_Silver, &Text_Name_Normal})
        SetText(*label, name);
    ranking::ShowFlag(Img_Country, mPlayerInfo->mCountryCode_);
    ranking::ShowOwnAvatar(AvatarMe, mPlayerInfo->mIconIndex_);
    const int score = mPlayerData->mScore_;
    // A dash stands for a player with no place on the board or no score. Places count from zero,
    // so the number shown is one higher.
    if (mPlayerRankIndex < 0 || score == 0) {
        SetText(Text_Rank_Num, "-");
    } else {
        SetText(Text_Rank_Num,
                mPlayerRankIndex > kBoardRows ? ranking::BeyondTheBoard() : std::to_string(mPlayerRankIndex + 1));
    }
    SetText(Text_Score, Counts::CountText(score));
    const std::string zone = Manager<WarZones>().GetPlayerWarZoneID(RankType::RT_Power);
    ShowIf(Text_WarZone, !zone.empty());
    if (!zone.empty()) SetText(Text_WarZone, Format(Localizer::Get("Text_WarZone"), zone));
}

REGISTER_CLASS(Page_LeaderboardSAComponent, Component);
