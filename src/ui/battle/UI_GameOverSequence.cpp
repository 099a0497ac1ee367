// The count-up of the settlement: wave or clearance, records, rank experience, the mode's panel, the share of players
// beaten, the reward cells, the doubled coins, the idle gold and the gems' gold. Every wait is on real time, since the
// battle behind has stopped, and a tap anywhere cuts each one short.

#include <cmath>

#include "data/Edition.h"
#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/base/Format.h"
#include "engine/core/runtime/Settings.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/HonorRoad.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/PersonFields.h"
#include "ui/battle/UI_GameOver.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/menu/prompts/UI_Rating.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

using enum GameModeType;

// Shared by most pops and fades here; the waits paired with them use the same constant, so
// changing it keeps motion and pause in step.
constexpr float kPopSeconds = 0.3f;
constexpr int kWaveCountStep = 50;
constexpr int kManyWaves = 100;
// The two rates meet at kLargeExp: 36'000 / 90 is 400, the small step. Change one of these three
// alone and the count-up's speed jumps at the threshold.
constexpr int kSmallExpStep = 400;
constexpr int kLargeExp = 36'000;
constexpr int kExpSteps = 90;
constexpr int kExpTickEvery = 5;
constexpr int kClearanceAnnouncementStage = 42;
constexpr int kMostRatingTimes = 2;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

void PlaySound(OrvelGameDataId id) {
    Manager<GameSounds>().PlaySound(id);
}

void SetShown(Handle<Node> node, bool shown = true) {
    if (node) node->SetActive(shown);
}

}  // namespace

// With the skip already on, the callback runs here at once and again when the second look finds
// the skip, so whatever is passed must bear being run twice. If the time simply runs out, it isn't
// run at all.
Wait UI_GameOver::WaitForSecondsOrMonitorSkipStat(float seconds, bool isSelfUpdate, std::function<bool()> checkAction,
                                                  std::function<void()> call) {
    if (checkAction() && call) call();
    // The count lives behind a shared pointer because the lambda isn't mutable, and so that copies
    // of it go on with one count. The value -1 marks that no look has been taken yet.
    auto elapsed = std::make_shared<float>(-1.f);
    return Until([seconds, isSelfUpdate, checkAction = std::move(checkAction), call = std::move(call), elapsed] {
        // The first look is before the frame is over: a wait is at least a frame long.
        if (*elapsed < 0.f) {
            *elapsed = 0.f;
            return false;
        }
        // The time is tested before this frame's delta is added. For 0.5 seconds at 0.25 a frame,
        // the first look sets 0, the second and third add up to 0.5, and the fourth ends the wait.
        const bool skipped = checkAction();
        if (skipped || *elapsed >= seconds) {
            if (skipped && call) call();
            return true;
        }
        *elapsed += isSelfUpdate ? Time::RealDelta() : Time::Delta();
        return false;
    });
}

// The flag is read afresh on every look, so a tap ends the wait under way. While the flag stays
// set, the waits after it end on their second look, and the sequence runs through its remaining
// steps without leaving one out.
Wait UI_GameOver::SkippableWait(float seconds, std::function<void()> call) {
    return WaitForSecondsOrMonitorSkipStat(seconds, true, [this] { return mIsSkipStatAnim; }, std::move(call));
}

// Grows the node from nothing to full size with a slight overshoot. The tween carries the node as
// its id, which is how the skip callbacks find it through Tweens::On and complete it. A null node
// is ignored.
void UI_GameOver::Pop(Handle<Node> node, float seconds) {
    if (!node) return;
    node->SetActive(true);
    node->SetLocalScale(Vec3(0.f));
    Tween(this).Scale(node, 1.f, seconds).SetEase(Ease::eOutBack).RealTime().SetId(node);
}

