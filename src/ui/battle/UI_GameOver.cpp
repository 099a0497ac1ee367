/*
 * Settles a finished battle and shows its end: it reports to the server if the session uses one,
 * grants rewards, updates records and marks, lays out the reward cells and leads back to the main
 * menu. Init starts the report, and the answer, or the path without a server, arrives in
 * InitUITcp, which runs the settlement once. The order there counts: InitUI sets maxWave, which
 * the goods, the stage records, the mode marks and the outcome read after it. SettleOutcome comes
 * last, because it clears the battle's score data.
 */
#include "ui/battle/UI_GameOver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/player/stats/Perks.h"
#include "data/Tables.h"
#include "data/expedition/ExpeditionModeData.h"
#include "data/hangar/PilotData.h"
#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/GridLayout.h"
#include "framework/localization/Localizer.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/offers/BehaviourOffers.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/BattleModeEnd.h"
#include "game/sync/IdleGold.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/convert/ItemConverters.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "save/PlayerArchive.h"
#include "tables/Activity.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

using enum GameModeType;

constexpr double kResendSeconds = 3;
/// The network layer's code for a request that got no answer.
constexpr int kTimeOut = 10000;
// Stands for the failure code where the window settles without waiting for an answer.
constexpr int kNoFailure = -1;
constexpr int kFailedRequestTip = 168;
constexpr int kFirstPlayTitle = 43;
constexpr int kEndlessTitle = 80;
/// Activity rows whose whole run unlocks a sweep.
constexpr int kAnnihilateRow = 0;
constexpr int kChaseRow = 1;
constexpr int kWorldBossRow = 5;
constexpr int kBossRushRow = 6;
constexpr int kExpeditionRow = 8;
constexpr int kBallRow = 15;
// Goes into a report in place of a sweep type when the battle unlocks none.
constexpr int kNoSweep = -1;
// The report names a sweep from 5 passed waves on, and the local mark needs more than 4: for whole
// waves both are the same bound.
constexpr int kEndlessSweepWaves = 5;
constexpr int kEndlessRecordWaves = 4;
constexpr int kLeastHalfFailures = 3;
constexpr int kMostHalfFailures = 7;
constexpr int kMostPassFailures = 3;
constexpr int kHighSortingOrder = 99;

/// The narrowest gap that the reward grid closes to, in its own units.
constexpr float kTightestRewardGap = 6.f;

/// The room between one row of the settlement's column and the next, and above its buttons.
constexpr float kColumnGap = 24.f;
constexpr float kButtonsGap = 48.f;

/// Moves a part of the window up by `rise` (down where it is negative).
void Raise(Node& part, float rise) {
    if (const auto rect = part.GetComponent<UiRect>()) {
        rect->SetAnchoredPosition(UiAxis::eAxisY, rect->AnchoredPosition().y + rise);
    }
}

int RewardRows(int count, int columns) {
    // Rounds up: 7 rewards in 5 columns give (7 + 4) / 5 = 2 rows, and 5 rewards give 1. `columns`
    // must be at least 1.
    return (count + columns - 1) / columns;
}

/// The widest gap, up to `gap`, with which `cells` cells of `length` fit in `room`; none below the tightest gap.
std::optional<float> GapToFit(float room, float length, int cells, float gap) {
    if (cells <= 1) return length <= room ? std::optional(gap) : std::nullopt;
    // There is one gap fewer than cells. Three cells of 100 in a room of 330 leave (330 - 300) / 2
    // = 15, so a wanted gap of 20 shrinks to 15; a room of 310 leaves 5, below the tightest gap,
    // and nothing fits.
    const float widest = (room - static_cast<float>(cells) * length) / static_cast<float>(cells - 1);
    if (widest < kTightestRewardGap) return std::nullopt;
    return std::min(gap, widest);
}

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

int PassedWaves() {
    // The wave counter stands two above the waves passed: 7 means 5 passed. A battle lost at the
    // very start would go below zero, hence the floor.
    return std::max(Battle().mCurrentWave_ - 2, 0);
}

bool AllWavesPassed(const std::shared_ptr<StageData>& stage) {
    // A stage of 20 waves needs the counter at exactly 22. Without a stage the answer is false.
    return stage && Battle().mCurrentWave_ - 2 == stage->mWaveCount_;
}

int ExpCount(const std::shared_ptr<StageData>& stage) {
    // With a base of 100 and 10 for each wave, a counter of 7 gives 100 + 10 * 5 = 150.
    return stage ? stage->mBaseExp_ + stage->mWaveExp_ * PassedWaves() : 0;
}

std::vector<std::shared_ptr<BaseItemData>> ItemsOf(battle_requests::GoodsList goods) {
    std::vector<std::shared_ptr<BaseItemData>> items;
    for (const GoodsItem* record : goods) {
        // Records that the converter gives nothing for are dropped, so the list holds no null
        // items and may be shorter than the answer.
        if (const auto item = ItemConverters::ConvertFrom(*record)) items.push_back(item);
    }
    return items;
}

