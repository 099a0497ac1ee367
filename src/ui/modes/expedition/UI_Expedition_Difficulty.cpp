/*
 * Lets the player choose the difficulty of a new expedition and starts it. Init makes one cell for
 * each entry of the run's completion table, wires the toggles, then preselects the first
 * difficulty that is still open. Each choice goes through Select, which updates the advice and
 * remembers the index that Enter later writes into the run. Once a second Update checks whether
 * the activity has ended and, if so, shows the expiry window once.
 */
#include "ui/modes/expedition/UI_Expedition_Difficulty.h"

#include "data/expedition/ExpeditionDifficultyData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

/// The attack that each difficulty adds to the player's for its advice.
constexpr int kAdviceAttack[] = {0, 1000, 1600};
// Indexed by difficulty, so the order must stay 0, 1, 2; Enter checks the range before reading it.
constexpr std::string_view kStartEvents[] = {"yzh_start_simple", "yzh_start_common", "yzh_start_difficult"};

}  // namespace

void Difficulty_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Difficulty_ItemSAComponent:]{0}", text);
}

void Difficulty_ItemSAComponent::OnInit(int difficulty, bool completed) {
    if (Bg_Easy) Bg_Easy->SetActive(difficulty == 0);
    if (Bg_Normal) Bg_Normal->SetActive(difficulty == 1);
    if (Bg_Hard) Bg_Hard->SetActive(difficulty == 2);
    if (const auto row = Running<ModeCatalogue>().GetExpeditionDifficultyData(difficulty); row && Text_Difficulty)
        Text_Difficulty->SetText(Localizer::Get(row->mName_));
    if (SkeletonView_box) {
        SkeletonView_box->SetSkin(expedition::BoxSkin(difficulty));
        // The clip is played only if the skeleton has it; otherwise a completed box keeps its
        // usual look.
        if (completed && SkeletonView_box->HasClip("box3")) SkeletonView_box->Play("box3", true);
    }
    if (Bg_Completed_1) Bg_Completed_1->SetActive(completed);
}

void UI_Expedition_Difficulty::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_Difficulty:]{0}", text);
}

void UI_Expedition_Difficulty::Init() {
    if (Difficulty_Item) Difficulty_Item->SetActive(false);
    // The texts placed in the window are the format patterns. They are kept because Select
    // overwrites the shown text and must format from the untouched pattern each time.
    if (Text_NeedAtk) mNeedAtk_ = Text_NeedAtk->GetText();
    if (Text_NeedHp) mNeedHp_ = Text_NeedHp->GetText();
    ExpeditionRun& run = Manager<ExpeditionRun>();
    mDifficultyCompleteDic_ = &run.mdiffDifficultDic_;
    // An empty table is filled in place with three open difficulties. As this is the run's own
    // table, other windows see the entries too.
    if (mDifficultyCompleteDic_->empty()) {
        for (const int difficulty : {0, 1, 2}) (*mDifficultyCompleteDic_)[difficulty] = false;
    }
    for (const auto& [difficulty, completed] : *mDifficultyCompleteDic_) {
        if (!Difficulty_Item) break;
        const Handle<Node> node = Instantiate(*Difficulty_Item, Handle<Node>(Difficulty_Item->Parent()));
        node->SetActive(true);
        const auto cell = node->GetComponent<Difficulty_ItemSAComponent>();
        if (!cell) continue;
        cell->OnInit(difficulty, completed);
        if (cell->Toggle_Select) {
            // The cells lie side by side under one group, which the toggles, a level below, do not find alone.
            if (const auto group = Difficulty_Item->Parent()->GetComponent<ToggleGroup>())
                cell->Toggle_Select->SetGroup(group);
            if (completed) cell->Toggle_Select->SetInteractable(false);
            cell->Toggle_Select->OnValueChanged.Add(this, [this, d = difficulty](bool on) {
                if (on) Select(d);
            });
        }
        // OnInitSelectToggle uses the difficulty as an index into this list, so the cells must
        // stand in the order 0, 1, 2.
        mItemList_.push_back(cell);
    }
    // Runs after the listeners are attached, since turning a toggle on is what calls Select.
    OnInitSelectToggle();
    if (Btn_Enter) Btn_Enter->OnClick.Add(this, [this] { Enter(); });
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseByPlayer(); });
    if (Panel) Panel->OnClick.Add(this, [this] { CloseByPlayer(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseByPlayer(); });
    InitModeCompleteStatus();
}

