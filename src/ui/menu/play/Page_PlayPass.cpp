// The battle pass's strip on the play page. The kills of the last battle are taken off the pass and rolled back in,
// one a frame, so that the player sees the bar fill and the levels tick over.

#include "data/rewards/PassAward.h"
#include "engine/animation/tween/Tween.h"
#include "game/flow/SavedBattle.h"
#include "game/session/ActivityTips.h"
#include "game/session/Counts.h"
#include "game/session/TutorialFlags.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/rewards/SeasonPass.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "ui/menu/play/Page_PlaySAComponent.h"

namespace {

/// Real seconds after the page opens before the kills roll in.
constexpr float kRollDelaySeconds = 1.f;
constexpr int kBitsPerMask = 32;

int LevelCount(const Page_PlaySAComponent& page) {
    return page.mPassDataList ? static_cast<int>(page.mPassDataList->size()) : 0;
}

// Needs a loaded list and a level within it, so callers bound the level by LevelCount first. The
// figure is for that level alone, not a running total.
int KillsOf(const Page_PlaySAComponent& page, int level) {
    return (*page.mPassDataList)[level]->mKillCount_;
}

void SavePass() {
    RewardSections::SavePassInfo(CurrentArchive(), true);
}

}  // namespace

/// Shows the level in progress for a total of kills, and returns nothing: the callers keep their own counters.
void Page_PlaySAComponent::ShowPassLevel(int killTotal) {
    const int levels = LevelCount(*this);
    if (levels == 0) return;
    // Sums the needs of the levels left behind. With needs of 10, 20 and 30, a total of 25 stops
    // at level 1 with 15 of 20 and a bar of 0.75.
    int passed = 0;
    for (int level = 0; level < levels; ++level) {
        const int need = KillsOf(*this, level);
        if (killTotal - passed < need) {
            if (Text_TMP_Token_Level_Num) Text_TMP_Token_Level_Num->SetText(std::to_string(level));
            if (Text_TMP_TokenNum)
                Text_TMP_TokenNum->SetText(
                    Format(mPassStr, Counts::CountText(killTotal - passed), Counts::CountText(need)));
            if (Bg_Fill) Bg_Fill->SetValue(static_cast<float>(killTotal - passed) / static_cast<float>(need));
            return;
        }
        passed += need;
    }
    // Past the last level there is no next one to fill, so the last need stands on both sides of
    // the text.
    const int last = KillsOf(*this, levels - 1);
    if (Text_TMP_Token_Level_Num) Text_TMP_Token_Level_Num->SetText(std::to_string(levels));
    if (Text_TMP_TokenNum)
        Text_TMP_TokenNum->SetText(Format(mPassStr, Counts::CountText(last), Counts::CountText(last)));
    if (Bg_Fill) Bg_Fill->SetValue(1.f);
}

void Page_PlaySAComponent::InitPassAwardInfo() {
    mPassDataList = Running<SeasonPass>().GetPassAwardList();
    CheckPassTips();
    // A reference into the season pass, so the subtraction below changes the stored total itself.
    // Until the roll has ended, that total is short by the kills still waiting.
    int& credited = Running<SeasonPass>().mPassKillCount_;
    if (!Manager<SavedBattle>().mInBattleTag_) {
        BattleTally& tally = Running<BattleTally>();
        const int kills = tally.mKillMonsterCountInBattle_ + tally.mKillBossCountInBattle_;
        // This method runs again on a pass refresh. Kills still waiting keep a second batch out,
        // and the tally is set to zero so that one battle is taken only once.
        if (kills > 0 && mTotalKillCount < 1) {
            mTotalKillCount = kills;
            tally.mKillMonsterCountInBattle_ = 0;
            tally.mKillBossCountInBattle_ = 0;
            if (mCurPassIndex < LevelCount(*this)) {
                credited -= kills;
                const Handle<Page_PlaySAComponent> page(this);
                Tween(this).AppendInterval(kRollDelaySeconds).AppendCallback([page] {
                    if (page && !page->mPassKillCount_Error) page->mStartAddPassKillCountLogic = true;
                });
            }
        }
    }
    // Worked out after the subtraction, so that the roll starts from the reduced total;
    // mLastPassCount is the sum of the needs of the levels passed. With needs of 10 and 20, a
    // total of 25 and 18 kills to show, the bar starts at 7 of 10 on level 0 and ends at 15 of 20
    // on level 1.
    mCurPassIndex = 0;
    mLastPassCount = 0;
    const int levels = LevelCount(*this);
    while (mCurPassIndex < levels && credited - mLastPassCount >= KillsOf(*this, mCurPassIndex)) {
        mLastPassCount += KillsOf(*this, mCurPassIndex);
        ++mCurPassIndex;
    }
    ShowPassLevel(credited);
}

