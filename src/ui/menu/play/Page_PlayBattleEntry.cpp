// The start button's road from a tap to the battle scene: the midway offer, the stamina, the server's entry with the
// stage's drops, the resumable battle state, and the curtain.

#include <utility>

#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "engine/core/runtime/System.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/stage/BattleStart.h"
#include "game/offers/HomePopFlags.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Modes.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/sdk/KeloSdk.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/menu/play/PlayPageWindows.h"
#include "ui/modes/ModeEntry.h"
#include "ui/rewards/UI_UnlockChest.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"

namespace {

/// The midway offer is for the frontier from this stage on.
constexpr int kFirstMidwayStage = 3;
/// The failures after which it comes are drawn from this range, the end left out.
constexpr int kLeastMidwayGoal = 3;
constexpr int kMidwayGoalEnd = 7;
constexpr int kCountedStarts = 10;
constexpr std::string_view kMidwayWindow = "UI_Midway_Challenge";
constexpr std::string_view kTutorialHand = "Item_Tutorial";
/// A start told of the full box slots, which their notice's OK sends on.
PerRun<bool> sStartAwaitsSlotsNotice;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

/// The bought midway start, while it lasts and for that stage.
bool IsHalfProgressValid(int stage) {
    const auto& progress = Manager<HalfProgress>().mChapterHalfProgress;
    return progress && static_cast<int>(progress->chapter()) == stage &&
           Calendar::GetTimeStamp(false) < progress->expiredat();
}

void DrawNewMidwayGoal() {
    Manager<HalfProgress>().mHalfStageGoalRandFailedNum = Random::Range(kLeastMidwayGoal, kMidwayGoalEnd);
}

int MoreLives() {
    const auto lives = Running<Storage>().GetStorageItemByType(ItemType::eMoreLife);
    return lives ? lives->mCount_ : 0;
}

void ReportFunnel(int index, std::string_view tag) {
    Manager<AnalyticsEvents>().DoLoudouTrackLogic(index, tag, true);
}

}  // namespace

void Page_PlaySAComponent::OnStartGameClicked() {
    // Another battle is paid for and on its way, as a duel whose room the player has left: this one would take its
    // place.
    if (battlePassShowed || battle_hand_over::UnderWay()) return;
    const int stage = Battle().mCurrentStageIndex_;
    const int frontier = Running<PlayerProgress>().mAchieveStage_;
    HalfProgress& half = Manager<HalfProgress>();
    const auto hideAndSave = [this] {
        RefreshHalfFailedCount();
        SaveSection(ArchiveSection::eOtherInfo2);
    };
    if (stage != frontier || stage < kFirstMidwayStage || stage != half.mHalfStartStage) {
        ReadyToStartNormalStage(false);
    } else if (IsHalfProgressValid(stage)) {
        OpenPopUp(kMidwayWindow);
    } else {
        if (half.mChapterHalfProgress && static_cast<int>(half.mChapterHalfProgress->chapter()) == stage &&
            half.mHalfStageFialedCount >= half.mHalfStageGoalRandFailedNum) {
            DrawNewMidwayGoal();
            half.mHalfStageFialedCount = 0;
            hideAndSave();
        }
        if (half.mHalfStageGoalRandFailedNum < kLeastMidwayGoal || half.mHalfStageGoalRandFailedNum >= kMidwayGoalEnd) {
            DrawNewMidwayGoal();
            hideAndSave();
        }
        if (half.mHalfStageFialedCount > half.mHalfStageGoalRandFailedNum) {
            DrawNewMidwayGoal();
            half.mHalfStageFialedCount = 0;
            hideAndSave();
            ReadyToStartNormalStage(false);
        } else if (half.mHalfStageFialedCount < half.mHalfStageGoalRandFailedNum || MoreLives() > 0) {
            ReadyToStartNormalStage(false);
        } else {
            analytics::TrackEvent("show_mid_pack");
            OpenPopUp(kMidwayWindow);
        }
    }
    if (stage == 1) {
        const AnalyticsCounters& counters = Manager<AnalyticsCounters>();
        if (!counters.GetLoudouTrackBitByIndex(11)) {
            ReportFunnel(11, "Funnel_chapter2");
        } else if (!counters.GetLoudouTrackBitByIndex(20)) {
            ReportFunnel(20, "Funnel_chapter2_again");
        }
    } else if (stage == 0) {
        ReportFunnel(8, "Funnel_chapter1_again");
    }
}

void Page_PlaySAComponent::ReadyToStartNormalStage(bool halfStart) {
    const int stage = Battle().mCurrentStageIndex_;
    Battle().SetCurrentStageIndex(stage);
    const bool isBuyHalfAndVaild =
        halfStart || (IsHalfProgressValid(stage) && stage == Running<PlayerProgress>().mAchieveStage_);
    if (!isBuyHalfAndVaild && !ModeEntry::HasStamina(this, kStageStamina)) return;
    // With every box slot taken the player is told first, before the server takes the start's stamina: the notice's
    // OK goes on to the entry, and its close leaves nothing taken.
    if (!halfStart && !isBuyHalfAndVaild && UI_Tips_ChestSlotFilled::ShowIfDue()) {
        *sStartAwaitsSlotsNotice = true;
        return;
    }
    RequestStageEntry(halfStart, isBuyHalfAndVaild);
}

