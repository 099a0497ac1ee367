#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile/RankType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/sync/Rankings.h"

class Btn_RankBgSAComponent;
class PlayerInfo;
struct RankingShowData;

namespace ranking {

using Board = std::vector<std::shared_ptr<RankingShowData>>;

/// The board and the key of the player's own records for an activity.
struct BoardOf {
    RankType type = RankType::RT_IllegalZone;
    int rankIndex = 0;
};
BoardOf BoardOfActivity(int activityId);

/// What the merge of the player's own row did.
struct Merged {
    /// The row stands in the board as the service sent it.
    bool haveSelf = false;
    /// Where the own row was put, from 1.
    std::optional<int> placed;
    int score = 0;
    uint64_t time = 0;
};
/// Puts the player's own row into a board, best first, by the best score this device has seen: a stale own row is
/// taken out and put back where the score and time now belong; a board of 99 rows or more takes it only above someone
/// whom it beats. `monthCardIndex` is the frame the player's new row shows.
Merged MergeOwnRow(Board& board, const Rankings::ExRankData& local, const PlayerInfo& self, const std::string& uuid,
                   int monthCardIndex, bool compareMonthCard = true);

}  // namespace ranking

/// A leaderboard with the player's own row below it: the best hundred, best first, in a small pool of rows that are
/// moved and refilled as the list scrolls. The board of its kind is fetched anew each time it opens, and the player's
/// own row is put in by the best score this device has seen.
template <class Base>
class RankBoard : public Base {
public:
    static constexpr std::string_view kRefreshSelfRank = "RefreshSelfRank";
    static constexpr int kPageSize = 100;
    static constexpr float kItemHeight = 85.f;
    static constexpr float kSpace = 10.f;
    static constexpr float kStep = kItemHeight + kSpace;

    RankType GetRankType() const { return mRankType_; }
    int GetRankIndex() const { return mRankIndex_; }
    const ranking::Board& RankData() const { return mRankData_; }
    const std::vector<Handle<Btn_RankBgSAComponent>>& Rows() const { return mItemList_; }
    /// The rank each pooled row shows, top to bottom.
    const std::vector<int>& RowRanks() const { return mItemRanks_; }

protected:
    /// The window whose closing makes late replies go unheard.
    virtual std::string_view HostWindow() const = 0;
    virtual int mInitItemNum() const = 0;
    /// Whether an own row that differs only in its month card is stale.
    virtual bool ComparesMonthCard() const = 0;
    virtual Handle<Node> RowTemplate() const = 0;
    virtual void OnListArrived() {}
    /// Draws the own record as waves and time; false where the board shows scores.
    virtual bool ShowOwnWaves(const Rankings::ExRankData&) { return false; }

    /// Asks for the player's own place, and hears it.
    void AskSelfRank();
    /// Asks for the board.
    void RequestBoard(bool isPopUI);
    void OnList(const SharedList<RankingShowData>* rows);
    bool StillOpen() const;
    void checkData();
    void InitRank();
    void ChangeValue();
    void refreshSelfInfo();
    void OnSelfRank();
    void OpenOwnProfile();
    void ClearBoard();
    /// Writes the own name into its four styled copies.
    void SetNameString(const std::string& name);

    ranking::Board mRankData_;
    std::string selfUuid;
    bool isHaveSelfRank = false;
    std::shared_ptr<PlayerInfo> mPlayerInfo;
    int mRankIndex_ = 2;
    int mRealInitItemNum_ = 0;
    int mRanking_ = 0;
    std::vector<Handle<Btn_RankBgSAComponent>> mItemList_;
    std::vector<int> mItemRanks_;
    float mOriginHeight_ = 1435.f;
    int mLastAddOffset_ = 0;
    Handle<Node> gridRect_;
    bool mIsCheckAndAdd_ = false;
    bool mListening_ = false;
    RankType mRankType_ = RankType::RT_IllegalZone;
    /// The list's scrolled content: the parent of the rows.
    Handle<Node> mContentRect_;