// Runs the settlement from top to bottom as one coroutine. Later steps lean on earlier ones:
// mIsNewBest_ decides the idle gold panel and the rating marks, and the count of experience must
// be through before the rewards are shown.
Routine UI_GameOver::ShowEffect() {
    mTempScore_ = 0;
    const bool isScrollMap = curStageData && curStageData->mStageType_ == StageType::eScrollMap;
    SetShown(WaveInfo.Get(), false);
    SetShown(Clearance.Get(), false);
    co_await SkippableWait(0.6f);

    if (const Handle<Node> proto = Manager<SceneRegistry>().GetProtoTypeObject("WaveBgParticle");
        proto && Text_TMP_WaveNum) {
        mWaveBgParticle = PoolManager::GetInstance()->GetPoolObject(proto);
        if (mWaveBgParticle) {
            // The parent goes first, since the position and scale after it are relative to it. The
            // particle hangs beside the wave number, under the same parent, and not under the
            // number itself.
            mWaveBgParticle->SetParent(Text_TMP_WaveNum->GetNode().Parent(), Keep::eLocal);
            mWaveBgParticle->SetLocalPosition(Vec3(-5.f, 47.f, 0.f));
            mWaveBgParticle->SetLocalScale(Vec3(100.f));
        }
    }
    mFinalScore_ = Manager<BattleScore>().GetLevelScore();
    co_await OpenWaveOrClearance(isScrollMap);

    // Kept in a member because two later steps ask again: the idle gold panel and the rating marks
    // near the end.
    mIsNewBest_ = UpdateRecords();
    if (mIsNewBest_) {
        PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_NewBest_String);
        if (Text_TMP_Wave) Text_TMP_Wave->GetNode().SetActive(false);
        Pop(Text_TMP_NewBest.Get(), 0.5f);
        Pop(Text_WB_NewBest.Get(), 0.5f);
        // A tap finishes both labels' pops at once, or they would still be growing while the
        // experience bar comes in.
        co_await SkippableWait(0.5f, [this] {
            for (const auto& node : {Text_TMP_NewBest.Get(), Text_WB_NewBest.Get()}) Tweens::On(node).Complete();
        });
    }

    if (LevelExp_FillArea) {
        // Hidden until now, or the window's own entrance would show it empty, with no figure, from the start.
        LevelExp_FillArea->GetNode().SetActive(true);
        if (const auto base = LevelExp_FillArea->GetNode().GetComponent<UI_Base>()) base->RunEnterAction(false);
    }
    // The bar comes in with the figure it counts from, and not blank until the count-up's first step.
    ShowExperience();
    co_await SkippableWait(0.3f);
    co_await CountExperience();

    if (Battle().IsMode(eEndlessMode)) SubmitEndlessScore();
    co_await ShowModePanel(isScrollMap);

    // These three modes have no share of players to show; ShareOfPlayersBeaten has no formula of
    // its own for them.
    if (!Battle().IsMode(eActivityMode) && !Battle().IsMode(eFirstPlayMode) && !Battle().IsMode(eEndlessMode) &&
        Text_BeatPlayer) {
        Text_BeatPlayer->Format(ShareOfPlayersBeaten());
        Pop(Handle(&Text_BeatPlayer->GetNode()));
        co_await SkippableWait(kPopSeconds);
    }

    if (Title) {
        Title->SetActive(true);
        if (const auto base = Title->GetComponent<UI_Base>()) base->RunEnterAction(false);
    }
    co_await SkippableWait(kPopSeconds);
    co_await ShowRewardCells();

    // Looks at what really hangs in the container, not at mItemList or mEquipList. The frame has
    // to be opened here as well, because ShowRewardCells opens it only when it has a cell to pop.
    if (Content_Nromal && !Content_Nromal->FirstChild() && Text_NotYet) {
        ShowRewardsFrame();
        Text_NotYet->GetNode().SetActive(true);
        Tween(this).Fade(Handle<Graphic>(*Text_NotYet), 1.f, kPopSeconds).SetEase(Ease::eOutBack).RealTime();
        co_await SkippableWait(0.2f);
    }

    if (mDoubleCoinCount > 0 && Battle().IsNormalModeType() && Content_Double) {
        DoubleCoinItem = ItemNormal::CreateItemFromPool(ItemData::CreateGoldItem(mDoubleCoinCount));
        if (DoubleCoinItem) {
            DoubleCoinItem->GetNode().SetParent(Handle(&*Content_Double), Keep::eLocal);
            DoubleCoinItem->GetNode().SetLocalPosition(Vec3(0.f));
            // The cell waits at size zero while its panel makes its entrance, and is popped after
            // that. Without this it would be seen at full size first and then jump back to
            // nothing.
            DoubleCoinItem->GetNode().SetLocalScale(Vec3(0.f));
            DoubleCoinItem->SetClickEnable(true);
        }
        Content_Double->SetActive(true);
        if (const auto base = Content_Double->GetComponent<UI_Base>()) base->RunEnterAction(false);
        co_await SkippableWait(kPopSeconds);
        if (DoubleCoinItem) Pop(Handle(&DoubleCoinItem->GetNode()));
        if (CoinBone) {
            CoinBone->GetNode().SetActive(true);
            CoinBone->Play("animation3");
            CoinBone->Queue("animation2", true);
        }
        co_await SkippableWait(0.2f);
    }

    // UpdateRecords gives true in normal, endless and activity modes alone, so with the last two
    // ruled out this panel belongs to a new best in a normal stage.
    if (mIsNewBest_ && !Battle().IsMode(eActivityMode) && !Battle().IsMode(eEndlessMode) && TimeReward_Upgrade) {
        if (Text_TMP_Befor) Text_TMP_Befor->Format(mBeforeTimeRewardV_);
        if (Text_TMP_After) Text_TMP_After->Format(mAfterTimeRewardV_);
        TimeReward_Upgrade->SetActive(true);
        if (Text_TimeReward) {
            Tween(this).Scale(Handle(&*Text_TimeReward), 1.f, kPopSeconds).SetEase(Ease::eOutBack).RealTime();
        }
        co_await SkippableWait(0.2f);
        SetShown(Talent_UpgradeValue.Get());
        const auto fadeIn = [this](Handle<Graphic> graphic) {
            if (graphic) Tween(this).Fade(graphic, 1.f, kPopSeconds).RealTime();
        };
        if (Text_TMP_Befor) fadeIn(Handle<Graphic>(*Text_TMP_Befor));
        co_await SkippableWait(0.3f);
        if (Img_Arrow) fadeIn(Img_Arrow->GetComponent<Graphic>());
        co_await SkippableWait(0.2f);
        if (Text_TMP_After) fadeIn(Handle<Graphic>(*Text_TMP_After));
        co_await SkippableWait(0.5f);
        const int sortId = curStageData ? curStageData->mSortId_ : 0;
        // Both numbers are padded to eight digits and joined without a separator: sort id 3 with
        // wave 12 gives "value,0000000300000012". The fixed width is what lets them be told apart
        // again.
        analytics::TrackEvent(Manager<FailureOffer>().mIsPayPlayer_ ? "purchase_level" : "normal_level",
                              fmt::format("value,{:08}{:08}", sortId, maxWave));
    }

    if (!mIsSkipStatAnim) co_await NextFrame();
    co_await ExchangeExpGems();

    // The menu's rule of which stages ask for a rating holds here too: the one after sort id 1 would meet a new
    // player before the chest lesson.
    if (curStageData &&
        UI_Rating::OfferAfterStage(curStageData->mSortId_, isNewPass, maxWave >= curStageData->mWaveCount_)) {
        // The sequence stands still until the rating window is gone, so the buttons don't come up
        // beneath it. If no window is found, it goes straight on.
        if (const Handle<Node> rating = UI_Manager::GetInstance()->GetWindow(UI_Rating::NAME)) {
            co_await UntilDestroyed(rating);
        }
    }

    if (Battle().IsNormalModeType() && Battle().IsLevelDefeat && curStageData && curStageData->mSortId_ > 1 &&
        UpgradeControl) {
        UpgradeControl->SetActive(true);
        CheckUpgradeDetail();
    }
    // The button comes after ExchangeExpGems has put the gems' gold in the wallet and after the
    // rank rewards have been closed, so leaving by it cuts neither off.
    if (Btn_Ok) {
        CloseUpButtons();
        Btn_Ok->GetNode().SetActive(true);
        if (const auto base = Btn_Ok->GetNode().GetComponent<UI_Base>()) base->RunEnterAction(false);
    }
    MovieTicketAboutLogic();

    if (Battle().IsNormalModeType() && Manager<PersonFields>().mIsCanPopUpRate_) {
        SettlementMarks& settled = Manager<SettlementMarks>();
        MenuMarks& marks = Manager<MenuMarks>();
        // Tested before the count below is raised, so the run that brings it from 2 to 3 is
        // handled by the second block. Later runs come through here, and ask only when the stage's
        // last wave was reached.
        if (marks.mNewBestTimes_ > kMostRatingTimes && curStageData && maxWave >= curStageData->mWaveCount_) {
            settled.IsPopUpRate = true;
        }
        // The count stops at 3, one past kMostRatingTimes: new bests one and two are just saved,
        // and the third also raises the flag. After that this block no longer runs.
        if (mIsNewBest_ && marks.mNewBestTimes_ <= kMostRatingTimes) {
            ++marks.mNewBestTimes_;
            SaveSection(ArchiveSection::eOtherInfo);
            if (marks.mNewBestTimes_ > kMostRatingTimes) settled.IsPopUpRate = true;
        }
    }
    // Set last, after every wait and grant above, so that it tells a finished sequence from one
    // still under way.
    mSequenceOver_ = true;
}

