// What pops up and what is taught as the menu is entered: the beginner's plane offer, the stage-unlocked window, the
// module announcements, the chest and talent lessons and the first-payment gift, one after another.

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/HangarTypes.h"
#include "data/items/ItemType.h"
#include "data/skills/TalentSkill.h"
#include "framework/pools/PoolManager.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/paging/HVPageView.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/payments/Purchases.h"
#include "game/session/GuidePops.h"
#include "game/session/HangarRequests.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/PlaneSelection.h"
#include "game/session/PlayerHistory.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/PersonFields.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "tables/EquipmentUpgrade.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/shop/offers/UI_OfferGift_RemotePack.h"

namespace {

constexpr int kPlaneOfferPriority = 2000;
constexpr float kPlaneOfferDelay = 0.3f;
constexpr int kStageUnlockedPriority = 10000;
constexpr float kStageUnlockedWait = 0.2f;
constexpr float kPopLogicWait = 1.f;
constexpr int kPopLogicFrames = 3;
constexpr int kFirstPayPriority = 2000;
constexpr float kFirstPayDelay = 1.2f;
constexpr int kLevelFailPriority = 50000;
constexpr int kSignInPriority = 2000;
constexpr float kEnterLevelHintSeconds = 2.5f;
constexpr int kHomelandTutorStage = 15;
constexpr int kEquipLvStage = 3;
/// The equipment-level lesson needs the price of this many weapon level-ups.
constexpr int kEquipLvRows = 3;
/// The first-payment gift waits until the player is this far into the second stage.
constexpr int kFirstPayWave = 20;

constexpr std::array<std::string_view, 5> kFighterPacks{
    "UI_OfferGift_FighterPack", "UI_OfferGift_FighterPack_Dark", "UI_OfferGift_FighterPack_Light",
    "UI_OfferGift_FighterPack_Sage", "UI_OfferGift_FighterPack_Walker"};

bool IsNoForcedTutor() {
    return !Manager<TutorialFlags>().mNotCallForceTudor_;
}

// Gold alone is not enough: the next talent must be exactly the given level, so a call with 2
// fails while level 1 is still to be bought. No next talent counts as not affordable.
bool CanAffordNextTalent(int level) {
    const auto& next = Running<Talents>().GetTalentUpgradeData();
    return next && menu::Gold() >= next->mCostGold_ && next->mNextLv_ == level;
}

bool HasSpecialGift() {
    const auto& offers = Running<Purchases>().mPaymentKAC_;
    return offers && offers->has_specialgift();
}

}  // namespace

// Head of the entry chain. With no plane offer pending it goes straight to CheckUnlockNewStage;
// otherwise the offer is queued and the stage check follows once the offer is over.
void UI_MainMenu::CheckPopTutorialPlaneGift() {
    PlaneSelection& planes = Manager<PlaneSelection>();
    if (!planes.IsWillShowBuyPlane) return CheckUnlockNewStage();
    // Cleared before queueing, so another call while the offer waits in the queue goes on to the
    // stage check and does not queue it twice.
    planes.IsWillShowBuyPlane = false;
    Manager<SessionFlags>().IsTurialPlaneGiftExist = true;
    UI_Manager::GetInstance()->AddPopUiAction(
        kPlaneOfferPriority,
        [menu = Handle(this)]() -> Handle<UI_WindowBase> {
            if (!menu) return nullptr;
            // The lesson may have begun after the offer was queued. The offer is then dropped, and
            // the chain is carried on by hand because the routine that would do it has not been
            // started yet.
            if (menu::IsTutoring()) {
                Manager<SessionFlags>().IsTurialPlaneGiftExist = false;
                menu->CheckUnlockNewStage();
                return nullptr;
            }
            if (Manager<PersonFields>().mCumulativeLoginDays <
                Manager<RemoteSettings>().mShowTutorialPlaneControlByLoginDay_)
                return nullptr;
            // Must be reset before the routine starts: a true left from an earlier offer would end
            // the wait at once, with the window still open.
            Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = false;
            menu->StartRoutine(menu->WaitToDoAfterTurialPlaneGift(), "WaitToDoAfterTurialPlaneGift");
            const int pack = Manager<PlaneSelection>().mShowTutorialPlaneControl_;
            // Packs 1 to 4 take entries 0 to 3 and anything else takes the last one: 3 opens
            // UI_OfferGift_FighterPack_Light, while 0 or 7 opens UI_OfferGift_FighterPack_Walker.
            // The check also keeps the index inside the array.
            const Handle<UI_WindowBase> window = menu::OpenPopUp(kFighterPacks[pack >= 1 && pack <= 4 ? pack - 1 : 4]);
            // A pack that is not built cannot be bought, so it counts as closed without a purchase.
            if (!window) Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = true;
            return window;
        },
        kPlaneOfferDelay);
}