    View<ScrollView> mScrollRect_{this, "Scroll"};
    View<Button> Bg_RankMe{this, "Bg_RankMe"};
    View<Text> Text_Rank_Num{this, "Text_Rank_Num"};
    View<Text> Text_Score{this, "Text_Score"};
    View<Node> Bg_Rank_1{this, "Bg_Rank_1"};
    View<Node> Bg_Rank_2{this, "Bg_Rank_2"};
    View<Node> Bg_Rank_3{this, "Bg_Rank_3"};
    View<Text> Text_Name_Super{this, "Text_Name_Super"};
    View<Text> Text_Name_Gold{this, "Text_Name_Gold"};
    View<Text> Text_Name_Silver{this, "Text_Name_Silver"};
    View<Text> Text_Name_Normal{this, "Text_Name_Normal"};
    View<Node> Bg_Avatar_SuperMe{this, "Bg_Avatar_SuperMe"};
    View<Node> Bg_Avatar_GoldMe{this, "Bg_Avatar_GoldMe"};
    View<Node> Bg_Avatar_SilverMe{this, "Bg_Avatar_SilverMe"};
    View<Image> AvatarMe{this, "AvatarMe"};
    View<Image> Img_Country{this, "Img_Country"};
    View<Text> Text_WarZone{this, "Text_WarZone"};
};

/// The board of a timed activity (illegal zone, world boss, boss rush, proving ground), as a pop-up.
class UI_Ranking final : public RankBoard<UI_WindowBase> {
public:
    static constexpr std::string_view kName = "UI_Ranking";
    static constexpr int kMostRows = 15;
    static constexpr float kTutorialDelay = 0.2f;
    /// Among these ids the illegal zone's levels, which share one set of records.
    static constexpr int kZoneLevels[] = {3, 4, 7, 9, 10};

    /// Chooses the board by the activity's id and asks for the player's own place; the opener calls it before the
    /// window starts.
    void InitRankIndex(int index);
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override { ClearBoard(); }

private:
    std::string_view HostWindow() const override { return kName; }
    int mInitItemNum() const override { return kMostRows; }
    bool ComparesMonthCard() const override { return true; }
    Handle<Node> RowTemplate() const override { return Btn_RankBg; }
    bool ShowOwnWaves(const Rankings::ExRankData& record) override;
    void OnDisposed() override;
    void CloseBoard();
    /// After an illegal-zone board, the plane-upgrade lesson, once, for a player who can afford the next level.
    static Routine OfferPlaneUpgrade();

    std::string mWaveNumStr;

    View<Node> Btn_RankBg{this, "Btn_RankBg"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> Bg_ScoreMe{this, "Bg_ScoreMe"};
    View<Node> Bg_WaveMe{this, "Bg_WaveMe"};
    View<Text> WaveNum{this, "WaveNum"};
    View<Text> WaveTime{this, "WaveTime"};
    View<Node> Img_Trophy{this, "Img_Trophy"};
};

/// The illegal zone's board inside its main window: a smaller pool, no closing of its own, and a loading mark until
/// the board comes.
class LeaderboardSAComponent final : public RankBoard<Component> {
public:
    static constexpr int kMostRows = 8;
    static constexpr int kZoneRanking = 3;

    /// Takes the illegal zone's board and asks for the player's own place on it.
    void InitRankIndex();

private:
    void OnStart() override;
    std::string_view HostWindow() const override { return "UI_IllegalZone_Main"; }
    int mInitItemNum() const override { return kMostRows; }
    bool ComparesMonthCard() const override { return false; }
    Handle<Node> RowTemplate() const override { return Btn_RankBg_IllegalZone; }
    void OnListArrived() override;

    View<Node> Btn_RankBg_IllegalZone{this, "Btn_RankBg_IllegalZone"};
    View<Node> Network_Connect{this, "Network_Connect"};
};