// Picks one of three openings: the scroll map's own, the clearance, or the wave number. Honor road
// takes part in the last two with its count of levels in place of the wave.
Routine UI_GameOver::OpenWaveOrClearance(bool isScrollMap) {
    CurrentBattle& battle = Battle();
    if (isScrollMap) {
        co_await OpenScrollMapStage();
        co_return;
    }
    // Clearing means reaching exactly the stage's last wave. First play, endless and world boss
    // runs are kept out even when the numbers agree, and with no stage data the run counts as not
    // cleared.
    const bool cleared = curStageData && maxWave == curStageData->mWaveCount_ && !battle.IsMode(eFirstPlayMode) &&
                         !battle.IsMode(eEndlessMode) && curStageData->mActivityType_ != ActivityType::eWorldBoss;
    HonorRoad& road = Manager<HonorRoad>();
    if (cleared) {
        if (battle.IsMode(eHonorRoadMode)) {
            SetShown(WaveInfo.Get());
            if (Text_TMP_Stage) Text_TMP_Stage->GetNode().SetActive(false);
            if (Text_TMP_Wave) Text_TMP_Wave->GetNode().SetActive(false);
            // The text is set before the update on the next line; the share of players beaten is
            // worked out later and reads the count after it.
            if (Text_TMP_WaveNum) Text_TMP_WaveNum->SetText(std::to_string(road.GetHonorRoadCompleteLevelNum()));
            road.UpdateHonorRoadCompleteLevelNum();
            co_await SkippableWait(1.5f);
            co_return;
        }
        PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Clearance_String);
        if (ClearanceBone) {
            ClearanceBone->Play("js");
            ClearanceBone->Queue("js2", true);
        }
        SetShown(Clearance.Get());
        // The "stage_42" setting makes this a one-time step: the first clearance finds 0 and
        // writes 1, and later ones find the 1 and pass by.
        if (curStageData->mSortId_ == kClearanceAnnouncementStage && Settings::Current().GetInt("stage_42", 0) == 0) {
            Settings::Current().SetInt("stage_42", 1);
            Settings::Current().SetInt("isClearanceAnnouncement", 10);
        }
        co_await SkippableWait(1.5f);
        co_return;
    }
    SetShown(WaveInfo.Get());
    if (battle.IsMode(eHonorRoadMode)) {
        if (Text_TMP_Stage) Text_TMP_Stage->GetNode().SetActive(false);
        if (Text_TMP_Wave) Text_TMP_Wave->GetNode().SetActive(false);
        if (Text_TMP_WaveNum) Text_TMP_WaveNum->SetText(std::to_string(road.GetHonorRoadCompleteLevelNum()));
        co_await SkippableWait(0.05f);
        co_return;
    }
    // Up to 100 waves are counted one by one. Above that the step is the wave count over 50,
    // rounded up: 120 waves give (120 + 49) / 50 = 3, so 40 steps from zero, and a long run never
    // takes more than 50.
    const int step = maxWave > kManyWaves ? (maxWave + kWaveCountStep - 1) / kWaveCountStep : 1;
    while (curWave < maxWave) {
        PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Gameover_Wave_String);
        // The last step is cut to land on maxWave: at step 3, a count to 121 goes from 120 to 121
        // and not to 123.
        curWave = std::min(maxWave, curWave + step);
        if (Text_TMP_WaveNum) Text_TMP_WaveNum->SetText(std::to_string(curWave));
        co_await SkippableWait(0.05f);
    }
}

