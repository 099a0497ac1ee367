/*
 * Queues the plane pack and the stage gift as menu pop-ups, and chooses the lesson that follows
 * when one of them closes. A queued action tests its conditions when the queue calls it and gives
 * an empty handle when nothing is to be shown; a window it opens leads to AfterOfferClosed on
 * closing. The lessons go through RunTutor, which wraps their end with an event or a save and a
 * delayed hint. Apart from this, CheckPopTutorialPlaneDialog lends a plane, and the closing of its
 * dialog leads to TrialRevive. Callbacks that touch the manager ask HasManager first, as they may
 * outlive it.
 */
#include "game/session/GuidePops.h"

#include "data/hangar/HangarTypes.h"
#include "data/skills/TalentSkill.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/payments/Purchases.h"
#include "game/session/NoticeWindows.h"
#include "game/session/PlaneSelection.h"
#include "game/session/RemoteSettings.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/battle/BattleTally.h"
#include "game/sync/PersonFields.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdk.h"

namespace {

// Shared by the plane pack and the stage gift, so the number ranks neither above the other.
constexpr int kOfferPriority = 2000;
constexpr float kOfferDelay = 0.3f;
constexpr float kHintDelay = 2.f;
/// The stage at which the lent plane is always the mirror.
constexpr int kMirrorStage = 3;
// The switches below give the mirror and the Walker pack for any value outside 1 to 4; this is the
// one written back to the selection.
constexpr int kMirrorControl = 5;

void RefreshEnterLevelHint() {
    UI_Manager::Refresh("RefreshEnterLevelHint");
}

/// "RefreshEnterLevelHint" again, two seconds later.
void HintLater() {
    Tween(nullptr).AppendInterval(kHintDelay).AppendCallback([] { RefreshEnterLevelHint(); });
}

int Stage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

// The flag is a negative: true switches the forced lessons off.
bool ForcedTutorialsOn() {
    return !Manager<TutorialFlags>().mNotCallForceTudor_;
}

bool LoggedInLongEnough() {
    return Manager<PersonFields>().mCumulativeLoginDays >=
           Manager<RemoteSettings>().mShowTutorialPlaneControlByLoginDay_;
}

// Gives 0 without upgrade data, which matches neither the 1 nor the 2 that AfterOfferClosed looks
// for.
int NextTalentLevel() {
    const auto& upgrade = Running<Talents>().GetTalentUpgradeData();
    return upgrade ? upgrade->mNextLv_ : 0;
}

Handle<UI_WindowBase> OpenOffer(std::string_view window) {
    const auto opened = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WindowBase>(window, UILayer::kPopUp);
    // A window that could not be opened gets no callback, so no lesson follows it.
    if (opened) {
        opened->OnDestroyCallBack.Add([] {
            if (HasManager()) GuidePops::AfterOfferClosed();
        });
    }
    return opened;
}

}  // namespace

// The same mapping as PlaneSelection::TrialPlane. Its cases, those there and those of
// PlanePackWindowOf must change together, or the pack offered would differ from the plane lent.
int GuidePops::TrialPlaneOf(int control) {
    switch (control) {
        case 1:
            return static_cast<int>(PlaneType::PlaneGrey);
        case 2:
            return static_cast<int>(PlaneType::PlaneDarkblade);
        case 3:
            return static_cast<int>(PlaneType::PlaneLightWing);
        case 4:
            return static_cast<int>(PlaneType::PlaneSage);
        default:
            return static_cast<int>(PlaneType::PlaneMagicMirror);
    }
}

std::string_view GuidePops::PlanePackWindowOf(int control) {
    switch (control) {
        case 1:
            return "UI_OfferGift_FighterPack";
        case 2:
            return "UI_OfferGift_FighterPack_Dark";
        case 3:
            return "UI_OfferGift_FighterPack_Light";
        case 4:
            return "UI_OfferGift_FighterPack_Sage";
        default:
            return "UI_OfferGift_FighterPack_Walker";
    }
}

bool GuidePops::IsTutoring() {
    const auto tutor = UI_TutorManager::GetInstance();
    return tutor && tutor->IsTutoring();
}