// Takes the level from mCurPassIndex and mLastPassCount where ShowPassLevel walks the list, so
// both counters must be up to date before the call.
void Page_PlaySAComponent::ShowPassProgress() {
    const int credited = Running<SeasonPass>().mPassKillCount_;
    if (Text_TMP_Token_Level_Num) Text_TMP_Token_Level_Num->SetText(std::to_string(mCurPassIndex));
    if (mCurPassIndex >= LevelCount(*this)) {
        const int last = LevelCount(*this) > 0 ? KillsOf(*this, LevelCount(*this) - 1) : 0;
        if (Text_TMP_TokenNum)
            Text_TMP_TokenNum->SetText(Format(mPassStr, Counts::CountText(last), Counts::CountText(last)));
        if (Bg_Fill) Bg_Fill->SetValue(1.f);
        return;
    }
    const int need = KillsOf(*this, mCurPassIndex);
    if (Text_TMP_TokenNum)
        Text_TMP_TokenNum->SetText(
            Format(mPassStr, Counts::CountText(credited - mLastPassCount), Counts::CountText(need)));
    if (Bg_Fill) Bg_Fill->SetValue(static_cast<float>(credited - mLastPassCount) / static_cast<float>(need));
}

void Page_PlaySAComponent::DoAddPassKillCountLogic() {
    if (!mStartAddPassKillCountLogic) return;
    const int levels = LevelCount(*this);
    // Reached on the frame after the last kill, so that the marks and the save are done once for a
    // roll and not for each kill.
    if (mTotalKillCount < 1 || mCurPassIndex >= levels) {
        mStartAddPassKillCountLogic = false;
        CheckPassTips();
        SavePass();
        return;
    }
    int& credited = Running<SeasonPass>().mPassKillCount_;
    --mTotalKillCount;
    ++credited;
    const int need = KillsOf(*this, mCurPassIndex);
    if (Text_TMP_TokenNum)
        Text_TMP_TokenNum->SetText(
            Format(mPassStr, Counts::CountText(credited - mLastPassCount), Counts::CountText(need)));
    if (Bg_Fill) Bg_Fill->SetValue(static_cast<float>(credited - mLastPassCount) / static_cast<float>(need));
    if (credited - mLastPassCount < need) return;
    Mark_Hint_Token.SetActive(true);
    mLastPassCount += need;
    ++mCurPassIndex;
    // The last level is passed: kills left over have no level to fill and are dropped, and the
    // next call ends the roll.
    if (mCurPassIndex >= levels) mTotalKillCount = 0;
    if (Text_TMP_Token_Level_Num) Text_TMP_Token_Level_Num->SetText(std::to_string(mCurPassIndex));
}

void Page_PlaySAComponent::SkipAddPassKillCountLogic() {
    // mStartAddPassKillCountLogic stays set at the end: the next DoAddPassKillCountLogic, or
    // OnDestroy, finds no kills left and does the closing check and save.
    if (!mStartAddPassKillCountLogic || mPassKillCount_Error) return;
    int& credited = Running<SeasonPass>().mPassKillCount_;
    const int levels = LevelCount(*this);
    while (mTotalKillCount > 0 && mCurPassIndex < levels) {
        const int levelKills = KillsOf(*this, mCurPassIndex);
        // Kills still missing from this level. With mLastPassCount at 10, a level of 20 and 15
        // credited, 15 are missing: 40 waiting kills fill the level and leave 25, while 8 bring
        // the total to 23 and end the loop inside the level.
        const int need = mLastPassCount + levelKills - credited;
        if (need >= 1) {
            const int moved = std::min(need, mTotalKillCount);
            mTotalKillCount -= moved;
            credited += moved;
            if (moved < need) break;
        }
        mLastPassCount += levelKills;
        ++mCurPassIndex;
        if (mCurPassIndex >= levels) mTotalKillCount = 0;
        Mark_Hint_Token.SetActive(true);
    }
    mTotalKillCount = 0;
    ShowPassProgress();
}

void Page_PlaySAComponent::RefreshPassAwardInfo() {
    ShowPassLevel(Running<SeasonPass>().mPassKillCount_);
    CheckPassTips();
    SavePass();
}

void Page_PlaySAComponent::CheckPassTips() {
    if (!mPassDataList) return;
    const SeasonPass& pass = Running<SeasonPass>();
    int passed = 0;
    bool claimable = false;
    // Stops at the first level with something to collect, since one is enough for both marks. A
    // level counts when its kills are reached and its normal award is uncollected or, with the
    // pass token, its token award is.
    for (int level = 0; level < LevelCount(*this) && !claimable; ++level) {
        const PassAward& award = *(*mPassDataList)[level];
        const int bit = 1 << (level % kBitsPerMask);
        if (pass.mPassKillCount_ - passed >= award.mKillCount_) {
            claimable = (award.mNormalAward_ && (pass.mNormalPassBit_ & bit) == 0) ||
                        (pass.mHasPassToken_ && (pass.mTokenPassBit_ & bit) == 0 && award.mTokenAward_);
        }
        passed += award.mKillCount_;
    }
    Mark_Hint_Token.SetActive(claimable);
    Bg_Token_CanClaim.SetActive(claimable);
}

void Page_PlaySAComponent::BattlePassTest() {
    ActivityTips& tips = Manager<ActivityTips>();
    tips.mBattlePassUnlock_ = false;
    Manager<TutorialFlags>().mTeachOpenBuyBlueEqShow_ = false;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
}
