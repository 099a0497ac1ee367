/*
 * Pays out a collected sweep and then plays its result. Show creates the window and hands the data
 * over through InitData, which has to come before Init, because Init grants from the stored
 * rewards straight away. Apart from the level-up reward, the player's state is changed in Init, so
 * ShowGetExp afterwards replays the gain from a copy of the old rank. Hurrying sets a flag and the
 * global time scale; the timed waits in the routine watch the flag, and OnDisposed puts the scale
 * back.
 */
#include "ui/modes/sweep/UI_Sweep_Over.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/SettlementRewards.h"
#include "game/flow/show/GameSounds.h"
#include "game/session/Counts.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

constexpr float kStepSeconds = 0.3f;
// The next three numbers meet without a jump: 36,000 / 90 is 400, the small step. Below the limit
// the step stays at 400; above it the step grows instead of the number of steps, so 72,000 goes in
// steps of 800.
constexpr int kSmallExpStep = 400;
constexpr int kLargeExp = 36'000;
constexpr int kExpSteps = 90;
constexpr int kExpTickEvery = 5;

// Numbers of the texts that Tips::GetShowText looks up for the modes' names.
constexpr int kEndlessName = 80;
constexpr int kAnnihilateName = 101;
constexpr int kChaseName = 102;
constexpr int kBossRushName = 103;
constexpr int kIllegalZoneName = 105;

/// The names that the goods' analytics give each kind of sweep.
std::string_view SweepTypeName(SweepType type) {
    // The result becomes part of the analytics action in GrantRewards, so the strings are data and
    // keep the enumerators' exact spelling. A value that matches no case ends as ST_none.
    switch (type) {
        case SweepType::ST_endless:
            return "ST_endless";
        case SweepType::ST_bossRush:
            return "ST_bossRush";
        case SweepType::ST_annihulate:
            return "ST_annihulate";
        case SweepType::ST_chase:
            return "ST_chase";
        case SweepType::ST_illegalZone:
            return "ST_illegalZone";
        case SweepType::ST_MainTrace:
            return "ST_MainTrace";
        case SweepType::ST_none:
            break;
    }
    return "ST_none";
}

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// The node is activated before its entrance is run. One without a UI_Base component simply
// appears.
void Enter(Node* node) {
    if (!node) return;
    node->SetActive(true);
    if (const auto base = node->GetComponent<UI_Base>()) base->RunEnterAction(false);
}

}  // namespace

Handle<UI_Sweep_Over> UI_Sweep_Over::Show(SweepType type, std::vector<std::shared_ptr<BaseItemData>> rewards, int exp,
                                          int level, int sweepCount) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Sweep_Over>(kName);
    if (window) window->InitData(type, std::move(rewards), exp, level, sweepCount);
    return window;
}

void UI_Sweep_Over::InitData(SweepType type, std::vector<std::shared_ptr<BaseItemData>> rewards, int exp, int level,
                             int sweepCount) {
    mSweepType_ = type;
    mRewards_ = std::move(rewards);
    mHasRewards_ = true;
    // A negative experience becomes 0, which makes ShowGetExp skip its loop. Likewise a sweep
    // count below 1 becomes 1, so the result is named and counted as a single sweep.
    mExpCount_ = std::max(0, exp);
    mLevel_ = level;
    mSweepCount = std::max(1, sweepCount);
}

