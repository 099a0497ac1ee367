// The two announcements that the play page raises itself, the novice week and the battle pass, and its contact page.

#include "engine/platform/SystemBrowser.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/ActivityTips.h"
#include "game/session/TutorialFlags.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/TaskBook.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "ui/menu/home/Page_PlayAutoPop.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/menu/play/PlayPageLinks.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"

namespace {

// Hands the UI manager the unlock windows of two features and marks both as announced in
// ActivityTips, so that a later call ends at its opening guard. The marks are set and saved before
// the window is queued, not when it opens. The queued actions hold the page by handle and test it
// before they touch it, since the page may be gone by then. For the battle pass, battlePassShowed
// also makes the start button ignore taps until the window closes or the attempt is given up.
constexpr int kAnnouncementPriority = 10000;
constexpr float kNoviceDelaySeconds = 0.5f;
constexpr float kPassCheckSeconds = 0.3f;
constexpr float kPassDelaySeconds = 0.1f;
constexpr int kNoviceDays = 7;

bool IsTutoring() {
    const auto tutor = UI_TutorManager::GetInstance();
    return tutor && tutor->IsTutoring();
}

void SaveAnnounced() {
    MenuSections::SaveAdvActTipsTime(CurrentArchive(), true);
}

}  // namespace

void Page_PlaySAComponent::NewUserPopShow() {
    ActivityTips& tips = Manager<ActivityTips>();
    // Day 7 still passes and day 8 does not, because the comparison leaves out the limit itself.
    if (tips.mNoviceTaskUnlock || !Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ ||
        Running<TaskBook>().mCurDayIndex_ > kNoviceDays)
        return;
    Btn_Novice7Days.SetActive(true);
    // The button appears at once but its content waits: the window's destroy callback below turns
    // it back on, after the window has had the button's position to fly to.
    Novice7Days_Content.SetActive(false);
    tips.mNoviceTaskUnlock = true;
    SaveAnnounced();
    PlaneTcpOp::UpdateTeachVars();
    const Handle<Page_PlaySAComponent> page(this);
    UI_Manager::GetInstance()->AddPopUiAction(
        kAnnouncementPriority,
        [page]() -> Handle<UI_WindowBase> {
            const auto window = UI_Main_SkillEquip_Unlock::Open(UnlockMenuModule::ENoviceTask);
            if (!window) return nullptr;
            if (page && page->Btn_Novice7Days) window->SetFlyPos(page->Btn_Novice7Days->GetNode().Position());
            window->OnDestroyCallBack.Add(window.Get(), [page] {
                if (page) page->Novice7Days_Content.SetActive(true);
                Manager<TutorialFlags>().mJustShowAFK_NewUser = true;
            });
            return window;
        },
        kNoviceDelaySeconds);
}

// The callback act may be empty, hence the wrapper. It is run on the early return, on a failed
// check, when the window does not open, and when the window is destroyed, so a caller can chain
// its next step on it.
void Page_PlaySAComponent::UnlockBattlePassAnimation(std::function<void()> act) {
    const auto run = [act] {
        if (act) act();
    };
    ActivityTips& tips = Manager<ActivityTips>();
    const TutorialFlags& flags = Manager<TutorialFlags>();
    if (!Running<SeasonPass>().mBattlePassConfig || tips.mBattlePassUnlock_ || !flags.mOpenTreasureBoxTag_ ||
        Manager<TutorialFlags>().mTeachOpenBuyBlueEqShow_)
        return run();
    tips.mBattlePassUnlock_ = true;
    SaveAnnounced();
    Bg_Token.SetActive(true);
    PlaneTcpOp::UpdateTeachVars();
    battlePassShowed = true;
    CallAfter(Seconds(kPassCheckSeconds), [this, run] {
        const auto autoPop = GetNode().GetComponent<Page_PlayAutoPop>();
        // Things may have changed during the wait, so the page is checked again. A failure here
        // drops the window rather than postponing it, as mBattlePassUnlock_ is already set.
        if (IsTutoring() || !GetNode().IsActive() || (autoPop && autoPop->isResumeWindowExist)) {
            battlePassShowed = false;
            return run();
        }
        const Handle<Page_PlaySAComponent> page(this);
        UI_Manager::GetInstance()->AddPopUiAction(
            kAnnouncementPriority,
            [page, run]() -> Handle<UI_WindowBase> {
                const auto window = UI_Main_SkillEquip_Unlock::Open(UnlockMenuModule::EBattlePass);
                if (!window) {
                    // With no window there is no destroy callback, so the start button must be
                    // released and act run here.
                    if (page) page->battlePassShowed = false;
                    run();
                    return nullptr;
                }
                if (page && page->Icon_token) window->SetFlyPos(page->Icon_token->Position());
                window->OnDestroyCallBack.Add(window.Get(), [page, run] {
                    if (page) page->battlePassShowed = false;
                    run();
                });
                return window;
            },
            kPassDelaySeconds);
    });
}

void Page_PlaySAComponent::OpenContactUs() {
    // The system's browser stands for the page's own web view: it closes by itself, so nothing here waits for the
    // page's "Close".
    engine::SystemBrowser::Open(ContactUsAddress());
}
