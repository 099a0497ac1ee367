/*
 * Shows how a duel ended and hands out what it won. OnInit takes the game's own verdict, moves the
 * ladder for a ranked duel and starts the wave counts and the opening animation, whose completion
 * leads to ShowResult. A duel in a room asks the server for its prize early, and ShowResult waits
 * for mSettled_ because the goods decide the verdict; other duels show the result first and ask
 * afterwards. Both ways pass through AskForPrize and OnInitRewardItem and end in ShowGoods when
 * there is something to show.
 */
#include "ui/pvp/UI_PvpEnd.h"

#include <cmath>

#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleTypes.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/PvpStanding.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr float kSecondsPerWave = 0.05f;
constexpr int kItemTable = 11;
constexpr int kGoldRow = 4;
constexpr int kGemRow = 5;
constexpr int kSilentTip = 168;
/// How long a room's duel waits for the rival's end before it is settled, and how often it reads the rival's state.
constexpr double kRivalEndSeconds = 3;
// With a limit of 3 seconds this makes at most six reads, at 0, 0.5, 1, 1.5, 2 and 2.5 seconds.
constexpr double kRivalEndPoll = 0.5;

}  // namespace

// Up to 100 waves are counted one by one. Above that the step grows so that the count takes no
// more than 50 ticks: 250 waves go in steps of 5, and 101 in steps of 3, the last one cut short by
// CountUp.
int UI_PvpEnd::WaveStep(int waves) {
    return waves > 100 ? static_cast<int>(std::ceil(waves / 50.0)) : 1;
}

void UI_PvpEnd::OnInit(bool isWin, const PvpMatch::PlayerStates* pvpPlayerInfoDic) {
    mIsWin_ = isWin;
    // Only provisional for a room's duel, where OnInitRewardItem may replace it.
    mVerdict_ = isWin ? Verdict::eWon : Verdict::eLost;
    // A room's duel is settled by what its two ends wrote there, which the game's own view of the rival's last state
    // may have missed: the outcome waits for the server's word.
    mRoomDuel_ = *SessionFlags::IsUseTcp && !*PvpMatch::mIsAddPvpRobbot_ && PvpMatch::RoomNumber(*PvpMatch::mRoomId_) &&
                 *PvpMatch::mPvpFriendlyType_ != PvpFriendlyType::eNormal;
    if (mRoomDuel_) StartRoutine(SettleOnceTheRivalHasEnded(), "SettleOnceTheRivalHasEnded");
    // Only a ranked duel moves the ladder, so only its end shows the ladder's mark and points.
    mRanked_ = *PvpMatch::mPvpModeType_ == PvpModeType::e1v1;
    if (mRanked_) {
        PvpStanding& standing = Manager<PvpStanding>();
        if (isWin) {
            standing.AddPvpRankScore(kLadderStep);
            standing.AddPvpWins();
        } else {
            standing.ReducePvpRankScore(kLadderStep);
        }
    } else {
        Text_Ladder_Num.SetActive(false);
    }
    // mRanked_ has to be read before this, since the mode is cleared here. The stake in
    // mPvpFriendlyType_ is left alone, as AskForPrize and ShowGoods still need it.
    PvpMatch::mPvpModeType_ = PvpModeType::eNormal;
    Clearance_1p.SetActive(false);
    Clearance_2p.SetActive(false);
    if (pvpPlayerInfoDic) {
        for (const auto& [uuid, info] : *pvpPlayerInfoDic) {
            if (!info) continue;
            if (uuid == BackEndEnvelope::UUID()) {
                // Stored before the routine starts, because the count's target is passed to
                // CountUp by value.
                mMaxWave_1p_ = info->mCurWave_;
                Text_PlayerID_1->SetText(info->mName_);
                Icon_Ladder.SetActive(false);
                Text_Ladder_Num->SetText(std::string(isWin ? "+" : "-") + std::to_string(kLadderStep));
                StartRoutine(ShowWaveNumberBy1p(), "ShowWaveNumberBy1p");
            } else {
                mMaxWave_2p_ = info->mCurWave_;
                Text_TMP_WaveNum_2p->SetText(std::to_string(info->mCurWave_));
                Text_PlayerID_2->SetText(info->mName_);
                StartRoutine(ShowWaveNumberBy2p(), "ShowWaveNumberBy2p");
            }
        }
    }
    // The wait follows the winner's waves as the game sees it, one tick for each: 40 waves make 2
    // seconds, as long as CountUp needs for them.
    mResultDelay_ = kSecondsPerWave * static_cast<float>(isWin ? mMaxWave_1p_ : mMaxWave_2p_);
    if (Spine_GameOver) {
        Spine_GameOver->OnComplete.Add(this, [this](const std::string& clip) { OnOpeningComplete(clip); });
        Spine_GameOver->Play("gameover_1", false, 0);
    }
    Btn_Ok->OnClick.Add(this, [this] {
        Btn_Ok->SetInteractable(false);
        Manager<CurrentBattle>().IsClickResponse = false;
        ExitAndBackToMainMenu();
    });
    // The back key leaves the window only while the button is showing, so it cannot cut the result
    // short before then.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (Btn_Ok && Btn_Ok->GetNode().IsActive()) ExitAndBackToMainMenu();
    });
    mStarted_ = true;
}

