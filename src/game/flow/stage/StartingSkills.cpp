/*
 * Settles which stage skills the plane holds before the first wave: those it gets back and those
 * the player picks in a window. Restoring puts the listed skills of a resumed battle, a half start
 * or an expedition back on the plane. Offering opens a window for each choice that is due, waits
 * until it is closed, and saves. The flags and lists in SavedBattle tie the two halves together:
 * they record which choices were made, so that a resumed battle asks only for the rest.
 */
#include "game/flow/stage/StartingSkills.h"

#include "battle/player/Player.h"
#include "data/skills/StageSkill.h"
#include "data/skills/StageSkillType.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/state/Talents.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"

namespace {

/// The window knows them by these numbers.
enum class Choice { eTalent = 0, ePlane = 1 };

constexpr size_t kSkillsOffered = 3;
constexpr float kPauseAfterChoiceSeconds = 1.5f;

// Each row is the numeric value of a StageSkillType. Equipment skills are skipped for a resumed
// battle or a half start, while an expedition adds them through a call of its own.
void GiveBack(const std::vector<int>& rows, bool expedition) {
    HeldSkills& held = Running<HeldSkills>();
    for (const int row : rows) {
        const auto type = static_cast<StageSkillType>(row);
        // The plane takes those of its equipment by itself.
        if (!held.IsEquipmentSkill(type)) {
            held.AddStageSkillToPlayer(StageSkill::Create(type), true, false);
        } else if (expedition) {
            held.AddStageSkillToPlayerWithExpedition(type);
        }
    }
}

/// False for an option that is neither of the two.
bool NoteMasterOption(int option) {
    // Nothing is noted for another value, so callers may pass an option that was never chosen.
    if (option != BattleTally::kMasterAttack && option != BattleTally::kMasterHp) return false;
    Running<HeldSkills>().mAllGettedStageSkillTypeList_.push_back(
        option == BattleTally::kMasterAttack ? StageSkillType::ePlayerAtkUpNormal : StageSkillType::ePlayerMaxHpChange);
    return true;
}

bool HasEarned(Choice choice) {
    return choice == Choice::eTalent ? Running<Talents>().GetTalentChangeVal(TalentType::eSelectSkill) > 0
                                     : Running<HeldSkills>().IsStageSkillLearned(StageSkillType::ePlane_SelectSkill);
}

/// An expedition offers the choices in its first battle only, when it holds no more than was just chosen.
bool IsExpeditionUnderWay(size_t skillsJustChosen) {
    // After a talent choice skillsJustChosen is 1: a list of one skill still counts as the first
    // battle, a list of two does not. Any level above 1 or any experience settles it without the
    // list.
    const BattleLevel& level = Running<BattleLevel>();
    return level.mPlayerLevelInBattleScene_ != 1 || level.mPlayerExpInBattleScene_ != 0 ||
           Manager<ExpeditionRun>().mExpeditionGettedSkillIndexList_.size() > skillsJustChosen;
}

// Asked for new battles only; a resumed one goes by its saved flags instead.
bool StageOffers(Choice choice, size_t skillsJustChosen) {
    switch (Manager<CurrentBattle>().CurrentStageKind()) {
        case ActivityType::eBall:
        case ActivityType::eTrialField:
            return false;
        case ActivityType::eWorldBoss:
        case ActivityType::ePvp:
            return choice == Choice::ePlane;
        case ActivityType::eExpedition:
            return !IsExpeditionUnderWay(skillsJustChosen);
        default:
            return true;
    }
}

void LetPlaneFly() {
    Manager<CurrentBattle>().SetGameState(GameState::ePlaying);
    plane::SetFiring(true);
}

// Both references are written after the window has closed, so they must outlive the routine; the
// callers pass fields of SavedBattle. If the window does not open, both stay as they were and
// nothing is saved.
Routine Offer(Choice choice, bool& made, std::vector<int>& offered) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    const Handle<Node> window = OpenBattleWindow("UI_SelectSkill");
    if (!window) co_return;

    battle.SetGameState(GameState::ePlayingNotControl);
    // A resumed battle shows the same three again, so that quitting is no way to draw anew.
    if (!battle.mResumeGameTag || offered.size() != kSkillsOffered) offered.clear();
    BattleScreen().ShowStartingChoice(*window, static_cast<int>(choice), offered);
    co_await UntilDestroyed(window);