void Page_PlaySAComponent::GoOnFromSlotsNotice() {
    if (std::exchange(*sStartAwaitsSlotsNotice, false)) return ReadyToStartNormalStage(false);
    CheckToBattle(Handle(this), false, false);
}

void Page_PlaySAComponent::RequestStageEntry(bool halfStart, bool isBuyHalfAndVaild) {
    const int stage = Battle().mCurrentStageIndex_;
    const Handle<Page_PlaySAComponent> page(this);
    const auto send = [stage, isBuyHalfAndVaild](ModeEntry::Entered reply) {
        if (isBuyHalfAndVaild) return PlaneTcpOp::StageHalfLevelEnter(stage, false, reply);
        PlaneTcpOp::NormalLevelEnterNew(stage, false, reply);
    };
    const bool sent = mEntry_.Request({
        .send = send,
        // The server has let the battle begin, so it begins even if the player has left the page meanwhile.
        // The stage arrows still work while the answer is on its way: the battle flown is the one the server opened,
        // whose report it takes.
        .entered =
            [page, stage, halfStart, isBuyHalfAndVaild] {
                Battle().SetCurrentStageIndex(stage);
                StartChecker(page, halfStart, isBuyHalfAndVaild);
            },
        .abandoned =
            [page] {
                if (page) page->Btn_StartGame->SetInteractable(true);
            },
        // The midway start is of a stage that has been flown, so its downloads are there.
        .download = !isBuyHalfAndVaild,
    });
    if (sent) Btn_StartGame->SetInteractable(false);
}

void Page_PlaySAComponent::StartChecker(Handle<Page_PlaySAComponent> page, bool halfStart, bool free) {
    CheckToBattle(page, halfStart, free);
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (Battle().IsMode(GameModeType::eEndlessMode) || counters.mClickStartBtn_ || !counters.mCloseDailyReward_) return;
    counters.mClickStartBtn_ = true;
    analytics::TrackEvent("click_play_tab");
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

void Page_PlaySAComponent::CheckToBattle(Handle<Page_PlaySAComponent> page, bool halfStart, bool free) {
    const bool paid = !halfStart && !free;
    if (paid && !ModeEntry::HasStamina(page, kStageStamina)) {
        if (page) page->Btn_StartGame->SetInteractable(true);
        return;
    }
    UI_Manager::Refresh(UI_WindowBase::kShieldGroup, "Close");
    if (paid) ModeEntry::PayStamina(kStageStamina);
    CurrentBattle& battle = Battle();
    battle.mStageHalfStartTag = halfStart;
    Manager<SavedBattle>().ResetBattleData(false);
    ModeEntry::SaveBattleStart();
    if (page) page->RemoveTutorInStartGameBtn();
    ModeEntry::WaitToBattle(kWaitToBattleSeconds, true);

    const int stage = battle.mCurrentStageIndex_;
    ActivityTips& tips = Manager<ActivityTips>();
    if (stage != tips.mLastPlayGameStages) {
        tips.mLastPlayGameStages = stage;
        MenuSections::SaveAdvActTipsTime(CurrentArchive(), true);
        if (stage == 4) Manager<HomePopFlags>().isShowBallBattle = true;
        if (stage == 3) Manager<HomePopFlags>().isShowCustomGift = true;
    }
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (counters.mLevelStartTimes_ != -1) {
        if (++counters.mLevelStartTimes_ >= kCountedStarts) {
            counters.mLevelStartTimes_ = -1;
            analytics::TrackOwnEvent("level_start_10_times");
        }
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
    if (paid) {
        ModeEntry::CountStaminaSpent(kStageStamina);
        Manager<AnalyticsEvents>().doConsumeStaminaDot("start_game", kStageStamina);
    }
}

void Page_PlaySAComponent::CreateTutorInStartGameBtn() {
    if (Manager<TutorialFlags>().mIsDoStartGameTutor_ || Running<PlayerProgress>().mAchieveStage_ > 1) return;
    if (mStartGameTips_) return mStartGameTips_->SetActive(true);
    const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject(kTutorialHand);
    if (!prototype || !Btn_StartGame) return;
    const Handle<Node> hand = PoolManager::GetInstance()->GetPoolObject(prototype, true);
    if (!hand) return;
    hand->SetParent(Handle<Node>(Btn_StartGame->GetNode()), Keep::eLocal);
    hand->SetLocalPosition(Vec3(0.f));
    hand->SetLocalScale(Vec3(1.f));
    // The same template marks the first gem in battle, with words that have no place on a button.
    if (const Handle<Node> words = hand->Find("Words")) words->SetActive(false);
    mStartGameTips_ = hand;
}

void Page_PlaySAComponent::RemoveTutorInStartGameBtn() {
    TutorialFlags& flags = Manager<TutorialFlags>();
    if (flags.mIsDoStartGameTutor_ || !mStartGameTips_) return;
    flags.mIsDoStartGameTutor_ = true;
    PoolManager::GetInstance()->StoreObject(mStartGameTips_);
    mStartGameTips_ = Handle<Node>();
    SaveSection(ArchiveSection::eOtherInfo);
}

void Page_PlaySAComponent::RefreshHalfFailedCount() {
    Text_TestHalfFailedCount.SetActive(false);
}