void UI_Sweep_Over::Init() {
    // Granting also builds the cells, which have to be in the grid before the frame is sized to
    // it.
    GrantRewards();
    // Every reward's cell is in the grid from the start, popping in later: the frame ends under their rows.
    if (const Handle<Node> frame = GetNode().FindDescendant("Panel"); frame && Content_Nromal)
        SizeFrameToGrid(*frame, *Content_Nromal);
    ShowLevelName();
    CountTasks();

    PlayerProgress& progress = Running<PlayerProgress>();
    // The old rank is copied before AddRankExp moves it, so that the bar can start from where the
    // player stood. The shown level is the stored one plus one: stored level 4 reads as 5, while
    // its threshold is looked up with 4.
    mCurExp_ = progress.mRankExp_;
    mRankLevel_ = progress.mRankLevel_ + 1;
    mRankExp_ = PlayerProgress::GetRankUpgradeExp(progress.mRankLevel_);
    // The whole gain is credited here, before ShowGetExp uses up mExpCount_ as the amount still to
    // be shown.
    progress.AddRankExp(mExpCount_);
    UI_Manager::Refresh("TopBar_RefreshRankInfo");

    if (Text_TMP_Level) Text_TMP_Level->SetText(std::to_string(mRankLevel_));
    if (Text_TMP_LevelExp) Text_TMP_LevelExp->GetNode().SetActive(false);
    // A threshold of 0 gives a full bar and avoids a division by zero.
    if (LevelExp_FillArea) LevelExp_FillArea->SetValue(mRankExp_ > 0 ? static_cast<float>(mCurExp_) / mRankExp_ : 1.f);

    StartRoutine(ShowGetExp(), "ShowGetExp");
    if (Btn_Ok) Btn_Ok->OnClick.Add(this, [this] { Close(); });
    // Until the OK button has been brought in, the back key only hurries the show; after that it
    // closes the window.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self = Handle<UI_Sweep_Over>(this)] {
        if (!self) return;
        if (self->mCanQuit_) {
            self->Close();
        } else {
            self->SetUseFastShowMode();
        }
    });
    if (Panel_CanTap) Panel_CanTap->OnClick.Add(this, [this] { SetUseFastShowMode(); });
}

void UI_Sweep_Over::GrantRewards() {
    // Cells wait in the grid at scale 0, unseen, until ShowGetExp scales them up.
    const auto place = [this](Node& cell) {
        cell.SetParent(Content_Nromal ? Handle<Node>(&*Content_Nromal) : Handle<Node>(), Keep::eLocal);
        cell.SetLocalPosition(Vec3(0.f));
        cell.SetLocalScale(Vec3(0.f));
    };
    Storage& storage = Running<Storage>();
    const std::string action = "Sweep_" + std::string(SweepTypeName(mSweepType_));
    for (const auto& reward : mRewards_) {
        if (!reward) continue;
        if (reward->mBaseItemType_ == BaseItemType::eEquipment) {
            // A reward whose class does not match its stated type is skipped whole, neither shown
            // nor granted.
            const auto equipment = std::dynamic_pointer_cast<BaseEquipmentData>(reward);
            if (!equipment) continue;
            if (const Handle<ItemEquip> cell = ItemEquip::CreateItemEquipFromPool(equipment)) {
                place(cell->GetNode());
                cell->SetClickEnable(false);
                mEquipList.push_back(cell);
            }
            // Outside the cell's check, so equipment is still paid out when no cell could be made
            // for it. The item branch follows the same rule.
            storage.AddBaseItemToStorage(equipment, true);
        } else if (reward->mBaseItemType_ == BaseItemType::eItem) {
            const auto item = std::dynamic_pointer_cast<ItemData>(reward);
            if (!item) continue;
            if (const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(item)) {
                place(cell->GetNode());
                cell->SetClickEnable(false);
                mItemList.push_back(cell);
            }
            // Gold goes to the wallet and any other item to storage. Both are then reported to the
            // analytics, which equipment is not.
            if (item->mItemType_ == ItemType::eGold) {
                Running<Wallet>().ChangeGoldOrDiamondWithEventName(ItemType::eGold, item->mCount_, false);
                UI_Manager::Refresh("default");
            } else {
                storage.AddBaseItemToStorage(item, true);
            }
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, action, item->mCount_, false, false);
        }
    }
}

void UI_Sweep_Over::ShowLevelName() {
    const auto name = [this](const std::string& text) {
        if (Text_Sweep_LevelName) Text_Sweep_LevelName->SetText(text);
    };
    switch (mSweepType_) {
        case SweepType::ST_endless:
            name(Tips::GetShowText(kEndlessName));
            break;
        case SweepType::ST_bossRush:
            name(Tips::GetShowText(kBossRushName));
            break;
        case SweepType::ST_annihulate:
            name(Tips::GetShowText(kAnnihilateName));
            break;
        case SweepType::ST_chase:
            name(Tips::GetShowText(kChaseName));
            break;
        case SweepType::ST_illegalZone:
            // The level counts from 0 and the text from 1, so level 0 is shown as 1.
            name(Format(Tips::GetShowText(kIllegalZoneName), mLevel_ + 1));
            break;
        case SweepType::ST_MainTrace:
            // One stage shows its name, or leaves the label alone if the catalogue does not have
            // it. Several stages share no name, so the label gives way to the Text_Sweep_MopUp
            // node.
            if (mSweepCount <= 1) {
                if (const auto stage = Running<StageCatalogue>().GetStageData(mLevel_)) name(stage->mName_());
            } else {
                SetShown(Text_Sweep_LevelName ? &Text_Sweep_LevelName->GetNode() : nullptr, false);
                SetShown(Text_Sweep_MopUp.Get(), true);
            }
            break;
        case SweepType::ST_none:
            break;
    }
}

