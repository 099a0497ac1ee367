/*
 * Fetches the player's places in the activity rankings and runs the endless entry of the
 * activities page. On start it listens for changes of the activity list, loads the ranks once by
 * hand and draws the entry as locked or open. Rank answers arrive later through callbacks, which
 * check that their targets still exist before they write to the shared ranking and record
 * managers. From then on the frame update only refreshes the endless hint.
 */
#include "ui/menu/activities/ActivitySAComponent.h"

#include "data/profile/RankType.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/offers/FreeChests.h"
#include "game/session/SessionFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "ui/modes/endless/EndlessGoTo.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kEndlessSweepKey = 0;
// At 60 frames a second the hint is looked at about once a second.
constexpr int kHintFrames = 60;
constexpr uint32_t kIllegalZoneActivity = 3;
// The activity ids of the world boss and the boss rush.
constexpr uint32_t WorldBossAcID = 5;
constexpr uint32_t BossRushAcID = 6;

// The activity id is captured by value, since the answer comes after this call has returned. It
// becomes the key under which the place is stored.
void AskRank(RankType type, uint32_t activity) {
    RankingRelay::GetSelfRankInfo(type, [activity](bool found, const Rankings::ExRankData& entry) {
        // An answer after the menu has gone is dropped.
        const auto windows = UI_Manager::GetInstance();
        // The manager is tested before the windows, and both before the store is reached. A player
        // who is not on the board leaves no entry.
        if (found && HasManager() && windows && windows->GetWindow("UI_MainMenu", UILayer::kCommon))
            Running<Rankings>().AddSelfRankInfo(entry, static_cast<int>(activity));
    });
}

}  // namespace

void ActivitySAComponent::OnStart() {
    UI_Manager::Listen(this, "RefreshActivities", [this] { LoadRankData(); });
    // The listener answers only later changes, so the first load is made directly.
    LoadRankData();
    DrawEndless();
}

void ActivitySAComponent::LoadRankData() {
    const SharedList<Activity>& activities = Running<ActivitySchedule>().Activities();
    // Places are asked for only while none is held, so a refreshed list does not repeat these
    // requests. The endless request below is sent on every call.
    if (!activities.empty() && Running<Rankings>().AllRankDataIsNull()) {
        for (const auto& activity : activities) {
            switch (activity->activityid()) {
                case kIllegalZoneActivity:
                    AskRank(RankType::RT_IllegalZone, kIllegalZoneActivity);
                    break;
                case WorldBossAcID:
                    // The week is handed over before the world boss rank is asked for.
                    Manager<WorldBossWeek>().GetWorldBossWeekIndex(static_cast<int>(activity->weekindex()));
                    AskRank(RankType::RT_WorldBoss, WorldBossAcID);
                    break;
                case BossRushAcID:
                    AskRank(RankType::RT_BossRush, BossRushAcID);
                    break;
                default:
                    break;
            }
        }
    }
    // The best endless score is raised whatever the answer says: a player not on the board brings 0.
    RankingRelay::GetSelfRankInfo(RankType::RT_Endless, [](bool, const Rankings::ExRankData& entry) {
        if (!HasManager()) return;
        EndlessRecord& endless = Manager<EndlessRecord>();
        // The score can only rise: with 1200 stored, an answer of 900 or 0 changes nothing, and
        // 1500 replaces it.
        if (entry.mHighestScore_ > endless.EndlessHightestScore()) endless.EndlessHightestScore(entry.mHighestScore_);
    });
}

bool ActivitySAComponent::IsEndlessOpen() const {
    // Reaching the unlock stage itself is enough.
    return Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_Endless;
}

bool ActivitySAComponent::IsEndlessHintDue() {
    if (Running<Sweeps>().GetSweepIsHaveAndIsComplete(kEndlessSweepKey)) return true;
    return Manager<FreeChests>().AnyChestReady() || Manager<EndlessRecord>().mEndlessRemainingTimes_ > 0;
}

// Called once, from OnStart. On the locked path each further call would add another bubble to the
// entry.
void ActivitySAComponent::DrawEndless() {
    // The locked look is set first, and the open branch turns it round.
    Icon_Endless_Lock->SetActive(true);
    Icon_Endless_Unlock->SetActive(false);
    Mark_Hint_Endless->SetActive(false);
    if (IsEndlessOpen()) {
        Icon_Endless_Lock->SetActive(false);
        Icon_Endless_Unlock->SetActive(true);
        Mark_Sweep_Endless->SetActive(Running<Sweeps>().IsSweeping(kEndlessSweepKey));
        Mark_Hint_Endless->SetActive(IsEndlessHintDue());
        // Added only when the entry is open, so a tap on a locked one does not reach
        // OnEndlessClick.
        ActivityMap_Endless->OnClick.Add(this, [this] { OnEndlessClick(); });
        return;
    }
    // The bubble is a copy placed under the entry, so the page's shared template stays unchanged.
    const Handle<Node> bubble = Instantiate(Bg_Lock_Tips->GetNode(), Handle<Node>(&ActivityMap_Endless->GetNode()));
    bubble->SetLocalPosition(Vec3(0.f));
    bubble->SetActive(true);
    const auto tips = bubble->GetComponent<Bg_Lock_TipsSAComponent>();
    tips->Text_Lock_Tips2->GetNode().SetActive(false);
    // The label's own format text is filled with the stage number in the form that players see.
    tips->Text_Lock_Tips->SetText(
        Format(ItemLook::FormatOf(*tips->Text_Lock_Tips), UnlockStages::ShownStage(UnlockStages::UL_Endless)));
}

void ActivitySAComponent::Update() {
    if (Time::FrameCount() % kHintFrames != 0) return;
    // The open test comes first, so a locked entry never shows the hint, even with a free chest
    // ready.
    Mark_Hint_Endless->SetActive(IsEndlessOpen() && IsEndlessHintDue());
}

void ActivitySAComponent::OnEndlessClick() {
    // Here a claim that grants nothing still shows its result.
    endless_go_to::OpenOrClaimSweep(false);
}

REGISTER_CLASS(Bg_Lock_TipsSAComponent, Component);
REGISTER_CLASS(Bg_ActivityMap_RewardListSAComponent, Component);
REGISTER_CLASS(ActivitySAComponent, Component);