void ShowFailure() {
    Running<Tips>().ShowTips(kFailedRequestTip);
}

}  // namespace

void UI_GameOver::Init() {
    if (WorldBossFigures) {
        for (Node* figure = WorldBossFigures->FirstChild(); figure; figure = figure->NextSibling()) {
            mWorldBossObjList.push_back(Handle(figure));
        }
    }
    // Read before the report goes, since SendReport works out the sweep and the experience from
    // it.
    curStageData = Running<StageCatalogue>().GetCurrentStageData();
    if (*SessionFlags::IsUseTcp) {
        // The battle is over once its report goes. Killed before the answer, the game must not offer to fly it again:
        // the server may have settled it already, and would take the resume for a new battle.
        Manager<SavedBattle>().ResetBattleData(true);
        TcpLogic();
    } else {
        // Without a server the zeros do not wipe the battle's own gold: InitUITcp takes over a
        // figure of zero only from a server's settlement.
        InitUITcp(true, 0, 0, kNoFailure, {});
    }
}

void UI_GameOver::ShowOrHideUIInTcp(bool show) {
    if (WaveInfo) WaveInfo->SetActive(show);
    if (Level_Normal) Level_Normal->SetActive(show);
}

Routine UI_GameOver::WaitAndDoTcpLogic() {
    // Counted in real time, because TcpLogic has paused the game and a wait on game time could
    // stand still with it.
    co_await RealSeconds(kResendSeconds);
    TcpLogic();
}

void UI_GameOver::TcpLogic() {
    // The first report counts too, so kMostReports go out at most. The call after that leaves for
    // the main menu without a settlement.
    if (++mDoTcpLogicTimes_ > kMostReports) {
        ExitAndBackToMainMenu();
        return;
    }
    ShowOrHideUIInTcp(false);
    Manager<GamePause>().PauseGame(true, 0.5f);
    SendReport();
    Log::Info(fmt::format("[ UI_GameOver:] report {} sent", mDoTcpLogicTimes_));
}

void UI_GameOver::SendReport() {
    CurrentBattle& battle = Battle();
    const BattleScore& score = Manager<BattleScore>();
    const int coinRate = perks::Value(StageSkillType::ePlane_CollectGold) +
                         Running<PlayerStats>().GetPlayerNormalLevelGoldRiseValueInt();
    const int coins = Running<BattleDrops>().GetPlayerGoldInBattleScene();
    const int gems = Running<BattleTally>().mExpInBattle_;
    // An answer can come after the window has gone. The callbacks hold this handle and test it
    // before they touch the window.
    const Handle<UI_GameOver> self(this);
    const auto reply = [self](bool success, int coinCount, int exchange, int code, battle_requests::GoodsList goods) {
        if (self) self->InitUITcp(success, coinCount, exchange, code, ItemsOf(goods));
    };

    if (battle.IsMode(eEndlessMode)) {
        // A counter of 6 means 4 passed waves and no sweep; a counter of 7 means 5 and reaches the
        // bound.
        const int sweep = battle.mCurrentWave_ - 2 < kEndlessSweepWaves ? kNoSweep : 0;
        PlaneTcpOp::EndlessModeOverAboutData(PassedWaves(), coins, score.mNormalLevelWaveDataList_,
                                             score.mNormalLevelDropGoodsList_, score.mNormalLevelInGameShopGoodsList_,
                                             gems, sweep, reply);
        return;
    }
    // Whatever is neither endless nor an activity reports as a normal level. This answer also
    // brings a doubled coin count, so it goes through NormalOverCallBack and not through `reply`.
    if (!battle.IsMode(eActivityMode)) {
        PlaneTcpOp::NormalLevelOverAboutData(
            battle.mCurrentStageIndex_, coins, score.mNormalLevelWaveDataList_, score.mNormalLevelDropGoodsList_,
            score.mNormalLevelInGameShopGoodsList_, score.mEvilDealCount_, coinRate, PassedWaves(),
            ExpCount(curStageData), gems,
            [self](bool success, int coinCount, int doubleCount, int exchange, int code,
                   battle_requests::GoodsList goods) {
                if (self) self->NormalOverCallBack(success, coinCount, doubleCount, exchange, code, ItemsOf(goods));
            });
        return;
    }

    const int row = battle.mActivityModeType_;
    const bool whole = AllWavesPassed(curStageData);
    // Captures the locals by reference, so it may be called only inside this method and must not
    // be stored in a request.
    const auto activity = [&](int sweep, uint64_t damage) {
        PlaneTcpOp::ActivityLevelOverAboutData(row, coins, score.mNormalLevelWaveDataList_,
                                               score.mNormalLevelDropGoodsList_, PassedWaves(), ExpCount(curStageData),
                                               gems, sweep, damage, reply);
    };
    if (row == kAnnihilateRow) return activity(whole ? static_cast<int>(SweepType::ST_annihulate) : kNoSweep, 0);
    if (row == kChaseRow) return activity(whole ? static_cast<int>(SweepType::ST_chase) : kNoSweep, 0);
    if (row == kWorldBossRow) {
        // The request takes an unsigned number: without the floor at zero a negative total would
        // wrap to a huge damage.
        return activity(kNoSweep,
                        static_cast<uint64_t>(std::max<int64_t>(Manager<WorldBossWeek>().mAllAtkWorldBossDamage_, 0)));
    }
    if (row == kBossRushRow) return activity(whole ? static_cast<int>(SweepType::ST_bossRush) : kNoSweep, 0);
    if (row == kBallRow || battle.IsActivity(ActivityType::eTrialField)) return activity(kNoSweep, 0);
    if (curStageData && curStageData->mIsIllegalZoneStage_) {
        PlaneTcpOp::IllegalZoneModeOverAboutData(row, coins, score.mNormalLevelDropGoodsList_, ExpCount(curStageData),
                                                 gems, reply);
        return;
    }
    // The wave list is tested here because front() on an empty list is undefined. An expedition
    // battle without wave data goes on to the last line.
    if (row == kExpeditionRow && !score.mNormalLevelWaveDataList_.empty()) {
        const auto& cell = Manager<ExpeditionMap>().mCurrentExpeditionModeData_;
        // The report counts event types from 1, so the cell's type is raised by one; with no
        // current cell it sends 1.
        const int mode = cell ? static_cast<int>(cell->mExpeditionEventType_) + 1 : 1;
        // Its reply names the gold held afterwards, which the settlement counts as the gold won.
        PlaneTcpOp::ExpeditionModeOverAboutData(
            mode, coins, Manager<ExpeditionRun>().DifficultyLetter(), score.mNormalLevelWaveDataList_.front(), gems,
            [self](bool success, int total, int exchange, int code, battle_requests::GoodsList goods) {
                // A total of 1500 against 1200 in the wallet makes 300 won; a total of zero, or
                // one below the wallet, makes 0. The wallet has to be read before the settlement
                // changes it.
                const int won = total > 0 ? std::max(total - Running<Wallet>().GoldCount(), 0) : 0;
                if (self) self->InitUITcp(success, won, exchange, code, ItemsOf(goods));
            });
        return;
    }
    // An activity that none of the branches above reports is settled at once, as if it had
    // succeeded with nothing to add.
    InitUITcp(true, 0, 0, kNoFailure, {});
}

