// The start button's road from a tap to the battle scene: the midway offer, the stamina, the server's entry with the
// stage's drops, the resumable battle state, and the curtain.

#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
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
#include "game/session/downloads/UI_Tips_StartGame_Download.h"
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

namespace {

constexpr int kNotEnoughStaminaTip = 29;
constexpr int kStaminaNoticeTitle = 51;
constexpr int kStaminaNoticeBody = 52;
/// The midway offer is for the frontier from this stage on.
constexpr int kFirstMidwayStage = 3;
/// The failures after which it comes are drawn from this range, the end left out.
constexpr int kLeastMidwayGoal = 3;
constexpr int kMidwayGoalEnd = 7;
constexpr int kCountedStarts = 10;
constexpr int kSecondsPerStaminaPoint = 720;
constexpr float kNoticeDelaySeconds = 5.f;
/// Notices are not sent at night, local time.
constexpr int kNoticeDayStartHour = 8;
constexpr int kNoticeDayEndHour = 22;
constexpr std::string_view kStaminaNotice = "OnStaminaRecover";
constexpr std::string_view kMidwayWindow = "UI_Midway_Challenge";
constexpr std::string_view kEnergyWindow = "UI_BuyEnergy_Popup";
constexpr std::string_view kTutorialHand = "Item_Tutorial";

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

int Stamina() {
    return Running<Wallet>().mStamina_;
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
    if (battlePassShowed) return;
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
    if (Stamina() < kStageStamina && !isBuyHalfAndVaild) {
        Running<Tips>().ShowTips(kNotEnoughStaminaTip);
        StartRoutine(WaitShowBuyEnegy(), "WaitShowBuyEnegy");
        return;
    }
    Btn_StartGame->SetInteractable(false);
    RequestStageEntry(halfStart, isBuyHalfAndVaild);
}

void Page_PlaySAComponent::RequestStageEntry(bool halfStart, bool isBuyHalfAndVaild) {
    const int stage = Battle().mCurrentStageIndex_;
    // The reply's work is done whether or not the page is still there; only its views wait for it.
    const Handle<Page_PlaySAComponent> page(this);
    const auto reply = [page, halfStart, isBuyHalfAndVaild](bool success, auto drops, auto firstDrops) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            if (page) page->Btn_StartGame->SetInteractable(true);
            return;
        }
        Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
        // The server has let the battle begin, so it begins even if the player has left the page meanwhile.
        StartChecker(page, halfStart, isBuyHalfAndVaild);
    };
    if (isBuyHalfAndVaild) return PlaneTcpOp::StageHalfLevelEnter(stage, false, reply);
    const auto send = [page, stage, reply] {
        if (page) page->Btn_StartGame->SetInteractable(false);
        PlaneTcpOp::NormalLevelEnterNew(stage, false, reply);
    };
    if (CheckStageBundle(send)) send();
}

bool Page_PlaySAComponent::CheckStageBundle(std::function<void()> afterAction) {
    const auto bundles = AssetBundleManager::GetInstance();
    if (!bundles) return true;
    std::vector<std::string> missing;
    int stageKey = 0;
    if (Battle().IsMode(GameModeType::eEndlessMode)) {
        missing = bundles->BundleOfEndlessStage(0);
        stageKey = UI_Tips_StartGame_Download::kEndlessStage;
    } else {
        const auto stage = Running<StageCatalogue>().GetCurrentStageData();
        if (!stage) return true;
        missing = bundles->BundleOfStage(std::to_string(stage->mIndex_));
        stageKey = stage->mIndex_;
    }
    if (missing.empty()) return true;
    const auto continued = std::make_shared<bool>(false);
    const Handle<Page_PlaySAComponent> page(this);
    UI_Tips_StartGame_Download::Open(
        std::move(missing), stageKey,
        [continued, afterAction = std::move(afterAction)](bool complete) {
            if (!complete) return;
            *continued = true;
            afterAction();
        },
        [page] {
            if (page) page->Btn_StartGame->SetInteractable(true);
        });
    WatchDownloadPrompt(continued);
    return false;
}

