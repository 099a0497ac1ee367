#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "net/convert/Repeated.h"

class Attackable_PlayerSAComponent;
class HLCannonConfigData;
class HLPlatformConfigData;
class HomelandRankListEnhancedScrollController;
class PlayerInfo;
class RewardItems;
struct DataLinkList;
struct RankingShowData;

/// The homeland's raid window: the bases to raid, the raids suffered with their revenge, the season's board and the
/// defence log, one tab each. A raid starts here; its result comes back in UI_Home_ATK_End.
class UI_HomeAtk final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_HomeAtk";
    using Targets = OrderedMap<std::string, HomelandStanding::HLAttackInfo>;

    void InitWith(int index) { mRefreshPanelIndex_ = index; }
    void Init() override;
    void ShowLog(std::string_view text) const;

    void RefreshAtkUI();
    void RefreshCounterAtkUI();
    void RefreshSeasonUI();
    void RefreshDefenseUI();
    void RefreshPanel();
    void RefreshAtkSelectStatus(const std::string& curSelectPlayerUUID);
    /// A copy in another order; draws j from 0 to n - 2 for each place i.
    static Targets RandomDictionary(const Targets& targets);
    /// Lays out the base and boosters of a computer's opponent from the tables; any other target stays as it is.
    static void ChangePlayerInfor(HomelandStanding::HLAttackInfo& info);
    static std::vector<HLCannonConfigData> GetCannonConfigWithTulp(const std::vector<DataLinkList>& links);
    void CheckData();
    void RefreshSelfInfo(int rankIndex, std::shared_ptr<RankingShowData> data);
    static std::string SelfUUID();

    int mRefreshPanelIndex_ = -1;
    int mClickIndex_ = -1;
    int mDataCount_ = 5;
    std::vector<Handle<Attackable_PlayerSAComponent>> mAtkObjList_;
    int mScore_ = 0;
    std::shared_ptr<PlayerInfo> mPlayerInfo;
    std::shared_ptr<std::vector<std::shared_ptr<RankingShowData>>> mRankData_;
    std::shared_ptr<RankingShowData> mPlayerData;
    int mPlayerRankIndex = -1;
    bool isHaveSelfRank = false;

private:
    void OnTab(int index, bool on);
    void ShowAtkRows();
    void AddAtkRow(const HomelandStanding::HLAttackInfo& info);
    void ClearAtkRows();
    void OnList(bool ok, const std::vector<std::string>& players, const std::vector<int>& scores,
                const SharedList<RewardItems>& loot, const SharedList<HomelandPlayer>& records);
    /// Both logs from the server, then `then`; nothing on a failure.
    void LoadLogs(std::function<void()> then);
    void OnContinueSearch();
    void OnStartGame(bool paid);
    void startATK(const Repeated<HLPlatformConfigData>& layouts);
    /// Lets the raid be started again, after a start that did not begin.
    void UnlockStart();
    /// Runs on the manager, so that a raid that the server has begun reaches its battle without this window.
    static Routine WaitToBattle();
    Routine WaitShowBuyEnegy();
    std::shared_ptr<RankingShowData> OwnEntry() const;
    void OnRankMe();
    void RefreshCountDown();
    void Update() override;
    void OnDisposed() override;

    /// The logs are asked for once a window; an empty answer leaves the tab empty.
    bool mLogsAsked_ = false;
    /// The server has let the raid begin and its battle loads: the start buttons stay locked, whatever row is tapped.
    bool mStarting_ = false;

    View<Button> Btn_Back{this, "Btn_Back"};
    View<Toggle> Btn_Atk{this, "Btn_Atk"};
    View<Toggle> Btn_CounterAtk{this, "Btn_CounterAtk"};
    View<Toggle> Btn_Season{this, "Btn_Season"};
    View<Toggle> Btn_Defense{this, "Btn_Defense"};
    View<Node> Atk_PlayID_List{this, "Atk_PlayID_List"};
    View<Node> CA_PlayID_List{this, "CA_PlayID_List"};
    View<Node> Season_Rank{this, "Season_Rank"};
    View<Node> D_PlayID_List{this, "D_PlayID_List"};
    View<Node> Content_AT{this, "Content_AT"};
    View<Node> Content_CA{this, "Content_CA"};
    View<Node> Content_D{this, "Content_D"};
    View<Node> Attackable_Player{this, "Attackable_Player"};
    View<Node> Counterattack_Player{this, "Counterattack_Player"};
    View<Node> Defense_Player{this, "Defense_Player"};
    View<Button> Btn_ContinueSearch{this, "Btn_ContinueSearch"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_StartGame_Free{this, "Btn_StartGame_Free"};
    View<Button> Btn_Reward{this, "Btn_Reward"};
    View<Button> Btn_RankMe{this, "Btn_RankMe"};
    View<Node> Loading{this, "Loading"};
    View<Node> CD{this, "CD"};
    View<Text> Text_CD{this, "Text_CD"};
    View<HomelandRankListEnhancedScrollController> Ranking_ItemList{this, "Ranking_ItemList"};
    View<Node> Name_SuperMe{this, "Name_SuperMe"};
    View<Node> Name_GoldMe{this, "Name_GoldMe"};
    View<Node> Name_SilverMe{this, "Name_SilverMe"};
    View<Node> Name_NormalMe{this, "Name_NormalMe"};
    View<Node> Bg_Avatar_SuperMe{this, "Bg_Avatar_SuperMe"};
    View<Node> Bg_Avatar_GoldMe{this, "Bg_Avatar_GoldMe"};
    View<Node> Bg_Avatar_SilverMe{this, "Bg_Avatar_SilverMe"};
    View<Image> CountryMe{this, "CountryMe"};
    View<Image> AvatarMe{this, "AvatarMe"};
    View<Text> Rank_NumMe{this, "Rank_NumMe"};
    View<Text> ScoreMe{this, "ScoreMe"};
};
