// The marks on the menu's tabs, and the opening of the equipment and leaderboard tabs.

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/TreasureBox.h"
#include "data/skills/TalentSkill.h"
#include "engine/core/runtime/Time.h"
#include "framework/ui/paging/HVPageView.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/session/Calendar.h"
#include "game/session/GuidePops.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Talents.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/TreasureChests.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/EquipmentUpgrade.h"
#include "ui/hangar/Page_EquipSAComponent.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/widgets/activities/ActivityUIControl.h"

namespace {

constexpr float kShopCheckSeconds = 2.f;
constexpr int64_t kLoginGiftSeconds = 86400;
/// The activity mark that stops once all three difficulties are passed.
constexpr int kDifficultyMark = 8;

bool IsSlotEmpty(int slot) {
    return !Running<WornEquipment>().GetEquipmentByPos(static_cast<EquipGoodPos>(slot));
}

/// What a player at the frontier may be pushed into: nothing else is on screen and no lesson runs.
bool IsQuietScreen() {
    return !Manager<TutorialFlags>().mNotCallForceTudor_ && menu::WindowCount() <= 1 && !menu::IsTutoring();
}

}  // namespace

// The higher stage is tested first, since a stage that opens the eighth slot would also pass the
// test for the seventh.
int UI_MainMenu::EquipSlotCount(int stage) {
    if (stage >= UnlockStages::UL_EquipSkill2) return 8;
    return stage >= UnlockStages::UL_EquipSkill1 ? 7 : 6;
}

// Adds up the time between calls and does the work once more than two seconds have gathered, as
// the questions below look at the clock, the held keys and several offers.
void UI_MainMenu::CheckShopMark() {
    mShopCheckInterval += Time::Delta();
    if (mShopCheckInterval <= kShopCheckSeconds) return;
    mShopCheckInterval = 0.f;
    const PersonFields& person = Manager<PersonFields>();
    // Even with something waiting, the mark needs a frontier above 1.
    if (person.isDailyDiamondGot && person.isDailyGoldGot && !IsShopWaiting()) {
        Mark_Hint_Shop->SetActive(false);
    } else {
        Mark_Hint_Shop->SetActive(menu::Frontier() > 1);
    }
}

// Any single reason is enough: a login gift whose day is over, a free chest whose wait has run
// out, a key in hand or an epic box reward to collect.
bool UI_MainMenu::IsShopWaiting() const {
    const int64_t now = Calendar::GetTimeStamp(false);
    if (netGiftData && netGiftData->has_logingift()) {
        // A start of 0 counts as waiting. Otherwise a full 86400 seconds must have passed: with a
        // start of 100000 the answer turns to yes at 186400.
        const uint64_t start = netGiftData->logingift().starttime();
        // Unsigned on purpose: a start in the future counts as well.
        if (start == 0 || static_cast<uint64_t>(now) - start >= static_cast<uint64_t>(kLoginGiftSeconds)) return true;
    }
    // The chest waits are filled in by StartTimingFreeBox; before that call the sums below would
    // have no meaning, so chests and keys are left out.
    if (mStartTimingFreeBox) {
        const DailyAllowances& chests = Manager<DailyAllowances>();
        // A timestamp below 1 means that no wait is running. With a last time of 1000 and a wait
        // of 300, the chest counts from 1301 on.
        if (chests.mLastGoldBoxAdTimestamp >= 1 && now > chests.mLastGoldBoxAdTimestamp + mGoldBoxCostTime) return true;
        if (chests.mLastLegendBoxAdTimestamp >= 1 && now > chests.mLastLegendBoxAdTimestamp + mLegendBoxCostTime)
            return true;
        if (menu::HeldCount(static_cast<int>(ItemType::eKeyGood)) >= 1 ||
            menu::HeldCount(static_cast<int>(ItemType::eKeyEpic)) >= 1)
            return true;
    }
    return Manager<LuckyEpicBoxEvent>().CanEpicBoxRewardGet();
}