void UI_GameOver::NormalOverCallBack(bool success, int coninAmount, int doubleConinAmount, int exchangeCoinAmount,
                                     int failedCode, std::vector<std::shared_ptr<BaseItemData>> items) {
    // Stored before the call, because InitUITcp goes straight on to the settlement and starts the
    // show.
    mDoubleCoinCount = doubleConinAmount;
    InitUITcp(success, coninAmount, exchangeCoinAmount, failedCode, std::move(items));
}

void UI_GameOver::InitUITcp(bool success, int coninAmount, int exchangeCoinAmount, int failedCode,
                            std::vector<std::shared_ptr<BaseItemData>> items) {
    // Only a timeout before the settlement is tried again. Any other failure shows a tip and
    // leaves, and a success is settled below.
    if (!success && failedCode == kTimeOut && !mAlreadyInitUITcp_) {
        StartRoutine(WaitAndDoTcpLogic(), "WaitAndDoTcpLogic");
        return;
    }
    if (!success || mAlreadyInitUITcp_) {
        // A late second answer changes nothing either.
        if (!success) ShowFailure();
        if (!success) ExitAndBackToMainMenu();
        return;
    }
    mGameShopGoodsRewardsList_ = std::move(items);
    // Raised before anything is granted. Repeated reports can bring more than one answer, and the
    // grants below must not run a second time.
    mAlreadyInitUITcp_ = true;
    if (*SessionFlags::IsUseTcp) ShowOrHideUIInTcp(true);
    // The server's settlement is what the player gets, nothing included, since it pays what its own flight of the
    // battle gave. A proving-ground level's battle report pays nothing of its own: its score's report pays its coins.
    const bool settledByServer = *SessionFlags::IsUseTcp && !Battle().IsActivity(ActivityType::eTrialField);
    if (coninAmount > 0 || settledByServer) mGoldInBattle_ = coninAmount;
    if (exchangeCoinAmount > 0 || settledByServer) mExchangeCoin_ = exchangeCoinAmount;

    const Handle<SoundManager> sound = SoundManager::GetInstance();
    if (sound->mSoundAudioSource_) sound->mSoundAudioSource_->SetPitch(1.f);
    if (sound->mMusicAudioSource_) sound->mMusicAudioSource_->SetPitch(1.f);
    sound->SetMusicVolume(0.5f);
    // A window opened late in a long battle sorts above everything; it starts the count again.
    if (const auto canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->SortingOrder() >= kHighSortingOrder) {
        canvas->SetSortingOrder(1);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
    }
    Listen("RefreshShow_AD", &UI_GameOver::RefreshVideoAdShow);
    RefreshVideoAdShow();
    // With a server the saved battle was already dropped in Init; without one it is dropped here,
    // so a settled battle cannot be resumed.
    Manager<SavedBattle>().ResetBattleData(true);
    Battle().mNeedShowPauseUIWhenLoseFocus_ = false;
    Manager<GamePause>().PauseGame(true, 0.01f);
    BindControls();

    Running<BattleModeEnd>().StatisticsKillCount();
    InitUI();
    NewTeachingRelated();
    Manager<BattleResult>().BeforeBackMainMenuCallback();
    SettleStageRecords();
    InitGettedItems();
    mBeforeTimeRewardV_ = mAfterTimeRewardV_ = Running<IdleGold>().GetTimeCollecGoldVal(false);
    // The paid change of difficulty holds for one battle, so the mark is cleared here, and the
    // settings are written only if it was set.
    if (Battle().IsPayChangeDifficultGameMode()) {
        Battle().mIsPayChangeDifficulty_ = false;
        SaveSection(ArchiveSection::eSettings);
    }
    mSequenceStarted_ = true;
    StartRoutine(ShowEffect(), "ShowEffect");
    KeepModeMarks();
    SettleOutcome();
}

