/*
 * Runs the window that lists the campaign's stages by difficulty and collects their finished
 * sweeps. Init first works out how far the player has cleared and where each difficulty ends,
 * because the badge counts and the lock texts both read those boundaries. A tab change goes
 * through OnTab, which either rebuilds the list or turns the player back to an open tab. Update
 * recounts the finished sweeps about once a second. The collect button gathers those same sweeps,
 * hands their rewards to UI_Sweep_Over and removes them from the shared Sweeps store.
 */
#include "ui/modes/sweep/UI_MopUp.h"

#include <memory>

#include "data/hangar/HangarTypes.h"
#include "data/stages/StageData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/modes/sweep/SweepRoll.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/widgets/cells/MopUpLevelCell.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// UI_Sweep_SelectPlane.cpp broadcasts under the same string, so the two spellings have to stay
// equal for one listener to hear both.
constexpr std::string_view kSweepDataChanged = "SweepDataChanged";

// The arrays here use 0 for simple, 1 for hard and 2 for hell, so the enumerators have to keep
// those values.
int Index(StageDifficulty difficulty) {
    return static_cast<int>(difficulty);
}

}  // namespace

void UI_MopUp::Init() {
    // Read before ShowLockedPanel writes into this label, which replaces the pattern with a
    // finished sentence.
    lockedStr = ItemLook::FormatOf(Text_LockLevel ? Handle<Text>(Text_LockLevel.Get()) : Handle<Text>());
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseByPlayer(); });
    if (Panel) Panel->OnClick.Add(this, [this] { CloseByPlayer(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseByPlayer(); });
    const auto tab = [this](const View<Toggle>& toggle, StageDifficulty difficulty) {
        if (toggle) toggle->OnValueChanged.Add(this, [this, difficulty](bool on) { OnTab(difficulty, on); });
    };
    tab(Btn_StageSimple, StageDifficulty::eSimple);
    tab(Btn_StageHard, StageDifficulty::eHard);
    tab(Btn_StageHell, StageDifficulty::eHell);
    if (Btn_ClaimAll_MopUp) Btn_ClaimAll_MopUp->OnClick.Add(this, [this] { ClaimedAllSweepRewards(); });
    Listen("MopUp_RefreshSweepState", [this] { CheckSweepState(); });

    // This fills unlockIndex, without which CheckSweepState returns at once and leaves the badges
    // untouched.
    CheckStageData();
    CheckSweepState();
    // Set silently because the next call fills the list; going through OnTab would fill it twice.
    if (Btn_StageSimple) Btn_StageSimple->SetOnSilently(true);
    RefreshListInfo(StageDifficulty::eSimple);
}

void UI_MopUp::CloseByPlayer() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_MopUp::CheckStageData() {
    const StageCatalogue& catalogue = Running<StageCatalogue>();
    const auto& stages = catalogue.GetAllStageData();
    const int reached = Running<PlayerProgress>().mAchieveStage_;
    // mAchieveStage_ serves as the index of the next stage to clear, and the difficulty one below
    // that stage's is the highest one wholly cleared. With the next stage in hell the result is
    // hard; with it in simple the value falls below simple, so nothing counts as cleared. This
    // relies on the catalogue running from simple to hell.
    if (reached < static_cast<int>(stages.size())) {
        const auto& next = stages[static_cast<size_t>(std::max(reached, 0))];
        mCurLockedDf = static_cast<StageDifficulty>(Index(next ? next->mStageDf_ : StageDifficulty::eSimple) - 1);
    } else {
        mCurLockedDf = StageDifficulty::eHell;
    }
    unlockIndex.clear();
    int hard = -1, hell = -1;
    for (const auto& stage : stages) {
        if (!stage) continue;
        if (hard < 0 && stage->mStageDf_ == StageDifficulty::eHard) hard = stage->mSortId_;
        if (hard >= 0 && hell < 0 && stage->mStageDf_ == StageDifficulty::eHell) hell = stage->mSortId_;
    }
    const int count = static_cast<int>(stages.size());
    // Each entry is the first stage number beyond its difficulty. If hard starts at 30 and hell at
    // 60 among 90 stages, the result is {30, 60, 90}. A boundary that was not found falls back to
    // the stage count, so there are three entries even for an empty catalogue.
    unlockIndex = {hard < 0 ? count : hard, hell < 0 ? count : hell, count};
}

void UI_MopUp::RefreshListInfo(StageDifficulty difficulty) {
    auto list = std::make_shared<std::vector<int>>();
    for (const auto& stage : Running<StageCatalogue>().GetAllStageData()) {
        if (stage && stage->mStageDf_ == difficulty) list->push_back(stage->mSortId_);
    }
    mShown_ = difficulty;
    if (MopUp_Popup) MopUp_Popup->SetData(std::move(list));
    ShowLockedPanel(difficulty);
}

void UI_MopUp::ShowLockedPanel(StageDifficulty difficulty) {
    // A difficulty opens for sweeping only when it is itself cleared to the end, so a player
    // midway through hard can look at that tab but sees the mask.
    const bool open = Index(mCurLockedDf) >= Index(difficulty);
    if (Bg_LockLevel_Mask) Bg_LockLevel_Mask->SetActive(!open);
    if (!open && Text_LockLevel) Text_LockLevel->SetText(Format(lockedStr, unlockIndex[Index(difficulty)]));
}