// Holds the chain until the offer is marked as closed, then drops the mark that an offer exists
// and goes on to the stage check.
Routine UI_MainMenu::WaitToDoAfterTurialPlaneGift() {
    co_await Until([] { return Manager<MainMenuFlags>().IsBackFromTurialPlaneGift; });
    Manager<SessionFlags>().IsTurialPlaneGiftExist = false;
    CheckUnlockNewStage();
}

// Takes the first of four ways that applies: the stage-unlocked window, the equipment-level
// lesson, the sign-in, or the general pop logic a second later. Each one returns before the next,
// so they do not stack on one call.
void UI_MainMenu::CheckUnlockNewStage() {
    BattleResult& result = Manager<BattleResult>();
    if (result.IsUnluckStage || isNewVersionAndUnlockNewStage) {
        result.IsUnluckStage = false;
        // Stays set from here, through the wait in the queue and the life of the window, until
        // AfterStageUnlocked clears it.
        mAnnouncingNewStage_ = true;
        StartRoutine(
            [this]() -> Routine {
                co_await RealSeconds(kStageUnlockedWait);
                UI_Manager::GetInstance()->AddPopUiAction(kStageUnlockedPriority, [menu = Handle(this)] {
                    if (!menu) return Handle<UI_WindowBase>();
                    const Handle<UI_WindowBase> window = menu::OpenPopUp("UI_StageUnlocked");
                    // With no window there is no closing to wait for, so the chain goes on at
                    // once; otherwise mAnnouncingNewStage_ would stay set.
                    if (!window) {
                        menu->AfterStageUnlocked();
                        return window;
                    }
                    // The chain resumes when the window is destroyed. The handle is checked again
                    // because the menu may be gone by then.
                    window->OnDestroyCallBack.Add([menu] {
                        if (menu) menu->AfterStageUnlocked();
                    });
                    return window;
                });
            },
            "StageUnlocked");
        return;
    }
    const Handle<Node> playPage = mCurrentPage_ && mCurrentPage_->Name() == "Page_Play" ? mCurrentPage_ : nullptr;
    // The lesson is tried at this one frontier stage, with the play page current and active and no
    // equipment upgraded yet according to the player's history.
    if (!Manager<SessionFlags>().mFirstGoToMainMenuTag && !Manager<PlayerHistory>().mUpgradeEquipmentTag_ && playPage &&
        playPage->IsActive() && menu::Frontier() == kEquipLvStage) {
        StartRoutine(
            [this]() -> Routine {
                co_await RealSeconds(kStageUnlockedWait);
                CheckEquipLvTip();
            },
            "EquipLv");
        return;
    }
    if (WillSignInPop()) {
        Page_Play->ShowPiggBankAnimate();
        return;
    }
    StartRoutine(
        [this]() -> Routine {
            co_await RealSeconds(kPopLogicWait);
            // False because no stage was announced on this way, which leaves out the new-stage
            // gift check.
            CheckUIPopLogic(false);
        },
        "CheckUIPopLogic");
}

// Starts the lesson if the player can pay for all the level-ups it asks for together. With rows
// costing 100, 200 and 300 gold, 600 must be held, and the material is summed in the same way. A
// table with fewer rows just gives a smaller sum.
void UI_MainMenu::CheckEquipLvTip() {
    namespace cost = tables::EquipmentUpgrade;
    if (menu::WindowCountButCurtain() > 1) return;
    int gold = 0, material = 0;
    for (int row = 0; row < kEquipLvRows && row < RowCount(cost::kTable); ++row) {
        gold += Cell(cost::Gold, row);
        material += Cell(cost::Material, row);
    }
    if (menu::HeldCount(static_cast<int>(ItemType::eMaterialWeapon)) < material || menu::Gold() < gold) return;
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RunTutorWithName("EquipLv");
}