void UI_GameOver::BindControls() {
    if (Btn_Ok) {
        Btn_Ok->OnClick.Add(this, [this] { LeaveFromContinue(); });
    }
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [self = Handle<UI_GameOver>(this)] {
        // The back key works only while the continue button is shown, so it cannot leave before
        // the window offers the way out itself.
        if (!self || !self->Btn_Ok || !self->Btn_Ok->GetNode().IsActive()) return;
        // Locked at once, because the exit waits for the animation's callback and a second tap
        // would start that animation again.
        self->Btn_Ok->SetInteractable(false);
        Battle().IsClickResponse = false;
        self->showPiggBankAnimate([self] {
            if (self) self->ExitAndBackToMainMenu();
        });
    });
    if (Panel_CanTap) Panel_CanTap->OnClick.Add(this, [this] { SkipStatAnim(); });
    if (UpgradeControl) UpgradeControl->SetActive(false);
    using Op = EndlessRecord::BackMainMenuUpgradeOp;
    const auto bind = [this](const View<Button>& button, Op op) {
        if (!button) return;
        button->GetNode().SetActive(true);
        button->OnClick.Add(this, [this, op] {
            // Set before the exit, so the chosen upgrade is already in place when the main menu
            // takes over.
            Manager<EndlessRecord>().BackMainMenuIndex = op;
            ExitAndBackToMainMenu();
            ShowPassLevel();
        });
    };
    bind(Btn_EquipUpgrade, Op::eUpgradeEquip);
    bind(Btn_PlaneUpgrade, Op::eUpgradePlane);
    bind(Btn_TalentUpgrade, Op::eUpgradeTanlent);
}

void UI_GameOver::LeaveFromContinue() {
    if (Btn_Ok) Btn_Ok->SetInteractable(false);
    Battle().IsClickResponse = false;
    // The window may be gone when the animation ends, so the callback holds a handle and does
    // nothing without it.
    showPiggBankAnimate([self = Handle<UI_GameOver>(this)] {
        if (!self) return;
        self->ExitAndBackToMainMenu();
        self->ShowPassLevel();
    });
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    // Only players whose furthest stage is 0, 1 or 2 send an event. It goes out with the tap and
    // does not wait for the callback above.
    switch (Running<PlayerProgress>().mAchieveStage_) {
        case 0:
            events.DoLoudouTrackLogic(7, "Funnel_settle_button1_2", true);
            break;
        case 1:
            events.DoLoudouTrackLogic(3, "Funnel_settle_button1_1", true);
            break;
        case 2:
            events.DoLoudouTrackLogic(16, "Funnel_settle_button_2_1", true);
            break;
        default:
            break;
    }
}