void GuidePops::CheckPopBuyTutorialPlane() {
    UI_Manager::GetInstance()->AddPopUiAction(
        kOfferPriority,
        []() -> Handle<UI_WindowBase> {
            // Tested here and not before queueing, because a lesson may have begun or the manager
            // gone by the time the action is called. The control is read at that moment too.
            if (!HasManager() || IsTutoring() || !LoggedInLongEnough()) return {};
            return OpenOffer(PlanePackWindowOf(Manager<PlaneSelection>().mShowTutorialPlaneControl_));
        },
        kOfferDelay);
}

void GuidePops::CheckPopNewStageGift() {
    // Gifts count from 0. With three gifts, stage 3 gives index 2 and is queued, stage 4 gives 3
    // and returns, and stage 0 gives -1 and returns.
    const int index = Stage() - 1;
    const auto& gifts = Running<Purchases>().mStageLimitBuyGiftList_;
    if (index < 0 || static_cast<int>(gifts.size()) <= index) return;
    UI_Manager::GetInstance()->AddPopUiAction(
        kOfferPriority,
        []() -> Handle<UI_WindowBase> {
            if (!HasManager() || IsTutoring()) return {};
            return OpenOffer("UI_OfferGift_StageGift");
        },
        kOfferDelay);
}

void GuidePops::AfterOfferClosed() {
    const TutorialFlags& flags = Manager<TutorialFlags>();
    // Windows and talent level are read once, before any lesson starts, so the three tests below
    // judge by the same numbers.
    const int open = UI_Manager::GetInstance()->GetAllUIWindowCount();
    const int talent = NextTalentLevel();
    if (!flags.mTalentTimeCollectTeachTag_ && open <= 1 && talent == 1 && ForcedTutorialsOn()) {
        Manager<GuidePops>().RunTutorAFK();
    }
    bool chestUnlocked = false;
    // IsTutoring is asked afresh, so an idle-reward lesson that is already running from the step
    // above holds the announcement back.
    if (flags.mEquipMenuOpenTag_ && !flags.mOpenTreasureBoxTag_ && open <= 1 && ForcedTutorialsOn() && !IsTutoring()) {
        Notices().AnnounceChestsOpen();
        chestUnlocked = true;
    }
    // Level 2 here and level 1 above exclude each other, so this lesson never follows the
    // idle-reward one in the same pass; chestUnlocked does the same for the chests.
    if (Stage() <= 0 && !flags.mOpenTreasureBoxTag_ && !flags.mTalentMenuTipsTag_ && open <= 1 && talent == 2 &&
        !chestUnlocked && ForcedTutorialsOn()) {
        Manager<GuidePops>().RunTutorTalent();
    }
}

// The funnel and the delayed hint run only from the lesson's callback, so without a tutorial
// manager neither happens. The immediate refresh at the end comes in both cases.
void GuidePops::RunTutor(std::string_view name, std::function<void()> funnel) {
    if (const auto tutor = UI_TutorManager::GetInstance()) {
        tutor->RunTutorWithName(std::string(name), [funnel = std::move(funnel)] {
            if (funnel) funnel();
            HintLater();
        });
    }
    RefreshEnterLevelHint();
}

void GuidePops::RunTutorAFK() {
    RunTutor("Afk", [] {
        // Without a manager -1 matches no stage, and no event is sent.
        const int stage = HasManager() ? Stage() : -1;
        if (stage == 0) KeloSdk::Instance().TrackVelkEvent("Funnel_click_talent_2", {});
        if (stage == 1) KeloSdk::Instance().TrackVelkEvent("Funnel_click_talent_1", {});
    });
}

void GuidePops::RunTutorTalent() {
    RunTutor("Talent", [] {
        // Seen once it has run, however it ended, or it would come back at every visit.
        if (!HasManager()) return;
        // Set first, so that the save and the report below run with the new value.
        Manager<TutorialFlags>().mTalentMenuTipsTag_ = true;
        OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
        if (*SessionFlags::IsUseTcp) Server().UpdateTeachVars();
    });
}

void GuidePops::RunTutorEquip() {
    RunTutor("Equip", [] {
        const int stage = HasManager() ? Stage() : -1;
        if (stage == 2) KeloSdk::Instance().TrackVelkEvent("Funnel_click_back_1", {});
        if (stage == 1) KeloSdk::Instance().TrackVelkEvent("Funnel_click_back_2", {});
    });
}