// Tells whether this run is a new best, by the mode's own measure. In normal modes it compares and
// stores nothing; endless mode hands its result to the player's progress, and activity mode saves
// its section whether or not the record fell.
bool UI_GameOver::UpdateRecords() {
    CurrentBattle& battle = Battle();
    if (battle.IsNormalModeType()) {
        // Compares with the values in the mTempSave members. With stage 5 and wave 20 there, wave
        // 21 of stage 5 is a new best, while wave 20 again or any wave of stage 4 is not.
        return curStageData && curStageData->mSortId_ >= mTempSaveAchieveStage_ && mTempSaveAchieveWave_ < maxWave;
    }
    if (battle.IsMode(eEndlessMode)) {
        // A started second counts as a whole one: 61.2 seconds are recorded as 62.
        return Running<PlayerProgress>().UpdateEndlessData(maxWave, static_cast<int>(std::ceil(battle.TimeInBattle())));
    }
    if (battle.IsMode(eActivityMode)) {
        const bool best = RecordWorldBossOrBossRush();
        SaveSection(ArchiveSection::eOtherInfo);
        return best;
    }
    return false;
}

void UI_GameOver::ShowExperience() {
    if (Text_TMP_LevelExp) {
        Text_TMP_LevelExp->GetNode().SetActive(true);
        Text_TMP_LevelExp->SetText(fmt::format("{}/{}", curExp, rankExp));
    }
    // A rank that asks for no experience shows a full bar, which also avoids dividing by zero.
    // Otherwise 300 of 1200 fills a quarter.
    if (LevelExp_FillArea) LevelExp_FillArea->SetValue(rankExp > 0 ? static_cast<float>(curExp) / rankExp : 1.f);
}