void UI_GameOver::InitUI() {
    CurrentBattle& battle = Battle();
    const int reward = settlement::CoinReward(mGoldInBattle_);
    if (battle.IsBallActivity()) {
        // The level's score and the plane's score count together: 300 and 50 make 350. The server
        // takes the sum and answers with the pass; without a server it is added to the local
        // total.
        const int ballScore = Manager<BattleScore>().GetLevelScore() + Manager<HitBall>().mHB_ScorePlane_;
        if (*SessionFlags::IsUseTcp) {
            PlaneTcpOp::EndHitBallGame(
                [](bool success, const auto& pass) {
                    if (!success) return ShowFailure();
                    Manager<HitBallPass>().CheckHitBallData(pass.get());
                },
                ballScore);
        } else {
            Manager<HitBallPass>().mHB_MainScore_ += ballScore;
            Manager<HitBallPass>().SaveHitBallActivityData(CurrentArchive(), false);
        }
    }
    (void)reward;

    if (Text_TMP_Stage) {
        std::string title;
        if (battle.IsMode(eEndlessMode)) {
            title = Tips::GetShowText(kEndlessTitle);
        } else if (battle.IsMode(eActivityMode)) {
            title = Localizer::Get(Tables().Read(tables::Activity::Name, battle.mActivityModeType_));
            // A running activity of that kind names itself.
            const int row = battle.mActivityModeType_;
            // The table's name is a fallback: it stays when no activity of this row is running
            // now.
            if (const auto running = Running<ActivitySchedule>().GetActivityByActivityIndexes({row})) {
                title = Localizer::Get(running->title());
            }
            if (Text_TMP_FailedActivityName) Text_TMP_FailedActivityName->SetText(title);
        } else if (battle.IsMode(eFirstPlayMode)) {
            title = Tips::GetShowText(kFirstPlayTitle);
        }
        if (title.empty()) {
            // Modes without a title of their own show the stage number. Sort ids count from 0, so
            // id 4 reads as stage 5, and a missing stage reads as 1.
            Text_TMP_Stage->Format(curStageData ? curStageData->mSortId_ + 1 : 1);
        } else {
            Text_TMP_Stage->SetText(title);
        }
    }
    if (Text_TMP_WaveNum) Text_TMP_WaveNum->SetText("0");

    // This call grants the experience and does not merely read it, so InitUI must run once for
    // each battle. The values it returns feed the level bar here and the later steps of the
    // settlement.
    const settlement::RankStart start = settlement::GrantRankExp();
    maxWave = start.maxWave;
    willGetExp = start.willGetExp;
    curExp = start.curExp;
    rankLevel = start.rankLevel;
    rankExp = start.rankExp;
    if (Text_TMP_Level) Text_TMP_Level->SetText(std::to_string(rankLevel));
    if (Text_TMP_LevelExp) Text_TMP_LevelExp->GetNode().SetActive(false);
    // The cast comes before the division, or whole numbers would give 0: 30 of 120 fills 0.25. A
    // level that needs no experience shows an empty bar instead of dividing by zero.
    if (LevelExp_FillArea) LevelExp_FillArea->SetValue(rankExp > 0 ? static_cast<float>(curExp) / rankExp : 0.f);
    for (const auto& hidden : {TimeReward_Upgrade.Get(), Talent_UpgradeValue.Get()}) {
        if (hidden) hidden->SetActive(false);
    }
    if (Text_BeatPlayer) Text_BeatPlayer->GetNode().SetActive(false);
    if (ClearanceBone) ClearanceBone->Clear();
}

void UI_GameOver::NewTeachingRelated() {
    if (!Battle().IsNormalModeType()) return;
    // The exchange sets the mark and hands back its old value, so `changed` starts true only in
    // the battle that sets it first.
    bool changed = !std::exchange(Manager<PlayerHistory>().mPlaySecondTimesGame_, true);
    // A login takes the flags that the server holds: an equipment menu opened here and kept on this device alone
    // would be closed again by the next start.
    if (!Manager<TutorialFlags>().mEquipMenuOpenTag_ && curStageData && curStageData->mSortId_ > 0) {
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        changed = true;
    }
    // Most battles turn no mark, and then nothing is written or sent.
    if (!changed) return;
    SaveSection(ArchiveSection::eOtherInfo);
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
}

void UI_GameOver::InitGettedItems() {
    // Uses maxWave from InitUI and the goods that InitUITcp stored, so both must come first. The
    // goods are granted here; the cells below only show them.
    mGoods_ = settlement::GrantBattleGoods(Running<BattleTally>().mGoldInBattle_, maxWave, mGameShopGoodsRewardsList_);
    const auto place = [this](Node& cell) {
        cell.SetParent(Content_Nromal ? Handle<Node>(&*Content_Nromal) : Handle<Node>(), Keep::eLocal);
        cell.SetLocalPosition(Vec3(0.f));
        // At scale zero the cells cannot be seen yet, but they already count as children when
        // FitRewardsToFrame works out the rows.
        cell.SetLocalScale(Vec3(0.f));
    };
    // The gems come first, so their cell leads the grid; other items follow, then equipment.
    if (mGoods_.expGems) {
        mExpItem = ItemNormal::CreateItemFromPool(mGoods_.expGems);
        if (mExpItem) {
            place(mExpItem->GetNode());
            mExpItem->SetClickEnable(true);
            mItemList.push_back(mExpItem);
        }
    }
    for (const auto& item : mGoods_.items) {
        const auto goods = std::dynamic_pointer_cast<ItemData>(item);
        if (!goods) continue;
        const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(goods);
        if (!cell) continue;
        place(cell->GetNode());
        cell->SetClickEnable(true);
        mItemList.push_back(cell);
    }
    for (const auto& piece : mGoods_.equipment) {
        const Handle<ItemEquip> cell = ItemEquip::CreateItemEquipFromPool(piece);
        if (!cell) continue;
        cell->JustShowEquipment(true);
        place(cell->GetNode());
        mEquipList.push_back(cell);
    }
    // Runs after the last cell is placed, since it counts the grid's children. FollowRewardsBox
    // has to come after it, because the fit may shorten the box whose foot it reads.
    FitRewardsToFrame();
    FollowRewardsBox();
    settlement::SettleDailyFirstPlay();
}