// Second half of the stage announcement, reached from the window's destruction or directly when
// the window could not be opened.
void UI_MainMenu::AfterStageUnlocked() {
    mAnnouncingNewStage_ = false;
    // If a fly effect was queued, its callback carries the chain on with the value it is given. If
    // not, the chain goes on right here, unless the sign-in takes over, so AfterAnnouncements is
    // not run by both.
    const bool queued = CheckUnlockAndShowFlyEffect(
        [menu = Handle(this)](bool newStage) {
            if (menu) menu->AfterAnnouncements(newStage);
        },
        0);
    // The sign-in that pops by itself takes the place of the tips.
    if (!queued && !WillSignInPop()) AfterAnnouncements(true);
}

// Answers no while the play page or its checks component is absent.
bool UI_MainMenu::WillSignInPop() const {
    const auto checks = Page_Play ? Page_Play->GetComponent<Page_PlayEntryChecks>() : nullptr;
    return checks && checks->CheckIsAutoPopComerSign(kSignInPriority);
}

// Shared by AfterAnnouncements and CheckUIPopLogic. Both set isShowUnlockChestBox_ once they have
// announced the chest, so the second of them, which runs a few frames after the first, does not
// announce it again.
bool UI_MainMenu::IsChestAnnouncementDue(int windowCount) const {
    return !Manager<TutorialFlags>().mOpenTreasureBoxTag_ && Manager<TutorialFlags>().mEquipMenuOpenTag_ &&
           windowCount <= 1 && IsNoForcedTutor() && !menu::IsTutoring() && !isShowUnlockChestBox_;
}

// Starts the lessons that are due, noting in tip whether there was one, and leaves the rest to
// CheckUIPopLogic a few frames later.
void UI_MainMenu::AfterAnnouncements(bool newStage) {
    // Counted once before any lesson starts, so the conditions below all judge the screen as it
    // was on entry.
    const int windows = menu::WindowCount();
    bool tip = PiggBankCallShowAFK(windows);
    bool chest = false;
    if (IsChestAnnouncementDue(windows)) {
        ChestBoxUnlock();
        chest = tip = isShowUnlockChestBox_ = true;
    }
    const TutorialFlags& tutorial = Manager<TutorialFlags>();
    bool talent = false;
    // The chest lesson goes first: when it has just started, the talent lesson is held back.
    if (CanAffordNextTalent(2) && menu::Frontier() <= 0 && !tutorial.mOpenTreasureBoxTag_ &&
        !tutorial.mTalentMenuTipsTag_ && windows <= 1 && IsNoForcedTutor() && !chest) {
        Manager<GuidePops>().RunTutorTalent();
        talent = tip = true;
    }
    PersonFields& person = Manager<PersonFields>();
    // Skipped when the talent lesson started above. The flag is set and sent on the same visit, so
    // the lesson does not come back each time the menu is entered at this stage.
    if (menu::Frontier() == kHomelandTutorStage && !talent && windows <= 1 && !person.mIsHomelandTutor1) {
        if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RunTutorWithName("Home_1");
        person.mIsHomelandTutor1 = true;
        PlaneTcpOp::UpdateTeachVars();
        tip = true;
    }
    StartRoutine(
        [this, newStage, tip]() -> Routine {
            co_await Frames(kPopLogicFrames);
            // The call must stand on the left: with tip first, a lesson already started would
            // short-circuit it and the gift checks inside would be skipped.
            const bool started = CheckUIPopLogic(newStage) || tip;
            if (!started && Page_Play) Page_Play->ShowPiggBankAnimate();
            // Gets true when neither this method nor CheckUIPopLogic started a lesson.
            HomelandStock::GetHLItemByLevel(!started);
        },
        "AfterAnnouncements");
}