void UI_MainMenu::StartTimingFreeBox() {
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    if (!tutorial.mShopClickTipsTag_) {
        // The tip mark is saved and sent on the first call alone; later calls just read the chest
        // times again.
        tutorial.mShopClickTipsTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    }
    const TreasureChests& chests = Running<TreasureChests>();
    const auto gold = chests.GetTreasureBoxDataByType(TreasureType::eTreasureGold);
    const auto legend = chests.GetTreasureBoxDataByType(TreasureType::eTreasureLegend);
    // A chest without data gets a wait of 0.
    mGoldBoxCostTime = gold ? gold->mTimimg : 0;
    mLegendBoxCostTime = legend ? legend->mTimimg : 0;
    mStartTimingFreeBox = true;
}

void UI_MainMenu::CheckLuckyEpicBox() {
    const auto& box = Running<TimedOffers>().mLuckyEpicBoxData;
    const uint64_t now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // The start belongs to the offer's time and the end does not; without an offer the mark is
    // off.
    Mark_Hint_EpicUp->SetActive(box && box->starttime() <= now && now < box->endtime());
}

void UI_MainMenu::RefreshTalentUpgradeTip() {
    const auto& next = Running<Talents>().GetTalentUpgradeData();
    const int rank = Running<PlayerProgress>().mRankLevel_;
    // Both limits allow one level of reach: a talent with limit 5 is open from rank 4, provided
    // that the highest talent level is also at least 4.
    const bool affordable = next && next->mLvLimit_ <= rank + 1 &&
                            next->mLvLimit_ <= Running<Talents>().mMaxTalentLevel_ + 1 &&
                            menu::Gold() >= next->mCostGold_;
    Mark_Upgrade_Talent->SetActive(affordable);
    // Also guards the lessons below, which read next without testing it.
    if (!affordable) return;

    const TutorialFlags& tutorial = Manager<TutorialFlags>();
    const bool loggedIn = Manager<LoginState>().mLoginSuccess_;
    // The first talent level brings the AFK lesson and the second one the talent lesson, so the
    // two are not started by the same refresh.
    if (!tutorial.mTalentTimeCollectTeachTag_ && next->mNextLv_ == 1 && loggedIn && !isHavePopUI && IsQuietScreen()) {
        Manager<GuidePops>().RunTutorAFK();
    }
    if (!isDoTalentTutor && menu::Frontier() <= 0 && !tutorial.mOpenTreasureBoxTag_ && !tutorial.mTalentMenuTipsTag_ &&
        next->mNextLv_ == 2 && Manager<PlayerHistory>().mPlaySecondTimesGame_ && loggedIn && !isHavePopUI &&
        IsQuietScreen()) {
        // Set before the lesson starts, because this refresh can run again while the same
        // conditions still hold.
        isDoTalentTutor = true;
        Manager<GuidePops>().RunTutorTalent();
    }
}

// The three marks share one tab and are ranked: something new, then something that fits an empty
// slot, then the number of possible upgrades. Each step turns off the marks it outranks and hands
// on to the next method when it has nothing to show, so a refresh leaves at most one lit.
void UI_MainMenu::RefreshAssemblyNewTip() {
    if (!Manager<TutorialFlags>().mEquipMenuOpenTag_) return;
    const auto& pieces = Running<EquipmentBag>().mAllEquipmentsList_;
    const bool anyNew = std::ranges::any_of(pieces, [](const auto& piece) { return piece && piece->mNew_(); });
    if (Manager<MenuMarks>().mSignedPlaneTipsTag_ == 1 || anyNew) {
        Mark_New_Equip->SetActive(true);
        Mark_Can_Equip->SetActive(false);
        Mark_UpgradeNum_Equip->SetActive(false);
        return;
    }
    Mark_New_Equip->SetActive(false);
    RefreshAssemblyEquipTip();
}