void UI_GameOver::FitRewardsToFrame() {
    if (!Content_Nromal) return;
    const Handle<UiRect> rect = Content_Nromal->GetComponent<UiRect>();
    const Handle<GridLayout> grid = Content_Nromal->GetComponent<GridLayout>();
    if (!rect || !grid) return;
    const int count = Content_Nromal->ChildCount();
    const Vec2 frame = rect->Size();
    const Vec2 cell = grid->CellSize();
    const Vec2 gap = grid->Spacing();
    // An empty grid has to leave here: the clamp to 1..count below needs a count of at least 1. A
    // frame smaller than one cell is left as it is too.
    if (count == 0 || frame.x < cell.x || frame.y < cell.y) return;
    // The last cell needs no gap after it, so one gap is added to the width first. A frame of 440
    // with cells of 100 and gaps of 10 gives 450 / 110, so 4 columns.
    const int shownColumns = std::max(1, static_cast<int>((frame.x + gap.x) / (cell.x + gap.x)));
    // Two rows of 100 with a gap of 10 take 2 * 110 - 10 = 210. In a frame of 300 that leaves 90,
    // and the box is shortened by those 90.
    const float rowsHeight = static_cast<float>(RewardRows(count, shownColumns)) * (cell.y + gap.y) - gap.y;
    if (rowsHeight <= frame.y) {
        // Rows that leave room under them: the box ends under its last row.
        const Handle<Node> box = Content_Nromal->Parent();
        if (const auto boxRect = box ? box->GetComponent<UiRect>() : Handle<UiRect>()) {
            boxRect->SetSize(UiAxis::eAxisY, boxRect->Height() - (frame.y - rowsHeight));
        }
        return;
    }
    // The cells' counts are printed inside them, so the largest scale keeps them readable: the gaps close first.
    constexpr float kStep = 0.01f;
    // 70 steps of 0.01 lead from full size down to a scale of 0.3.
    constexpr int kSteps = 70;
    for (int step = 0; step <= kSteps; ++step) {
        const float scale = 1.f - kStep * static_cast<float>(step);
        // Measured in the grid's own units, a smaller scale means more room: at 0.5 a frame of 400
        // holds 800.
        const Vec2 room = frame / scale;
        // Takes as many columns as the tightest gap allows, which keeps the rows few. GapToFit
        // then widens the gaps again, up to the layout's own.
        const int columns =
            std::clamp(static_cast<int>((room.x + kTightestRewardGap) / (cell.x + kTightestRewardGap)), 1, count);
        const int rows = RewardRows(count, columns);
        const std::optional<float> across = GapToFit(room.x, cell.x, columns, gap.x);
        const std::optional<float> down = GapToFit(room.y, cell.y, rows, gap.y);
        // So many that nothing fits are shown at the smallest scale, running over the frame's foot.
        if ((!across || !down) && step < kSteps) continue;
        grid->SetColumns(columns);
        // Rows stand no further apart than columns.
        const float acrossGap = across.value_or(kTightestRewardGap);
        grid->SetSpacing(Vec2(acrossGap, std::min(acrossGap, down.value_or(kTightestRewardGap))));
        // A stretched rectangle grows about its middle, so the scaled grid keeps the frame's place.
        rect->SetSizeDelta(rect->SizeDelta() + room - frame);
        Content_Nromal->SetLocalScale(Vec3(scale, scale, 1.f));
        return;
    }
}

void UI_GameOver::FollowRewardsBox() {
    const Handle<Node> box = Content_Nromal ? Content_Nromal->Parent() : Handle<Node>();
    const auto boxRect = box ? box->GetComponent<UiRect>() : Handle<UiRect>();
    if (!boxRect) return;
    const Node& window = GetNode();
    const float boxFoot = boxRect->BoundsIn(window).y;
    // The double reward and the faster gold share one place, a row's gap under the rewards however tall they are.
    for (Node* row : {Content_Double.Get(), TimeReward_Upgrade.Get()}) {
        const auto rect = row ? row->GetComponent<UiRect>() : Handle<UiRect>();
        if (!rect) continue;
        const Rect place = rect->BoundsIn(window);
        // Here y is a part's foot and y + height its top. With the box's foot at 500 and the row's
        // top at 530 the move is 500 - 24 - 530 = -54, so the row goes down and its top ends at
        // 476.
        Raise(*row, boxFoot - kColumnGap - (place.y + place.height));
    }
}