void UI_Sweep_Over::CountTasks() {
    TaskBook& tasks = Running<TaskBook>();
    // Daily and weekly tasks take the number of runs, while a novice task is passed 1 however many
    // sweeps the result covers.
    const auto count = [&tasks](DailyTaskType daily, int times, std::optional<NoviceSevenDayTaskType> novice) {
        tasks.UpdateDailyTaskByType(daily, times);
        tasks.UpdateWeekTaskProgress(daily, times);
        if (novice) tasks.SetCompleteCountByTaskType(*novice, 1);
    };
    using enum NoviceSevenDayTaskType;
    switch (mSweepType_) {
        case SweepType::ST_endless:
            count(DailyTaskType::ePlayEndlessGame, 1, NST_ePlayEndlessGame);
            break;
        case SweepType::ST_bossRush:
            count(DailyTaskType::ePlayActivityGame, 1, std::nullopt);
            break;
        case SweepType::ST_annihulate:
        case SweepType::ST_chase:
            count(DailyTaskType::ePlayActivityGame, 1, NST_ePlayActivityGame);
            break;
        case SweepType::ST_illegalZone:
            count(DailyTaskType::ePlayActivityGame, 1, NST_ePlayIllegalWarZone);
            break;
        case SweepType::ST_MainTrace:
            // Collecting five stages at once passes 5 here, where the other modes pass 1.
            count(DailyTaskType::ePlayNormalGame, mSweepCount, std::nullopt);
            break;
        case SweepType::ST_none:
            break;
    }
    // Outside the switch, so a result window reports one sweep whatever its type.
    tasks.SetCompleteCountByTaskType(NST_eSweepTimes, 1);
}

void UI_Sweep_Over::SetUseFastShowMode() {
    if (mUseFastShowMode_) return;
    mUseFastShowMode_ = true;
    // The scale is global and reaches beyond this window, which is why OnDisposed has to undo it.
    Time::SetScale(kFastTimeScale);
}

// Builds a condition that is polled until the time is up or the fast flag is set. `finish` runs
// only when the player has hurried; after a full wait the step has had its time to complete by
// itself.
Wait UI_Sweep_Over::WaitForSecondsOrMonitorSkipStat(float seconds, std::function<void()> finish) {
    // When the player has hurried already, `finish` runs now and once more from the condition
    // below, so it has to bear being called twice.
    if (mUseFastShowMode_ && finish) finish();
    // Shared, so that copies of the condition count on the same clock; -1 marks that it has not
    // been looked at yet.
    auto elapsed = std::make_shared<float>(-1.f);
    return Until([this, seconds, finish = std::move(finish), elapsed] {
        // The first look is before the frame is over: a wait is at least a frame long.
        if (*elapsed < 0.f) {
            *elapsed = 0.f;
            return false;
        }
        // The clock adds real time, so the raised time scale does not shorten a wait; the flag
        // does.
        if (mUseFastShowMode_ || *elapsed >= seconds) {
            if (mUseFastShowMode_ && finish) finish();
            return true;
        }
        *elapsed += Time::RealDelta();
        return false;
    });
}

void UI_Sweep_Over::ShowExperience() {
    if (Text_TMP_LevelExp) {
        Text_TMP_LevelExp->GetNode().SetActive(true);
        Text_TMP_LevelExp->SetText(Format("{0}/{1}", Counts::CountText(mCurExp_), Counts::CountText(mRankExp_)));
    }
    if (LevelExp_FillArea) LevelExp_FillArea->SetValue(mRankExp_ > 0 ? static_cast<float>(mCurExp_) / mRankExp_ : 1.f);
}