void GuidePops::DoActionWhenTutorEnd(std::function<void()> action) {
    Host().StartRoutine(DoActionWhenTutorEndInner(std::move(action)));
}

// The action is taken by value because the routine must own it across the waits; a reference to
// the caller's would dangle.
Routine GuidePops::DoActionWhenTutorEndInner(std::function<void()> action) {
    Log::Info("jx****** DoActionWhenTutorEndInner Action Wait Start");
    // This frame lets a lesson asked for just now begin before IsTutoring is read. With the wait
    // after the loop, the action comes at least two waits after the start.
    co_await NextFrame();
    while (IsTutoring()) co_await NextFrame();
    co_await NextFrame();
    Log::Info("jx****** DoActionWhenTutorEndInner Action Invoke");
    if (action) action();
}

bool GuidePops::CheckPopTutorialPlaneDialog() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const auto stage = battle.CurrentStage();
    if (!ForcedTutorialsOn() || !stage) return false;
    if (battle.IsMode(GameModeType::eActivityMode) || battle.IsMode(GameModeType::eFirstPlayMode) ||
        battle.IsMode(GameModeType::eEndlessMode) || stage->mStageType_ == StageType::eScrollMap) {
        return false;
    }
    const int index = battle.GetCurrentStageIndex();
    // Index 2 is the earliest that can lend a plane.
    if (index <= 1 || !LoggedInLongEnough()) return false;
    PlaneSelection& selection = Manager<PlaneSelection>();
    // Stored as well as used, so that the pack offered later matches the plane lent: 5 gives the
    // mirror and the Walker pack.
    if (index == kMirrorStage) selection.mShowTutorialPlaneControl_ = kMirrorControl;
    const int plane = index == kMirrorStage ? static_cast<int>(PlaneType::PlaneMagicMirror)
                                            : TrialPlaneOf(selection.mShowTutorialPlaneControl_);
    TutorialFlags& flags = Manager<TutorialFlags>();
    if (flags.mIsTutorialPlaneDialogPoped) return false;
    const auto report = [] {
        if (*SessionFlags::IsUseTcp) Server().UpdateTeachVars();
    };
    if (Running<Roster>().IsPlaneGot(static_cast<PlaneType>(plane))) {
        // The player has it already: the dialog is spent without being shown.
        flags.mIsTutorialPlaneDialogPoped = true;
        report();
        return false;
    }
    const auto dialog = Notices().OpenDialog(NoticeWindows::kFirstDialog);
    // The flag is still unset here, so a later death can try again.
    if (!dialog) return false;
    flags.mIsTutorialPlaneDialogPoped = true;
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    report();
    // The plane is captured by value: closing the dialog revives the player with the one decided
    // now, even if the control has changed since.
    dialog->OnDestroyCallBack.Add([plane] {
        if (HasManager()) TrialRevive(plane);
    });
    return true;
}

void GuidePops::TrialRevive(int plane) {
    PlaneSelection& selection = Manager<PlaneSelection>();
    // Set before the node is looked for, so the offer is due even when there is no plane left to
    // revive.
    selection.IsWillShowBuyPlane = true;
    if (!plane::GetNode()) return;
    // These marks precede ReviveAs, so whatever it reads already sees the trial. The parameter
    // does not get in the way of the namespace: before :: the language looks up no variables.
    selection.IsTutorialPlaneAttackUp = true;
    selection.mTrialPlaneRevivedTag_ = true;
    Running<BattleTally>().mRevivedTag = true;
    plane::ReviveAs(plane);
    plane::RefreshData();
}

// Changes the flags in memory only, without saving or reporting them. Afterwards AfterOfferClosed
// announces no chests and starts no talent lesson, but the idle-reward lesson hangs on a flag that
// is left alone here.
void GuidePops::MenuUnlock() {
    TutorialFlags& flags = Manager<TutorialFlags>();
    flags.mEquipMenuOpenTag_ = true;
    flags.mOpenTreasureBoxTag_ = true;
    flags.mTalentMenuTipsTag_ = true;
    flags.mGetTreasureKeyTag_ = true;
    flags.mActivityMenuOpenTag_ = true;
    flags.mShopClickTipsTag_ = true;
}