void UI_GameOver::CloseUpButtons() {
    const Node& window = GetNode();
    const Handle<Node> box = Content_Nromal ? Content_Nromal->Parent() : Handle<Node>();
    const Handle<Node> buttons = window.FindDescendant("Buttons");
    // Call this once the rows have come in, since it measures only what is active then. It does
    // nothing while Level_Normal is hidden.
    if (!box || !buttons || !Level_Normal || !Level_Normal->IsActive()) return;
    const auto footOf = [&window](const Node& part) { return part.GetComponent<UiRect>()->BoundsIn(window).y; };
    // The y axis points up, so the lowest foot is the smallest value. Hidden rows are skipped, or
    // the buttons would keep a gap for something that is not seen.
    float lowest = footOf(*box);
    for (Node* row : {Content_Double.Get(), TimeReward_Upgrade.Get()}) {
        if (row && row->IsActive()) lowest = std::min(lowest, footOf(*row));
    }
    if (UpgradeControl && UpgradeControl->IsActive()) {
        const Rect place = UpgradeControl->GetComponent<UiRect>()->BoundsIn(window);
        const float rise = lowest - kColumnGap - (place.y + place.height);
        // Parts only move up here. The foot is read again afterwards, since the buttons follow the
        // control's new place.
        if (rise > 0.f) Raise(*UpgradeControl, rise);
        lowest = footOf(*UpgradeControl);
    }
    // Continue stands under the last row that came in, not at the screen's foot under an empty band.
    const Rect row = buttons->GetComponent<UiRect>()->BoundsIn(window);
    // With the lowest foot at 400 and the buttons' top at 250 the rise is 400 - 48 - 250 = 102. A
    // negative rise would push the buttons down, so it is ignored.
    const float rise = lowest - kButtonsGap - (row.y + row.height);
    if (rise > 0.f) Raise(*buttons, rise);
}

void UI_GameOver::SettleStageRecords() {
    CurrentBattle& battle = Battle();
    if (!battle.IsNormalModeType()) return;
    isNewPass = Manager<BattleResult>().IsUnluckStage;
    const bool cleared = curStageData && maxWave == curStageData->mWaveCount_;
    if (cleared) RecordClearTime();
    const auto pilot = Running<Roster>().GetCurPilotData();
    // The pilot's voice is heard from the pilot-upgrade stage on, or earlier if the tutorial mark
    // lifts that limit.
    if (curStageData && pilot &&
        (curStageData->mSortId_ >= UnlockStages::UL_PilotUpgrade ||
         Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_)) {
        Manager<GameSounds>().PlaySoundsFramePath(cleared ? pilot->mSound_Victory : pilot->mSound_Fail, true);
    }
    if (cleared) {
        Manager<BehaviourOffers>().mFailedInCurMaxLevelTimes_ = 0;
    } else if (curStageData && curStageData->mSortId_ == Running<PlayerProgress>().mAchieveStage_) {
        if (!Manager<PersonFields>().mPopLevelFailedGiftTag_)
            Manager<SettlementMarks>().mReadyToPopLevelFaildGiftTag_ = true;
        // Raised before it is sent, so the property includes this defeat.
        const int failures = ++Manager<BehaviourOffers>().mFailedInCurMaxLevelTimes_;
        analytics::SetUserProperty("max_chapter_fail", failures);
    }
    SaveSection(ArchiveSection::eUserProperties);
}

void UI_GameOver::KeepModeMarks() {
    CurrentBattle& battle = Battle();
    SweepRecords& sweeps = Manager<SweepRecords>();
    if (battle.IsMode(eHonorRoadMode)) {
        Manager<HonorRoad>().IsNeedShowMainHonorRoadUI = true;
    } else if (battle.IsMode(eEndlessMode)) {
        mEndlessTime_ = Running<PlayerProgress>().mEndlessTime_;
        mEndlessWave_ = Running<PlayerProgress>().mEndlessWave_;
        Manager<EndlessRecord>().IsNeedShowMainEndlessUI = true;
        if (maxWave > kEndlessRecordWaves) {
            // The best wave can only grow: a later, shorter run keeps the old record.
            sweeps.mEndlessMaxWave_ = std::max(sweeps.mEndlessMaxWave_, maxWave);
            sweeps.AddSweepTypeUnlockTag(SweepType::ST_endless);
        }
    } else if (battle.IsMode(eActivityMode)) {
        if (battle.IsBallActivity()) {
            Manager<SettlementMarks>().mIsNeedShowBallActivity_ = true;
        } else if (battle.IsTrialFieldActivity()) {
            Manager<SettlementMarks>().mIsNeedShowTrialFieldActivity_ = true;
        } else {
            Manager<EndlessRecord>().IsNeedShowActvityPage = true;
        }
        // These three rows match those whose report names a sweep. The local mark, too, needs all
        // the waves.
        const bool whole = curStageData && maxWave == curStageData->mWaveCount_;
        const int row = battle.mActivityModeType_;
        if (whole && row == kBossRushRow) sweeps.AddSweepTypeUnlockTag(SweepType::ST_bossRush);
        if (whole && row == kChaseRow) sweeps.AddSweepTypeUnlockTag(SweepType::ST_chase);
        if (whole && row == kAnnihilateRow) sweeps.AddSweepTypeUnlockTag(SweepType::ST_annihulate);
    }
    // An honour-road battle leaves both copies untouched.
    if (!battle.IsMode(eHonorRoadMode)) {
        mTempSaveAchieveStage_ = Running<PlayerProgress>().mAchieveStage_;
        mTempSaveAchieveWave_ = Running<PlayerProgress>().mAchieveWave_;
    }
}