    const bool endless = battle.IsMode(GameModeType::eEndlessMode);
    // Outside the endless mode the plane flies on during the pause below; in it, the plane waits
    // until the pause is over.
    if (!endless) LetPlaneFly();
    // Must come before the save, or a resumed battle would find the choice still open and offer it
    // again.
    made = true;
    offered.clear();
    Manager<SavedBattle>().SaveBattleAndDetail();
    // Only a new endless run counts the pause in game time.
    const bool inGameTime = endless && !battle.mResumeGameTag;
    co_await (inGameTime ? Seconds(kPauseAfterChoiceSeconds) : RealSeconds(kPauseAfterChoiceSeconds));
    if (endless) LetPlaneFly();
}

// Leaves the plane without fire and control when it ends; OfferEndlessSkills gives both back.
Routine OfferEndlessChoice(SavedBattle& saved) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    const Handle<Node> window = OpenBattleWindow("UI_Endless_SelectSkill");
    if (!window) co_return;

    battle.SetGameState(GameState::ePlayingNotControl);
    plane::SetFiring(false);
    plane::SetControl(false);
    if (battle.mResumeGameTag) BattleScreen().ShowSavedEndlessChoice(*window);
    co_await UntilDestroyed(window);

    // The flag and the emptied lists go into the same save, so a resumed run neither repeats the
    // choice nor finds its old options.
    saved.mSelectedEndlessRandSkillTag_ = true;
    saved.mEndlessRandSkillIndexList1_.clear();
    saved.mEndlessRandSkillIndexList2_.clear();
    saved.SaveBattleAndDetail();
    co_await Seconds(kPauseAfterChoiceSeconds);
}

}  // namespace

void RestoreSavedPlane() {
    const SavedBattle& saved = Manager<SavedBattle>();
    GiveBack(saved.mGettedStageSkillIndexList_, false);
    // A saved HP of 0 or less counts as none, and the plane keeps the HP it has.
    if (const Handle<Player> player = Player::Current(); player && saved.mPlayerHp_ > 0) {
        player->SetPlayerHP(saved.mPlayerHp_);
    }
    plane::RefreshData();
}

void RestoreStageSkills() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    int& masterOption = Running<BattleTally>().mMasterOption_;
    // The order decides when several cases apply: a resumed expedition takes its skills from the
    // saved battle, not from the expedition's list.
    if (battle.mResumeGameTag) {
        RestoreSavedPlane();
        NoteMasterOption(masterOption);
    } else if (battle.mStageHalfStartTag) {
        const HalfProgress& half = Manager<HalfProgress>();
        GiveBack(half.mCahpterHalfGettedStageSkillIndexList_, false);
        // The reference writes into BattleTally, so the option of the first half counts for this
        // battle too. An unknown option leaves the tally unchanged.
        if (NoteMasterOption(half.mChapterHalfMasterOption)) masterOption = half.mChapterHalfMasterOption;
        plane::RefreshData();
    } else if (battle.IsActivity(ActivityType::eExpedition)) {
        GiveBack(Manager<ExpeditionRun>().mExpeditionGettedSkillIndexList_, true);
        plane::RefreshData();
    }
}

Routine OfferStartingSkills() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.mStageHalfStartTag || battle.IsMode(GameModeType::eHomelandMode)) co_return;

    SavedBattle& saved = Manager<SavedBattle>();
    // A resumed battle looks only at whether the choice was made, a new one only at what its stage
    // offers. Either way it must have been earned.
    const auto isDue = [&](Choice choice, bool made, size_t skillsJustChosen) {
        return HasEarned(choice) && (battle.mResumeGameTag ? !made : StageOffers(choice, skillsJustChosen));
    };
    const bool talent = isDue(Choice::eTalent, saved.mSelectedTalentRandSkillTag_, 0);
    if (talent) co_await Offer(Choice::eTalent, saved.mSelectedTalentRandSkillTag_, saved.mTalentRandSkillIndexList_);
    // Evaluated only after the talent's window is done, because the expedition's list may have
    // grown by that one skill in the meantime.
    if (isDue(Choice::ePlane, saved.mSelectedPlaneSkillRandSkillTag_, talent ? 1 : 0)) {
        co_await Offer(Choice::ePlane, saved.mSelectedPlaneSkillRandSkillTag_, saved.mPlaneSkillRandSkillIndexList_);
    }
}

Routine OfferEndlessSkills() {
    co_await OfferStartingSkills();
    SavedBattle& saved = Manager<SavedBattle>();
    // A new run asks whatever the saved flag says; only a resumed one can skip the window.
    if (!Manager<CurrentBattle>().mResumeGameTag || !saved.mSelectedEndlessRandSkillTag_) {
        co_await OfferEndlessChoice(saved);
    }
    // Reached on every path, even if no window was shown, so the plane always enters the wave with
    // fire and control.
    LetPlaneFly();
    plane::SetControl(true);
}