// Plays the bar, the experience, the title, the cells and the button in that order. mCurExp_,
// mRankLevel_ and mRankExp_ describe the rank as shown, which trails the real one in
// PlayerProgress until the loop has caught up.
Routine UI_Sweep_Over::ShowGetExp() {
    Enter(LevelExp_FillArea ? &LevelExp_FillArea->GetNode() : nullptr);
    co_await WaitForSecondsOrMonitorSkipStat(kStepSeconds);

    const int step = mExpCount_ < kLargeExp ? kSmallExpStep : mExpCount_ / kExpSteps;
    const GameSounds& sounds = Manager<GameSounds>();
    int steps = 0;
    while (mExpCount_ > 0) {
        if (++steps % kExpTickEvery == 0) sounds.PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Gameover_Exp_String);
        // A step that would pass the threshold is cut to end on it: at 900 of 1,000 with a step of
        // 400, only 100 is added, and the next level starts from 0.
        const int gap = mRankExp_ - mCurExp_;
        // Once hurried, a step takes all that remains, up to the next level.
        const int limit = mUseFastShowMode_ ? mExpCount_ : step;
        const int amount = gap >= 1 && gap < limit ? gap : limit;
        // The last step may exceed what is left. With 200 left and a step of 400, 200 is added to
        // the bar and mExpCount_ becomes -200, which ends the loop.
        mCurExp_ += std::min(amount, mExpCount_);
        mExpCount_ -= amount;
        // The shown level is one ahead of the stored one, so equal numbers mean that a gained
        // level is still to be shown. After a rise from stored 4 to 5, the bar goes from 5 to 6,
        // and 6 is where it stops.
        if (mCurExp_ >= mRankExp_) {
            // The bar shows no level beyond the one the player has reached.
            if (mRankLevel_ > Running<PlayerProgress>().mRankLevel_) break;
            ++mRankLevel_;
            // Drawn before the subtraction, so the bar stands full while the reward window is
            // open.
            ShowExperience();
            mCurExp_ -= mRankExp_;
            mRankExp_ = PlayerProgress::GetRankUpgradeExp(mRankLevel_ - 1);
            if (Text_TMP_Level) Text_TMP_Level->SetText(std::to_string(mRankLevel_));
            const auto reward =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_LevelUp_Reward>(UI_LevelUp_Reward::kName);
            // The routine pauses until the reward window is destroyed, so several levels show
            // their windows one after another. If no window can be made, the gems are granted
            // directly.
            if (reward) {
                reward->InitWithData(mRankLevel_);
                co_await UntilDestroyed(Handle<Node>(&reward->GetNode()));
            } else {
                settlement::GrantRankUpGems(mRankLevel_);
            }
        }
        ShowExperience();
    }

    Enter(Title.Get());
    co_await WaitForSecondsOrMonitorSkipStat(kStepSeconds);

    // Items come before equipment. The nodes are kept as handles because a cell can vanish during
    // a wait, which the loop checks on each turn.
    std::vector<Handle<Node>> cells;
    for (const auto& cell : mItemList) {
        if (cell) cells.push_back(Handle(&cell->GetNode()));
    }
    for (const auto& cell : mEquipList) {
        if (cell) cells.push_back(Handle(&cell->GetNode()));
    }
    for (const Handle<Node>& cell : cells) {
        if (!cell) continue;
        cell->SetActive(true);
        // The id ties the tween to its cell, so the callback below can bring exactly this one to
        // full size when the player hurries.
        Tween(this).Scale(cell, 1.f, kStepSeconds).SetEase(Ease::eOutBack).RealTime().SetId(cell);
        co_await WaitForSecondsOrMonitorSkipStat(kStepSeconds, [cell] { Tweens::On(cell).Complete(); });
        sounds.PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Gameover_Item_String);
    }

    co_await WaitForSecondsOrMonitorSkipStat(0.1f);
    Enter(Btn_Ok ? &Btn_Ok->GetNode() : nullptr);
    // Set last, since from here on the back key closes the window.
    mCanQuit_ = true;
}

void UI_Sweep_Over::OnDisposed() {
    // Done whether or not the player hurried; a scale of 3 left behind would go on after the
    // window.
    Time::SetScale(1.f);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // The cells were taken from a pool and are handed back before the base class disposes of the
    // window.
    for (const auto& cell : mEquipList) {
        if (cell) cell->PoolStore();
    }
    for (const auto& cell : mItemList) {
        if (cell) cell->PoolStore();
    }
    mEquipList.clear();
    mItemList.clear();
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Sweep_Over, UI_WindowBase);
