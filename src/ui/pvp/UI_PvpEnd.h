#pragma once

#include <string_view>

#include "chat/PvpMatch.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class RewardItems;

/// The end of a duel: both players' waves counted up, the outcome, the ladder's points, the prize of a stake, and the
/// way back to the menu.
class UI_PvpEnd final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_PvpEnd";
    /// Points of the ladder that a duel of it moves.
    static constexpr int kLadderStep = 30;

    /// `pvpPlayerInfoDic` may be null.
    void OnInit(bool isWin, const PvpMatch::PlayerStates* pvpPlayerInfoDic);
    void Init() override;
    /// What the server settled of a duel: the player won it, lost it, or nobody did and the stake came back.
    enum class Verdict { eWon, eLost, eNobodyWon };
    /// After the server's answer to the prize, with the goods that it gave (null on a failure). In a room of the
    /// server's, its settlement tells the outcome shown, which the room's two ends decided there.
    void OnInitRewardItem(bool success, const RewardItems* increase = nullptr);
    /// Runs once, whoever asks.
    void ExitAndBackToMainMenu();

    /// The step of a count-up of that many waves: one at a time up to 100, then at most 50 steps.
    static int WaveStep(int waves);
    float ResultDelay() const { return mResultDelay_; }
    bool IsWin() const { return mVerdict_ == Verdict::eWon; }
    Verdict Outcome() const { return mVerdict_; }

private:
    Routine ShowWaveNumberBy1p();
    Routine ShowWaveNumberBy2p();
    Routine CountUp(int waves, Handle<Text> label);
    Routine ShowResult();
    void OnOpeningComplete(const std::string& clip);
    void AskForPrize();
    Routine SettleOnceTheRivalHasEnded();
    /// The prize or the stake given back, once the outcome shows.
    void ShowGoods();
    void OnDisposed() override;

    bool mIsWin_ = false;
    Verdict mVerdict_ = Verdict::eLost;
    /// The duel was fought in a room of the server's, whose settlement is awaited before the outcome shows.
    bool mRoomDuel_ = false;
    bool mSettled_ = false;
    /// What the settlement gave of the stake's currency.
    int mGoods_ = 0;
    bool mRanked_ = false;
    bool mIsExit_ = false;
    bool mStarted_ = false;
    int mMaxWave_1p_ = 0;
    int mMaxWave_2p_ = 0;
    float mResultDelay_ = 0.f;

    View<SkeletonGraphic> Spine_GameOver{this, "Spine_GameOver"};
    View<SkeletonGraphic> Clearance_1p{this, "Clearance_1p"};
    View<SkeletonGraphic> Clearance_2p{this, "Clearance_2p"};
    View<Text> Text_TMP_WaveNum_1p{this, "Text_TMP_WaveNum_1p"};
    View<Text> Text_TMP_WaveNum_2p{this, "Text_TMP_WaveNum_2p"};
    View<Text> Text_PlayerID_1{this, "Text_PlayerID_1"};
    View<Text> Text_PlayerID_2{this, "Text_PlayerID_2"};
    View<Node> Icon_Ladder{this, "Icon_Ladder"};
    View<Text> Text_Ladder_Num{this, "Text_Ladder_Num"};
    View<Node> Bg_win{this, "Bg_win"};
    View<Node> Bg_Loss{this, "Bg_Loss"};
    View<Node> Bg_NobodyWon{this, "Bg_NobodyWon"};
    View<Node> Title_StakeBack{this, "Title_StakeBack"};
    View<Node> Level_Normal{this, "Level_Normal"};
    View<Node> Title{this, "Title"};
    View<Node> Content_Nromal{this, "Content_Nromal"};
    View<Button> Btn_Ok{this, "Btn_Ok"};
};