void UI_GameOver::SettleOutcome() {
    CurrentBattle& battle = Battle();
    HalfProgress& half = Manager<HalfProgress>();
    SettlementMarks& marks = Manager<SettlementMarks>();
    // Without stage data the battle counts as lost, whatever the waves.
    const bool won = curStageData && maxWave >= curStageData->mWaveCount_;
    // Activities and first-play battles stay out of the failure count and the last-level figures.
    const bool counted = !battle.IsMode(eActivityMode) && !battle.IsMode(eFirstPlayMode);
    const bool furthest = battle.mCurrentStageIndex_ == Running<PlayerProgress>().mAchieveStage_;
    if (won) {
        Manager<AnalyticsEvents>().doFirstPassStageDoDotLogic();
        // Two cases can ask for the same section, so the wish is gathered and the section is
        // written at most once.
        bool save = false;
        if (battle.IsNormalModeType()) {
            marks.mNormalStageFailedCountForEquipTutor_ = 0;
            if (furthest) {
                // Winning the furthest stage draws a new failure goal and starts its count at
                // zero, so the failures on one stage do not carry over to the next.
                half.mHalfStageGoalRandFailedNum = Random::Range(kLeastHalfFailures, kMostHalfFailures);
                half.mHalfStageFialedCount = 0;
                half.ClearHalfProgress();
            }
            save = true;
        }
        if (counted) {
            battle.mPassStageFailTimes_ = 0;
            save = true;
        }
        if (save) SaveSection(ArchiveSection::eOtherInfo);
    } else {
        if (battle.IsNormalModeType()) {
            ++marks.mNormalStageFailedCountForEquipTutor_;
            const bool noExtraLife = !Running<Storage>().IsItemExistInStorage(ItemType::eMoreLife);
            // Whole-number division rounds down: of 21 waves, 10 are enough to count as half. The
            // count stops at the drawn goal, and it does not grow while the storage holds an extra
            // life.
            if (furthest && curStageData && maxWave >= curStageData->mWaveCount_ / 2 && noExtraLife &&
                half.mHalfStageFialedCount < half.mHalfStageGoalRandFailedNum) {
                ++half.mHalfStageFialedCount;
            }
        }
        if (counted) {
            int& failures = battle.mPassStageFailTimes_;
            // The value -1 stays as it is. Otherwise the count runs 1, 2, 3 and starts again at 1.
            if (failures != -1) failures = failures < kMostPassFailures ? failures + 1 : 1;
            Manager<AnalyticsCounters>().mLastLevel_ = battle.mCurrentStageIndex_;
            // Names the wave after the last one passed: with 4 passed it stores 5.
            Manager<AnalyticsCounters>().mLastWave_ = maxWave + 1;
            SaveSection(ArchiveSection::eAnalyticsCounters);
            SaveSection(ArchiveSection::eOtherInfo);
        }
    }
    // Won or lost, the lists go. SendReport fills its requests from them, so no report of this
    // battle may be sent after this.
    Manager<BattleScore>().ClearNormalLevelAboutData();
}

void UI_GameOver::ExitAndBackToMainMenu() {
    // The buttons, the back key, a failed answer and used-up reports all lead here. The exchange
    // lets the first call through and turns later ones away, so the battle is ended and the
    // curtain opened once.
    if (std::exchange(mIsExit, true)) return;
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, kName, true);
    Battle().SetGameState(GameState::eEndPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

void UI_GameOver::Update() {
    // The battle behind stops within a few frames, whatever eased it.
    const float scale = Time::Scale();
    if (scale > 0.f) {
        // A frame of 0.004 seconds gives 0.4, so a scale of 0.5 drops to 0.3. The upper bound of 1
        // keeps a long frame from carrying the scale below zero.
        const float t = std::clamp(Time::Delta() * 100.f, 0.f, 1.f);
        Time::SetScale(std::lerp(scale, 0.f, t));
    }
}

REGISTER_CLASS(UI_GameOver, UI_WindowBase);