void UI_PvpEnd::Init() {
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
}

Routine UI_PvpEnd::ShowWaveNumberBy1p() {
    return CountUp(mMaxWave_1p_, *Text_TMP_WaveNum_1p);
}

Routine UI_PvpEnd::ShowWaveNumberBy2p() {
    return CountUp(mMaxWave_2p_, *Text_TMP_WaveNum_2p);
}

// The label is a handle and is tested at every step, since the text may go away during a wait.
Routine UI_PvpEnd::CountUp(int waves, Handle<Text> label) {
    const int step = WaveStep(waves);
    int shown = 0;
    while (shown < waves) {
        Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_Gameover_Wave_String);
        shown = std::min(shown + step, waves);
        if (label) label->SetText(std::to_string(shown));
        // The game is slowed to a stop behind the result.
        co_await RealSeconds(kSecondsPerWave);
    }
}

void UI_PvpEnd::OnOpeningComplete(const std::string& clip) {
    if (clip != "gameover_1") return;
    // The opening has done its part; dropping the listener keeps the clips played later from
    // coming back here. The looping clip fills the time until ShowResult picks the final one.
    Spine_GameOver->OnComplete.RemoveOwner(this);
    Spine_GameOver->Play("gameover_4", true, 0);
    StartRoutine(ShowResult(), "ShowResult");
}

Routine UI_PvpEnd::ShowResult() {
    co_await RealSeconds(mResultDelay_);
    // OnInitRewardItem sets mSettled_ before it looks at success, so a failed reply ends this wait
    // too, with the verdict from OnInit.
    if (mRoomDuel_) co_await Until([this] { return mSettled_; });
    // Read after the wait, since the settlement may have changed the verdict.
    const bool won = mVerdict_ == Verdict::eWon;
    if (Spine_GameOver) {
        Spine_GameOver->Play(won ? "gameover_3" : "gameover_2", false, 0);
        if (const Handle<Node> burst = Spine_GameOver->GetNode().FindDescendant("FX_baodian")) burst->SetActive(false);
    }
    // The star stands over the winner, and over nobody when nobody won.
    if (mVerdict_ != Verdict::eNobodyWon) {
        const View<SkeletonGraphic>& clearance = won ? Clearance_1p : Clearance_2p;
        if (clearance) {
            clearance.SetActive(true);
            clearance->Queue("js2", true, 0);
        }
    }
    Icon_Ladder.SetActive(mRanked_);
    Bg_win.SetActive(won);
    Bg_Loss.SetActive(mVerdict_ == Verdict::eLost);
    Bg_NobodyWon.SetActive(mVerdict_ == Verdict::eNobodyWon);
    Level_Normal.SetActive(true);
    // A room's goods arrived before the result and are laid out now; for other duels this is the
    // first request.
    if (mRoomDuel_) {
        ShowGoods();
    } else {
        AskForPrize();
    }
}

Routine UI_PvpEnd::SettleOnceTheRivalHasEnded() {
    // Two planes that go down a moment apart are both losses to their games; the room's verdict of the two waits for
    // the rival's own end, which comes within a tick of its game's, for so long at the most.
    const auto room = PvpMatch::RoomNumber(*PvpMatch::mRoomId_);
    std::string rival;
    for (const std::string& uuid : *PvpMatch::mPvpMatchPlayerList_)
        if (uuid != BackEndEnvelope::UUID()) rival = uuid;
    // The rival has ended once its stored state carries a nonzero mOverTag_; a rival with no state
    // yet counts as still playing.
    const auto ended = [rival] {
        const auto* state = PvpMatch::mPvpPlayerInfoDic_->TryGet(rival);
        return state && *state && (*state)->mOverTag_ != 0;
    };
    // Without a room number or a rival the loop is skipped and the prize is asked for at once. It
    // also stops as soon as the rival's end is known.
    for (double waited = 0; room && !rival.empty() && !ended() && waited < kRivalEndSeconds; waited += kRivalEndPoll) {
        // The reply is not awaited: it updates the shared player states, and the next pass of the
        // loop reads them through ended().
        PlaneTcpOp::GetPvpInformation(*room, rival, [rival](bool success, const std::string& text) {
            if (success) PvpMatch::ParsePvpInfoJson(rival, text);
        });
        co_await RealSeconds(kRivalEndPoll);
    }
    AskForPrize();
}

