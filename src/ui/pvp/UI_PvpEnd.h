#pragma once

#include <string_view>

#include "chat/PvpMatch.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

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
    /// After the server's answer to the prize.
    void OnInitRewardItem(bool success);
    /// Runs once, whoever asks.
    void ExitAndBackToMainMenu();

    /// The step of a count-up of that many waves: one at a time up to 100, then at most 50 steps.
    static int WaveStep(int waves);
    float ResultDelay() const { return mResultDelay_; }
    bool IsWin() const { return mIsWin_; }

private:
    Routine ShowWaveNumberBy1p();
    Routine ShowWaveNumberBy2p();
    Routine CountUp(int waves, Handle<Text> label);
    Routine ShowResult();
    void OnOpeningComplete(const std::string& clip);
    void AskForPrize();
    void OnDisposed() override;

    bool mIsWin_ = false;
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
    View<Node> Level_Normal{this, "Level_Normal"};
    View<Node> Title{this, "Title"};
    View<Node> Content_Nromal{this, "Content_Nromal"};
    View<Button> Btn_Ok{this, "Btn_Ok"};
};