// The result says whether a lesson was started here. The first-payment gift is not part of it,
// since that is merely scheduled for later: both ways out return the same tip.
bool UI_MainMenu::CheckUIPopLogic(bool newStage) {
    if (newStage && menu::Frontier() >= 3) Manager<GuidePops>().CheckPopNewStageGift();
    const int windows = menu::WindowCountButCurtain();
    const bool tutoring = menu::IsTutoring();
    bool tip = PiggBankCallShowAFK(windows);
    bool chest = false;
    if (IsChestAnnouncementDue(windows)) {
        ChestBoxUnlock();
        chest = tip = isShowUnlockChestBox_ = true;
    }
    const TutorialFlags& tutorial = Manager<TutorialFlags>();
    // Stricter than the same test in AfterAnnouncements: it also asks for a second game played and
    // for no lesson running when the method was entered.
    if (CanAffordNextTalent(2) && menu::Frontier() <= 0 && !tutorial.mOpenTreasureBoxTag_ && !chest &&
        !tutorial.mTalentMenuTipsTag_ && windows <= 1 && Manager<PlayerHistory>().mPlaySecondTimesGame_ && !tutoring &&
        IsNoForcedTutor()) {
        Manager<GuidePops>().RunTutorTalent();
        tip = true;
    }
    const int kind = Running<EquipmentBag>().mFirstPayGiftEquipTag_;
    // An empty window name means that the gift of this kind has nothing to show, so nothing is
    // scheduled for it.
    if (Manager<PersonFields>().IsHaveShowSpecialKAC || menu::Frontier() < 1 || !tutorial.mEquipMenuOpenTag_ ||
        !HasSpecialGift() || first_pay::WindowOf(kind).empty()) {
        return tip;
    }
    // The gift passes three waits: for the lesson to end, for the play page to be current, and
    // then for the delay of its own pop-up action. The menu can go away during each of them, so
    // every step holds a handle and checks it.
    Manager<GuidePops>().DoActionWhenTutorEnd([menu = Handle(this)] {
        if (menu)
            menu->StartRoutine(menu->WaitHvPageAction(
                                   kPlayPage,
                                   [menu] {
                                       if (menu) menu->PopFirstPayGift();
                                   },
                                   0.f),
                               "WaitHvPageAction");
    });
    return tip;
}

// Returns whether the lesson was started, which the callers take as their first tip.
bool UI_MainMenu::PiggBankCallShowAFK(int windowCount) {
    if (Manager<TutorialFlags>().mTalentTimeCollectTeachTag_) return false;
    // The lesson points at the menu's own tab bar, which any other window covers: it waits for a quiet visit, as the
    // lesson's other starts do.
    if (windowCount > 1) return false;
    Manager<GuidePops>().RunTutorAFK();
    return true;
}

void UI_MainMenu::PopFirstPayGift() {
    UI_Manager::GetInstance()->AddPopUiAction(
        kFirstPayPriority,
        []() -> Handle<UI_WindowBase> {
            // Conditions are tested again when the action's turn comes, because a lesson may have
            // started since. The shown mark also stops a second copy, as both CheckUIPopLogic and
            // CheckPopFirstPayGift can queue one.
            PersonFields& person = Manager<PersonFields>();
            if (menu::IsTutoring() || person.IsHaveShowSpecialKAC) return nullptr;
            person.IsHaveShowSpecialKAC = true;
            PlaneTcpOp::UpdateTeachVars();
            const std::string_view name = first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_);
            if (name.empty()) return nullptr;
            const Handle<UI_WindowBase> window = menu::OpenPopUp(name);
            first_pay::InitOpened(window, false, false);
            return window;
        },
        kFirstPayDelay);
}

// Waits for the given page to be the menu's current one, then for the delay; a delay of 0 runs the
// action as soon as the page is there. An empty action is allowed.
Routine UI_MainMenu::WaitHvPageAction(int page, std::function<void()> action, float delay) {
    co_await Until([this, page] { return mLastMenuIndex == page; });
    if (delay > 0.f) co_await RealSeconds(delay);
    if (action) action();
}

void UI_MainMenu::CheckPopFirstPayGift() {
    const PlayerProgress& progress = Running<PlayerProgress>();
    if (Manager<PersonFields>().IsHaveShowSpecialKAC) return;
    // Stage 1 with wave 19 is turned away, stage 1 with wave 20 passes, and from stage 2 on the
    // wave no longer counts.
    if (progress.mAchieveStage_ < 1 || (progress.mAchieveStage_ == 1 && progress.mAchieveWave_ < kFirstPayWave)) return;
    if (menu::IsTutoring() || menu::WindowCountButCurtain() > 1 || !HasSpecialGift()) return;
    if (first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_).empty()) return;
    PopFirstPayGift();
}