void UI_PvpEnd::AskForPrize() {
    // Without the server the same handler runs directly and gets no goods, which is how it knows
    // to work out the prize itself.
    if (!*SessionFlags::IsUseTcp) return OnInitRewardItem(true);
    const Pin pin(this);
    // What is sent is the game's own view of the outcome, even for a room's duel. The reply goes
    // through a handle, so it is dropped if the window has closed.
    PlaneTcpOp::PvpEndGet(static_cast<int>(*PvpMatch::mPvpFriendlyType_), mIsWin_,
                          [window = Handle<UI_PvpEnd>(this)](bool success, const RewardItems* increase) {
                              if (window) window->OnInitRewardItem(success, increase);
                          });
}

void UI_PvpEnd::OnInitRewardItem(bool success, const RewardItems* increase) {
    mSettled_ = true;
    if (!success) {
        Running<Tips>().ShowTips(kSilentTip);
        return;
    }
    const PvpFriendlyType stake = *PvpMatch::mPvpFriendlyType_;
    if (stake == PvpFriendlyType::eNormal) return;
    const bool gems = PvpMatch::IsDiamondStake(stake);
    mGoods_ = 0;
    // The stake decides which currency is read; the other amount in the reply is ignored.
    if (increase) mGoods_ = static_cast<int>(gems ? increase->diamond() : increase->gold());
    // Were the prize 180, goods of 180 would be a win, 100 a returned stake and 0 a loss.
    if (mRoomDuel_) {
        // The server's word: its prize is a win, its stake given back a duel that nobody won, nothing a loss.
        mVerdict_ = mGoods_ >= PvpMatch::PrizeOf(stake) ? Verdict::eWon
                    : mGoods_ > 0                       ? Verdict::eNobodyWon
                                                        : Verdict::eLost;
        if (mVerdict_ != (mIsWin_ ? Verdict::eWon : Verdict::eLost))
            Log::Info("The duel's settlement tells otherwise than the game's view of its end");
        // ShowResult is still waiting at this point and calls ShowGoods itself once the result is
        // on screen.
        return;
    }
    if (!mIsWin_) return;
    // Without the server the prize is the game's to give; a win that the computer's pool cannot pay gets the stake.
    if (!increase) mGoods_ = PvpMatch::PrizeOf(stake);
    ShowGoods();
}

void UI_PvpEnd::ShowGoods() {
    const PvpFriendlyType stake = *PvpMatch::mPvpFriendlyType_;
    if (mGoods_ <= 0 || stake == PvpFriendlyType::eNormal) return;
    const bool gems = PvpMatch::IsDiamondStake(stake);
    // Less than the full prize is a returned stake, which has its own title.
    const bool prize = mGoods_ >= PvpMatch::PrizeOf(stake);
    if (const Handle<Node> frame = Level_Normal->Find("Frame")) frame->SetActive(true);
    Title.SetActive(prize);
    Title_StakeBack.SetActive(!prize);
    const auto item =
        std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(kItemTable, gems ? kGemRow : kGoldRow, mGoods_));
    // With no item there is no cell, but the steps below still run.
    if (const Handle<ItemNormal> cell = item ? ItemNormal::CreateItemFromPool(item) : Handle<ItemNormal>()) {
        cell->GetNode().SetParent(*Content_Nromal, Keep::eLocal);
        ItemLook::PlaceAtCentre(cell->GetNode());
        cell->GetNode().SetLocalScale(Vec3(1.f));
        cell->SetClickEnable(false);
        cell->SetCountShow(true);
    }
    // Clearing the stake makes a second call return at the top, so the pool and the analytics
    // count a prize once. The local copy keeps its value for the lines below.
    PvpMatch::mPvpFriendlyType_ = PvpFriendlyType::eNormal;
    // A returned stake ends here: it is not taken from the pool or reported as won.
    if (!prize) return;
    // What the computer's rival pays comes out of its pool.
    if (*PvpMatch::mIsAddPvpRobbot_) {
        // The pool setters are given the amount as a negative change, in the currency of the
        // stake.
        PvpStanding& standing = Manager<PvpStanding>();
        if (gems) {
            standing.SetPvpDiamondPool(-mGoods_);
        } else {
            standing.SetPvpCoinPool(-mGoods_);
        }
    }
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(gems ? ItemType::eDiamond : ItemType::eGold,
                                                      gems ? "get_diamond_pvp" : "get_gold_pvp", mGoods_, false, true);
}

void UI_PvpEnd::ExitAndBackToMainMenu() {
    // The button and the back key both come here, and the flag lets the first of them through
    // alone.
    if (mIsExit_) return;
    mIsExit_ = true;
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

void UI_PvpEnd::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PvpEnd, UI_WindowBase);