// Moves willGetExp into curExp step by step, stopping at each rank's edge so that ranks are gained
// one at a time, each with its reward.
Routine UI_GameOver::CountExperience() {
    const int step = willGetExp < kLargeExp ? kSmallExpStep : willGetExp / kExpSteps;
    int steps = 0;
    const auto showExp = [this] { ShowExperience(); };
    while (willGetExp >= 1) {
        if (++steps % kExpTickEvery == 0) PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Gameover_Exp_String);
        const int toLevel = rankExp - curExp;
        // After a tap the whole remainder is offered at once, but the next line still cuts it at
        // the rank's edge, so no rank-up or its gems are jumped over.
        const int base = mIsSkipStatAnim ? willGetExp : step;
        const int amount = toLevel > 0 && toLevel < base ? toLevel : base;
        // With 900 of 1000 and 700 to come at step 400, the first step takes 100 and the rank
        // rises with 600 left. The next takes 400, and the last adds only the 200 left while 400
        // is taken off, so willGetExp may end below zero; hence the loop's test for at least 1.
        curExp += std::min(amount, willGetExp);
        willGetExp -= amount;
        if (curExp >= rankExp) {
            // rankLevel can go one above mMaxRankLevel_ and no further. There the count ends, and
            // what is left in willGetExp is not counted.
            if (Running<PlayerProgress>().mMaxRankLevel_ < rankLevel) break;
            ++rankLevel;
            // Drawn while curExp still holds the old rank's full amount, so the bar is seen full
            // before it starts over. The subtraction must also come before rankExp is replaced, as
            // it takes off the old rank's need.
            showExp();
            curExp -= rankExp;
            rankExp = PlayerProgress::GetRankUpgradeExp(rankLevel - 1);
            if (Text_TMP_Level) Text_TMP_Level->SetText(std::to_string(rankLevel));
            // The reward window grants the new rank's gems; without it they are granted all the same.
            const Handle<Node> reward = OpenBattleWindow("UI_LevelUp_Reward");
            const auto window = reward ? reward->GetComponent<UI_LevelUp_Reward>() : nullptr;
            if (window) {
                window->InitWithData(rankLevel);
            } else {
                settlement::GrantRankUpGems(rankLevel);
            }
            // The count pauses while the reward is on screen. Several ranks gained in one battle
            // therefore open their windows one after another, not on top of each other.
            if (reward) co_await UntilDestroyed(reward);
        }
        showExp();
        co_await SkippableWait(0.016f);
    }
}

