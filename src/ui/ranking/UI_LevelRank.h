/*
 * Declares the stage ranking window and the state that its steps hand to each other. Init settles
 * the stage and the board, the answer from the server fills mRankDataList and mRankingNum, and the
 * own row is drawn from those two. The accessors give sensible values only once these steps have
 * run.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "net/convert/Repeated.h"

class StageRankingShowData;
class StageRankScrollController;

/// The ranking of the stage chosen on the play page: before the player has passed it, the first players to pass it;
/// after, the fastest passes, over the player's own row.
class UI_LevelRank final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_LevelRank";
    // Both the number of rows asked for and the row count from which a slower time is called
    // beyond the board.
    static constexpr int kPageSize = 100;
    // Stands for "not listed". Indexes in a page of 100 run from 0 to 99, so 100 never names a row
    // there.
    static constexpr int kAbsent = 100;

    void Init() override;
    void ShowLog(std::string_view text) const;

    // False until Init has compared the stage with the player's progress.
    bool PassStage() const { return mPassStageTag; }
    /// The stage's number on its boards and in the player's records of times.
    int BoardStage() const { return mBoardStage_; }
    const std::vector<std::shared_ptr<StageRankingShowData>>& RankData() const { return *mRankDataList; }

private:
    void InitBtnListenerAndRegisterEvent();
    void CheckStageData();
    void LoadRankList();
    // `rows` may be null, which is treated as an empty board; a negative `warZone` means there is
    // none to show.
    void OnList(const Repeated<StageRankingShowData>* rows, int warZone);
    void CheckRankListData(const Repeated<StageRankingShowData>* rows);
    void RefreshSelfData();
    void CloseRank();
    void OnDisposed() override;

    bool mPassStageTag = false;
    int mStageIndex = 0;
    int mBoardStage_ = 0;
    // Created with the window and emptied, never replaced, so RankData can dereference it at any
    // time.
    std::shared_ptr<std::vector<std::shared_ptr<StageRankingShowData>>> mRankDataList =
        std::make_shared<std::vector<std::shared_ptr<StageRankingShowData>>>();
    // Counted from 0, one less than the place shown.
    int mRankingNum = kAbsent;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> Text_First_Pass_Title{this, "Text_First_Pass_Title"};
    View<Node> Text_Fastest_Pass_Title{this, "Text_Fastest_Pass_Title"};
    View<Text> Text_WarZone{this, "Text_WarZone"};
    View<StageRankScrollController> StageRankView{this, "StageRankView"};
    View<Node> NoData{this, "NoData"};
    View<Node> Network_Connect{this, "Network_Connect"};
    View<Button> Bg_LevelRankMe{this, "Bg_LevelRankMe"};
    View<Node> Bg_LevelRank_1{this, "Bg_LevelRank_1"};
    View<Node> Bg_LevelRank_2{this, "Bg_LevelRank_2"};
    View<Node> Bg_LevelRank_3{this, "Bg_LevelRank_3"};
    View<Node> Bg_Avatar_SilverMe{this, "Bg_Avatar_SilverMe"};
    View<Node> Bg_Avatar_GoldMe{this, "Bg_Avatar_GoldMe"};
    View<Node> Bg_Avatar_SuperMe{this, "Bg_Avatar_SuperMe"};
    View<Image> AvatarMe{this, "AvatarMe"};
    View<Image> Img_Country{this, "Img_Country"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Text> Text_Name_Super{this, "Text_Name_Super"};
    View<Text> Text_Name_Gold{this, "Text_Name_Gold"};
    View<Text> Text_Name_Silver{this, "Text_Name_Silver"};
    View<Text> Text_Name_Normal{this, "Text_Name_Normal"};
    View<Text> Text_Rank_Num{this, "Text_Rank_Num"};
};