void UI_MainMenu::DoPopRemoteGiftByLevelFail() {
    MainMenuFlags& flags = Manager<MainMenuFlags>();
    PersonFields& person = Manager<PersonFields>();
    if (!Manager<SettlementMarks>().mReadyToPopLevelFaildGiftTag_ || person.mPopLevelFailedGiftTag_ ||
        flags.mRemotePackage_chapter_fail_freepack.empty())
        return;
    // Both marks change before the action is queued: the first uses up this failure, the second,
    // written with the user properties, keeps the gift from being offered again.
    Manager<SettlementMarks>().mReadyToPopLevelFaildGiftTag_ = false;
    person.mPopLevelFailedGiftTag_ = true;
    SaveSection(ArchiveSection::eUserProperties);
    // The package text is read and parsed when the action runs, not when it is queued.
    UI_Manager::GetInstance()->AddPopUiAction(kLevelFailPriority, [] {
        return Handle<UI_WindowBase>(UI_OfferGift_RemotePack::Open(BehaviourOffers::ParseRemoteConfigurationGift(
            Manager<MainMenuFlags>().mRemotePackage_chapter_fail_freepack)));
    });
}

void UI_MainMenu::DoRefreshEnterLevelHintLogic() {
    StartRoutine(EnterLevelHintLoop(), "EnterLevelHint");
}

// Checks every 2.5 seconds and sends one refresh when no more than one window is left. If the
// covering window closes after 3 seconds, the refresh comes at 5. The wait comes first, so even a
// clear screen gets its hint after 2.5 seconds.
Routine UI_MainMenu::EnterLevelHintLoop() {
    do {
        co_await RealSeconds(kEnterLevelHintSeconds);
    } while (menu::WindowCount() > 1);
    UI_Manager::Refresh("RefreshEnterLevelHint");
}

// After two failed stages, looks for the first open slot that is empty while the bag holds an
// unworn piece for it, asks the hangar for a lesson on that kind and puts a pointer on the
// equipment tab.
void UI_MainMenu::CheckTodoStageFialedEquipTutor() {
    HangarRequests& tutor = Manager<HangarRequests>();
    if (!Manager<TutorialFlags>().mEquipMenuOpenTag_ ||
        Manager<SettlementMarks>().mNormalStageFailedCountForEquipTutor_ < 2)
        return;
    // Zero stands for nothing found: it lets the loop run on, and a request left from an earlier
    // call must not survive into this one.
    tutor.mStageFailedEquipTutorGoodType_ = 0;
    const auto& pieces = Running<EquipmentBag>().mAllEquipmentsList_;
    const WornEquipment& worn = Running<WornEquipment>();
    for (int slot = 0; slot < EquipSlotCount(menu::Frontier()) && tutor.mStageFailedEquipTutorGoodType_ == 0; ++slot) {
        if (worn.GetEquipmentByPos(static_cast<EquipGoodPos>(slot))) continue;
        for (const auto& piece : pieces) {
            if (piece && !piece->mEquiped_ && piece->mGoodType_ == menu::SlotGood(slot)) {
                tutor.mStageFailedEquipTutorGoodType_ = static_cast<int>(menu::SlotGood(slot));
                break;
            }
        }
    }
    // Returning before the reset keeps the failure count, so the next check can still start the
    // lesson once a fitting piece is in the bag.
    if (tutor.mStageFailedEquipTutorGoodType_ == 0) return;
    Manager<SettlementMarks>().mNormalStageFailedCountForEquipTutor_ = 0;
    tutor.mNormalStageFailedEquipTutorStep_ = 1;
    const Handle<Node> hand = Manager<SceneRegistry>().GetProtoTypeObject("Item_Tutorial");
    // The request is already recorded at this point; without the template or the tab icon just the
    // pointer is left out.
    if (!hand || mIconObjList.size() <= kEquipPage || !mIconObjList[kEquipPage]) return;
    mEquipMenuClickTip = PoolManager::GetInstance()->GetPoolObject(hand);
    // Parent first, then place and scale: a pooled object may still carry those of its last use,
    // and both are set relative to the tab.
    mEquipMenuClickTip->SetParent(mIconObjList[kEquipPage], Keep::eLocal);
    mEquipMenuClickTip->SetLocalPosition(Vec3(0.f));
    mEquipMenuClickTip->SetLocalScale(Vec3(1.f));
    // The same template marks the first gem in battle, with words that have no place on a tab.
    if (const Handle<Node> words = mEquipMenuClickTip->Find("Words")) words->SetActive(false);
}