void UI_MopUp::OnTab(StageDifficulty difficulty, bool on) {
    // A toggle also reports being switched off; acting on that would rebuild the list for the tab
    // being left.
    if (!on) return;
    switch (difficulty) {
        case StageDifficulty::eSimple:
            mLastToggleOn = 0;
            return RefreshListInfo(difficulty);
        case StageDifficulty::eHard:
            // Looking at hard takes simple cleared, one difficulty less than ShowLockedPanel asks
            // before it lifts the mask.
            if (Index(mCurLockedDf) >= 0) {
                mLastToggleOn = 1;
                return RefreshListInfo(difficulty);
            }
            Running<Tips>().ShowTips(Format(lockedStr, unlockIndex[1]), true);
            // Not silent, so that OnTab runs for simple and the list matches the tab again.
            if (Btn_StageSimple) Btn_StageSimple->SetOn(true);
            return;
        case StageDifficulty::eHell:
            if (Index(mCurLockedDf) >= 1) return RefreshListInfo(difficulty);
            Running<Tips>().ShowTips(Format(lockedStr, unlockIndex[2]), true);
            // mLastToggleOn is 1 only while hard was the last of the two lower tabs opened, so a
            // refused hell tab sends the player back to where they came from.
            if (const View<Toggle>& back = mLastToggleOn == 1 ? Btn_StageHard : Btn_StageSimple; back)
                back->SetOn(true);
            return;
        case StageDifficulty::eNone:
            return;
    }
}

void UI_MopUp::Update() {
    // timeInterval starts at 1.1, so the first frame already passes the test.
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    timeInterval = 0.f;
    CheckSweepState();
}

void UI_MopUp::CheckSweepState() {
    if (unlockIndex.size() < 3) return;
    int counts[3] = {};
    for (const auto& [key, sweep] : Running<Sweeps>().mSweepDataDic_) {
        // Keys below kFirstStageKey belong to the other modes' sweeps, which this window neither
        // counts nor collects.
        if (key < SweepData::kFirstStageKey || !sweep || !sweep->GetIsCompleteSweep()) continue;
        const int level = key - SweepData::kFirstStageKey;
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            // The first boundary above the level decides: with {30, 60, 90}, level 29 counts as
            // simple and level 30 as hard. A level of 90 or more is counted nowhere.
            if (level < unlockIndex[static_cast<size_t>(difficulty)]) {
                ++counts[difficulty];
                break;
            }
        }
    }
    const View<Node>* badges[] = {&Mark_HintNum_StageSimple, &Mark_HintNum_StageHard, &Mark_HintNum_StageHell};
    const View<Text>* texts[] = {&Text_TMP_Simple, &Text_TMP_Hard, &Text_TMP_Hell};
    bool any = false;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        mCounts_[difficulty] = counts[difficulty];
        any = any || counts[difficulty] >= 1;
        if (*badges[difficulty]) (*badges[difficulty])->SetActive(counts[difficulty] >= 1);
        if (*texts[difficulty]) (*texts[difficulty])->SetText(std::to_string(counts[difficulty]));
    }
    if (Btn_ClaimAll_MopUp) Btn_ClaimAll_MopUp->GetNode().SetActive(any);
}

void UI_MopUp::ClaimedAllSweepRewards() {
    std::vector<int> keys;
    std::vector<std::shared_ptr<BaseItemData>> local;
    int gold = 0, exp = 0;
    for (const auto& [key, sweep] : Running<Sweeps>().mSweepDataDic_) {
        if (key < SweepData::kFirstStageKey || !sweep || !sweep->GetIsCompleteSweep()) continue;
        // The key is kept before the stage is looked up, so a sweep whose stage is not in the
        // catalogue is still collected, only without a local roll.
        keys.push_back(key);
        const int level = key - SweepData::kFirstStageKey;
        if (!Running<StageCatalogue>().GetStageData(level)) continue;
        // The roll spends the equipment allowance as a fight would, and is what the game pays without its server.
        const SweepRoll roll(SweepType::ST_MainTrace, level,
                             SweepRewards::GetSweepGoldAdditionVal(static_cast<PlaneType>(sweep->mUsePlaneIndex)));
        gold += roll.Gold();
        exp += roll.Exp();
        local.insert(local.end(), roll.Items().begin(), roll.Items().end());
    }
    if (keys.empty()) return;
    // The gold total feeds only this event and is not passed on to the result window.
    if (gold > 0) analytics::TrackEvent("raid_coins", Format("value,{0}", gold));
    for (size_t i = 0; i < keys.size(); ++i) analytics::TrackEvent("use_raid");

    // UI_Sweep_Over reads the stage only for a single sweep, so several can pass 0.
    const int level = keys.size() == 1 ? keys.front() - SweepData::kFirstStageKey : 0;
    const int count = static_cast<int>(keys.size());
    // The keys are captured by value, since the server's answer can come after this function has
    // returned.
    const auto removeAll = [keys] {
        for (const int key : keys) Running<Sweeps>().RemoveSweepData(key);
        UI_Manager::Refresh(kSweepDataChanged);
    };
    // Without the server the local roll is the payment. With it, the rolled items and experience
    // give way to those in the reply.
    if (!*SessionFlags::IsUseTcp) {
        UI_Sweep_Over::Show(SweepType::ST_MainTrace, std::move(local), exp, level, count);
        return removeAll();
    }
    // The window may be closed before the answer comes. The rewards are then shown and the sweeps
    // removed all the same; only the recount needs the window.
    const Handle<UI_MopUp> window(this);
    PlaneTcpOp::GetAllMainTraceSweepRewards(
        keys, [window, level, count, removeAll](std::optional<SharedList<BaseItemData>> rewards, int serverExp) {
            // Refused: the sweeps stay, and so does the button.
            if (!rewards || rewards->empty()) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
            UI_Sweep_Over::Show(SweepType::ST_MainTrace, std::move(*rewards), serverExp, level, count);
            removeAll();
            if (window) window->CheckSweepState();
        });
}

void UI_MopUp::OnDisposed() {
    // The back key would otherwise keep a callback into a window that is gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_MopUp, UI_WindowBase);