// A figure made from the player's own progress, held between 0 and 99. Without stage data it is 0,
// except on the honor road, which doesn't need any.
int UI_GameOver::ShareOfPlayersBeaten() const {
    int percent = 0;
    if (Battle().IsMode(eHonorRoadMode)) {
        percent = static_cast<int>(std::floor(static_cast<float>(Manager<HonorRoad>().GetHonorRoadCompleteLevelNum()) /
                                              HonorRoad::mHonorRoadAllLevelCount_ * 50.f)) +
                  50;
    } else if (curStageData && curStageData->mSortId_ == 0) {
        // Five points a wave: wave 12 gives 60, and from wave 20 on the clamp holds it at 99.
        percent = maxWave * 5;
    } else if (curStageData) {
        const StageCatalogue& stages = Running<StageCatalogue>();
        int all = 0;
        for (const auto& stage : stages.GetAllStageData()) all += stage ? stage->mWaveCount_ : 0;
        const int before =
            curStageData->mSortId_ - 1 > 0 ? stages.GetStageWaveCountByIndex(curStageData->mSortId_ - 1) : 0;
        // Other stages start from 50 and earn up to 50 more by waves. With 1000 waves in all, 20
        // reached and 30 from before, 50 / 1000 * 50 is 2.5, floored to 2, so the text says 52.
        percent = all > 0 ? static_cast<int>(std::floor(50.f / all * (maxWave + before))) + 50 : 50;
    }
    return std::clamp(percent, 0, 99);
}

Routine UI_GameOver::ShowRewardCells() {
    std::vector<Handle<Node>> cells;
    for (const auto& cell : mItemList) {
        if (cell) cells.push_back(Handle(&cell->GetNode()));
    }
    for (const auto& cell : mEquipList) {
        if (cell) cells.push_back(Handle(&cell->GetNode()));
    }
    for (const Handle<Node>& cell : cells) {
        // The handles were gathered before the waits, and a cell may have gone during one of them,
        // so each is tested again just before its pop.
        if (!cell) continue;
        ShowRewardsFrame();
        Pop(cell);
        co_await SkippableWait(0.2f, [cell] { Tweens::On(cell).Complete(); });
        PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Gameover_Item_String);
    }
}

// May be called for each cell: once the frame is active it returns at once, so the entrance plays
// a single time.
void UI_GameOver::ShowRewardsFrame() {
    if (!Rewards_Frame || Rewards_Frame->IsActiveSelf()) return;
    Rewards_Frame->SetActive(true);
    if (const auto base = Rewards_Frame->GetComponent<UI_Base>()) base->RunEnterAction(false);
}

Routine UI_GameOver::ExchangeExpGems() {
    if (!mExpItem || !mGoods_.expGems) co_return;
    const int gold = settlement::ExpGemGold(mGoods_.expGems->mCount_, mExchangeCoin_);
    // The gold is in the wallet before the cell changes and before the wait below, so a window
    // closed during that wait costs the player nothing.
    Running<Wallet>().ChangeGoldOrDiamondWithEventName(ItemType::eGold, gold, true);
    mExpItem->ReloadWithData(ItemData::CreateGoldItem(gold), 0.8f);
    // Two gold cells stand side by side from here on: the traded one keeps the experience's picture in its corner,
    // and the line under them names the trade.
    mExpItem->ShowTradedFrom(*mGoods_.expGems);
    if (Text_ExpToGold) {
        Text_ExpToGold->Format(gold);
        Text_ExpToGold->GetNode().SetActive(true);
        Pop(Handle(&Text_ExpToGold->GetNode()));
    }
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "gameOver_expToCoin", gold, false, false);
    co_await SkippableWait(1.f);
}