void UI_MainMenu::RefreshAssemblyEquipTip() {
    const int stage = menu::Frontier();
    bool fits = false;
    // With every slot of this stage filled nothing can fit, and the bag need not be searched.
    if (static_cast<int>(Running<WornEquipment>().mEquipedGoodDic_.size()) < EquipSlotCount(stage)) {
        for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) {
            if (!piece || piece->mEquiped_) continue;
            switch (piece->mGoodType_) {
                case GoodType::eWeapon:
                    fits = IsSlotEmpty(0);
                    break;
                case GoodType::eAmor:
                    fits = IsSlotEmpty(1);
                    break;
                case GoodType::eMicrochip:
                    fits = IsSlotEmpty(2) || IsSlotEmpty(3);
                    break;
                case GoodType::eWingman:
                    fits = IsSlotEmpty(4) || IsSlotEmpty(5);
                    break;
                case GoodType::eSkillEq:
                    // The two skill slots open later than the rest, so an empty one counts only
                    // from stage 4 for slot 6 and stage 8 for slot 7.
                    fits = (IsSlotEmpty(6) && stage > 3) || (IsSlotEmpty(7) && stage >= 8);
                    break;
                default:
                    break;
            }
            // Leaving at the first fit matters: the next piece would overwrite the result, perhaps
            // with false.
            if (fits) break;
        }
    }
    Mark_Can_Equip->SetActive(fits);
    if (fits) {
        Mark_UpgradeNum_Equip->SetActive(false);
    } else {
        RefreshAssemblyUpgradeTip();
    }
}

// Counts the worn pieces that could be upgraded, each one measured against the whole of the gold
// and material. With 100 gold and two pieces costing 80 each, the mark says 2 although just one of
// them can be paid for.
void UI_MainMenu::RefreshAssemblyUpgradeTip() {
    namespace cost = tables::EquipmentUpgrade;
    mGoldNum = menu::Gold();
    int count = 0;
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) {
        if (!piece || piece->mLv_ >= piece->mLvUpMaxLvVal_) continue;
        // Row 0 holds the price of going up from level 1. A level outside the table has no price
        // and is not counted.
        const int row = piece->mLv_ - 1;
        if (row < 0 || row >= RowCount(cost::kTable)) continue;
        const int gold = Cell(cost::Gold, row);
        const int material = Cell(cost::Material, row);
        if (menu::HeldCount(static_cast<int>(Workshop::UpgradeMaterialOf(piece->mGoodType_))) >= material &&
            mGoldNum >= gold)
            ++count;
    }
    Mark_UpgradeNum_Equip->SetActive(count > 0);
    if (count > 0) Text_TMP_Num_Equip->SetText(std::to_string(count));
}

void UI_MainMenu::RefreshActivityUnlockMark() {
    const auto& passed = Manager<ExpeditionRun>().mdiffDifficultDic_;
    // The size is tested as well because all_of is true for an empty map, which would end the mark
    // before anything was passed.
    if (passed.size() == 3 && std::ranges::all_of(passed, [](const auto& entry) { return entry.second; })) {
        Running<ActivitySchedule>().SetUnShowActivityMark(kDifficultyMark, false);
    }
    Mark_Hint_Activity->SetActive(*ActivityUIControl::IsShowNewUnlockMark || ActivityUIControl::IsShowActivityMark() ||
                                  Running<Sweeps>().GetActivitySweepIsHaveOneComplete());
}

void UI_MainMenu::CheckEquipMenuOpen() {
    ::HVPageView& pages = *HVPageView();
    // A set flag means that the page is still locked. Once it is open, further calls end here, so
    // the opening and its chest lesson are not repeated.
    if (pages.LockFlags.size() <= kEquipPage || !pages.LockFlags[kEquipPage]) return;
    if (!Manager<TutorialFlags>().mEquipMenuOpenTag_) return;
    pages.OpenMenu(kEquipPage);
    // Refreshed right after the opening, so the tab shows its marks without waiting for the next
    // change in the bag.
    RefreshAssemblyNewTip();
    if (Page_Equip) Page_Equip.As<Page_EquipSAComponent>()->CheckEquipOpen();
    if (!Manager<TutorialFlags>().mOpenTreasureBoxTag_ && !isHavePopUI && IsQuietScreen()) ChestBoxUnlock();
}

void UI_MainMenu::CheckLeaderBoardMenuOpen() {
    ::HVPageView& pages = *HVPageView();
    // The size test comes first because it keeps the index below inside the list. A page that is
    // already open is left alone.
    if (pages.LockFlags.size() > kLeaderboardPage && pages.LockFlags[kLeaderboardPage] && menu::Frontier() > 3) {
        pages.OpenMenu(kLeaderboardPage);
    }
}