/// The prompt drops its cancel action when a download fails or when it closes at once for want of a network; the
/// start button must not stay dead then, so it comes back whenever the prompt goes without having gone on.
void Page_PlaySAComponent::WatchDownloadPrompt(const std::shared_ptr<bool>& continued) {
    const auto windows = UI_Manager::GetInstance();
    const auto prompt =
        windows ? windows->GetWindow<UI_Tips_StartGame_Download>(UI_Tips_StartGame_Download::NAME) : nullptr;
    if (!prompt) return (void)Btn_StartGame->SetInteractable(true);
    prompt->OnDestroyCallBack.Add(this, [this, continued] {
        if (!*continued) Btn_StartGame->SetInteractable(true);
    });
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
    if (Stamina() < kStageStamina && paid) {
        Running<Tips>().ShowTips(kNotEnoughStaminaTip);
        if (page) page->StartRoutine(page->WaitShowBuyEnegy(), "WaitShowBuyEnegy");
        return;
    }
    UI_Manager::Refresh(UI_WindowBase::kShieldGroup, "Close");
    if (paid) {
        Running<Storage>().ConsumeStorageItem(ItemType::ePower, kStageStamina, true);
        Manager<AnalyticsEvents>().doConsumeStaminaDot(kStageStamina);
        Manager<AnalyticsEvents>().doConsumeStaminaDot("start_game", kStageStamina);
    }
    CurrentBattle& battle = Battle();
    battle.mStageHalfStartTag = halfStart;
    Manager<BattleStart>().ResetStageFightingVars();
    battle.mResumeGameTag = false;
    SavedBattle& saved = Manager<SavedBattle>();
    saved.ResetBattleData(false);
    saved.mInBattleTag_ = true;
    SaveSection(ArchiveSection::eBattle);
    SaveSection(ArchiveSection::eBattleDetail);
    if (page) page->RemoveTutorInStartGameBtn();
    facets::CurrentManager().StartRoutine(WaitToBattle(), "WaitToBattle");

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
    int& dailyStamina = Manager<DelayedActions>().mEveryDayUseStamina_;
    if (paid && dailyStamina > 0) {
        dailyStamina -= kStageStamina;
        if (dailyStamina <= 0) analytics::TrackEvent("use_20energy");
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
    if (Stamina() < Running<Wallet>().mMaxStamina_()) ScheduleStaminaNotification();
}

int64_t Page_PlaySAComponent::GetTimeStempWithPush(int64_t delaySeconds) {
    const int64_t at = Calendar::GetTimeStamp(false) + delaySeconds;
    const DateTime local = Calendar::TimestampToDateTime(at * 1000);
    const auto day = local.Date();
    const auto hour = std::chrono::floor<std::chrono::hours>(local.reading - day).count();
    const auto moveTo = [&](std::chrono::local_days date) {
        DateTime morning = local;
        morning.reading =
            std::chrono::local_time<std::chrono::milliseconds>(date) + std::chrono::hours(kNoticeDayStartHour);
        return static_cast<int64_t>(Calendar::DateTimeToTimestamp(morning) / 1000);
    };
    if (hour < kNoticeDayStartHour) return moveTo(day);
    if (hour >= kNoticeDayEndHour) return moveTo(day + std::chrono::days(1));
    return at;
}

void Page_PlaySAComponent::ScheduleStaminaNotification() {
    KeloSdk::Instance().CancelLocalNotification(std::string(kStaminaNotice));
    Manager<DelayedActions>().PushActionDelaySeconds(
        [] {
            const int missing = Running<Wallet>().mMaxStamina_() - Stamina();
            const int64_t delay = static_cast<int64_t>(missing) * kSecondsPerStaminaPoint;
            Log::Info("1======staminatime==={0}", delay);
            KeloSdk::Instance().PushLocalNotification(
                std::string(kStaminaNotice), Tips::GetShowText(kStaminaNoticeTitle),
                Tips::GetShowText(kStaminaNoticeBody), GetTimeStempWithPush(delay), 0, false, false, {}, {});
        },
        kNoticeDelaySeconds);
}

Routine Page_PlaySAComponent::WaitToBattle() {
    co_await RealSeconds(kWaitToBattleSeconds);
    Battle().SetGameState(GameState::eReadyPlay);
    Manager<AnalyticsEvents>().mRevive_ = 0;
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

Routine Page_PlaySAComponent::WaitShowBuyEnegy() {
    co_await Seconds(kWaitShowBuyEnergySeconds);
    OpenPopUp(kEnergyWindow);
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
