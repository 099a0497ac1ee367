#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class PlayerInfo;
class RankListEnhancedScrollController;
struct RankingShowData;

/// The main menu's page of combat power: each visit sends the player's power to the board, then reads the board with
/// the player's own row put in and shows it in a scrolling list over the own row. Before the fourth stage the page
/// only says when it opens.
class Page_LeaderboardSAComponent final : public Component {
public:
    static constexpr int kUnlockStage = 4;
    static constexpr int kBoardRows = 100;
    static constexpr size_t kMostRowsForOwnAtEnd = 98;
    static constexpr int kOffBoard = 1000;

    static std::string SelfUUID();

    /// The main menu calls it each time it makes the page.
    void Init();
    void LoadRankList();
    void CheckData();
    void RefreshSelfInfo();

    const std::vector<std::shared_ptr<RankingShowData>>& RankData() const { return *mRankData_; }
    int PlayerRankIndex() const { return mPlayerRankIndex; }
    int Power() const { return mPower_; }

protected:
    /// A page left before its board came takes the connecting indicator with it: nothing else would remove it.
    void OnDestroy() override;

private:
    void OnList(const std::vector<std::shared_ptr<RankingShowData>>* rows);

    std::shared_ptr<std::vector<std::shared_ptr<RankingShowData>>> mRankData_ =
        std::make_shared<std::vector<std::shared_ptr<RankingShowData>>>();
    bool isHaveSelfRank = false;
    std::shared_ptr<PlayerInfo> mPlayerInfo;
    std::shared_ptr<RankingShowData> mPlayerData;
    int mPlayerRankIndex = -1;
    int mPower_ = 0;
    bool isDoAdapter = false;
    /// The connecting indicator is shown for this page's board.
    bool mAwaitsBoard = false;

    View<RankListEnhancedScrollController> mRankListController{this, "Ranking_ItemList"};
    View<Button> Bg_RankMe{this, "Bg_RankMe"};
    View<Text> Text_Rank_Num{this, "Text_Rank_Num"};
    View<Text> Text_Score{this, "Text_Score"};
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
    View<Text> Text_Leaderboard_Tips{this, "Text_Leaderboard_Tips"};
};