// The way out for both buttons and the back key. Entering and expiry close the window without
// clearing IsClickResponse.
void UI_Expedition_Difficulty::CloseByPlayer() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

// Preselects the first open difficulty. With 0 completed and 1 and 2 open, the pass over 0 selects
// 2 for its advice, then the toggle of 1 is turned on and selects 1. With all three completed the
// loop runs out and 2 stays selected, while InitModeCompleteStatus blocks the entry.
void UI_Expedition_Difficulty::OnInitSelectToggle() {
    const int count = static_cast<int>(mDifficultyCompleteDic_->size());
    for (const auto& [difficulty, completed] : *mDifficultyCompleteDic_) {
        if (completed) {
            // Each completed one met first shows the hardest difficulty's advice.
            if (mItemList_.size() > 2) Select(2);
            continue;
        }
        if (difficulty < 0 || difficulty >= std::ssize(mItemList_)) return;
        const auto& cell = mItemList_[difficulty];
        if (cell && cell->Toggle_Select) {
            // A toggle that is on already does not fire again, so its difficulty is chosen here.
            if (cell->Toggle_Select->IsOn()) Select(difficulty);
            cell->Toggle_Select->SetOn(true);
        }
        // The last difficulty is also selected directly, so it does not depend on its toggle.
        if (difficulty + 1 == count) Select(difficulty);
        return;
    }
}

void UI_Expedition_Difficulty::Select(int difficulty) {
    // With a best attack of 500, difficulty 1 looks up the advice for 1500 and difficulty 2 for
    // 2100. An index outside the table adds nothing.
    const int added = difficulty >= 0 && difficulty < 3 ? kAdviceAttack[difficulty] : 0;
    const auto advice = Running<ModeCatalogue>().GetExpeditionAutoDifficultyIndexNumByAtk(
        Manager<ExpeditionRun>().mCurrentMaxAtkByTimes_ + added);
    // Without an advice row the old texts stay, but the choice below still takes effect.
    if (advice) {
        if (Text_NeedAtk) Text_NeedAtk->SetText(Format(mNeedAtk_, Counts::CountText(advice->mRecommendAtk_)));
        if (Text_NeedHp) Text_NeedHp->SetText(Format(mNeedHp_, Counts::CountText(advice->mRecommendHp_)));
    }
    mCurrentDifficultyIndex_ = difficulty;
}

void UI_Expedition_Difficulty::InitModeCompleteStatus() {
    const bool all = Manager<ExpeditionRun>().IsCompleteAllExpedition();
    if (Enter_Disable) Enter_Disable->SetActive(all);
    if (Btn_Enter) Btn_Enter->SetInteractable(!all);
}

void UI_Expedition_Difficulty::Enter() {
    SaveSection(ArchiveSection::eExpeditionRevive);
    if (const auto map = UI_Manager::Open<UI_Expedition_Main>()) map->SetActivityEndTime(mActivityEndTime_, true);
    Manager<ExpeditionRun>().mCurrentDifficult_ = mCurrentDifficultyIndex_;
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::ExpeditionAboutData(nullptr, {}, false);
    UI_Manager::GetInstance()->RemoveWindowByName(kName);
    if (mCurrentDifficultyIndex_ >= 0 && mCurrentDifficultyIndex_ < 3)
        KeloSdk::Instance().TrackVelkEvent(std::string(kStartEvents[mCurrentDifficultyIndex_]), "");
}

void UI_Expedition_Difficulty::Update() {
    mTimeInterval_ += Time::RealDelta();
    if (mTimeInterval_ < 1.f) return;
    mTimeInterval_ = 0.f;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // Goes on only when the end time is not later than `now`. For an end of 5000, a `now` of 4999
    // still returns and 5000 expires. mActivityEnd_ keeps the expiry window from being shown again
    // each second.
    if (mActivityEnd_ || mActivityEndTime_ >= now + 1) return;
    mActivityEnd_ = true;
    // The player may close this window before the callback runs, so it holds a handle and tests it
    // instead of using `this`.
    const Handle<UI_Expedition_Difficulty> self(this);
    UI_Date_Update::ShowTimeExpiredWindow([self] {
        if (!self) return;
        UI_Manager::GetInstance()->CloseSameLayerAllWindowUpon(Handle<Node>(&self->GetNode()), UILayer::kPopUp);
        self->Close();
    });
}

void UI_Expedition_Difficulty::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Difficulty_ItemSAComponent, Component);
REGISTER_CLASS(UI_Expedition_Difficulty, UI_WindowBase);
