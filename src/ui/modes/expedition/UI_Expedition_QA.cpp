/*
 * Puts a random true-or-false question and settles it with a single press. A right answer passes
 * the level, a wrong one leads to an elite battle; with TCP in use, either waits for the server's
 * consent. The window does not wait for it: it shows its mark at once and removes itself 1.5
 * seconds after the press. The server callbacks therefore work on managers and copies, not on the
 * window.
 */
#include "ui/modes/expedition/UI_Expedition_QA.h"

#include "data/expedition/ExpeditionEventData.h"
#include "data/items/ItemType.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

using enum ExpeditionEventType;

/// What the reward of a right answer is reported as.
constexpr int kReportedGems = 10;
constexpr double kCloseSeconds = 1.5;

}  // namespace

void UI_Expedition_QA::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_QA:]{0}", text);
}

void UI_Expedition_QA::Init() {
    // Comes before the buttons are wired, so that the question and its answer are in place when a
    // press can arrive.
    OnInit();
    if (Btn_True) Btn_True->OnClick.Add(this, [this] { Press(true); });
    if (Btn_False) Btn_False->OnClick.Add(this, [this] { Press(false); });
    // The back key removes the window without going through Press, so leaving this way counts as
    // no answer.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(),
                                                  [] { UI_Manager::GetInstance()->RemoveWindowByName(kName); });
    const bool english = Manager<SessionFlags>().mStyleTag_;
    // Both figures are set explicitly, so exactly one of the two shows, whatever state they were
    // in before.
    if (SkeletonView_npc_1) SkeletonView_npc_1->SetActive(!english);
    if (SkeletonView_npc_1_en) SkeletonView_npc_1_en->SetActive(english);
}

void UI_Expedition_QA::OnInit() {
    mIsClick_ = false;
    const auto row = expedition::EventRow(eFAQ);
    if (!row) return;
    const auto question = row->GetRandomExpeditionModeFAQData();
    if (!question) return;
    if (Text_Q) Text_Q->SetText(Localizer::Get(question->mQuestion_));
    mAnswer_ = question->mAnswer_;
}

void UI_Expedition_QA::Press(bool saidTrue) {
    // Another battle's hand-over: a wrong answer would book the elite battle in its place.
    if (mIsClick_ || battle_hand_over::UnderWay()) return;
    // Stays set until OnInit runs again, so further presses while the window waits to close are
    // ignored.
    mIsClick_ = true;
    // The press is right when it equals the stored answer. With mAnswer_ false, pressing Btn_False
    // compares false with false, so right is true and Icon_RightR shows; pressing Btn_True shows
    // Icon_WrongT.
    const bool right = saidTrue == mAnswer_;
    View<Node>& mark = saidTrue ? (right ? Icon_RightT : Icon_WrongT) : (right ? Icon_RightR : Icon_WrongR);
    if (mark) mark->SetActive(true);
    right ? OnGetReward() : OnError();
    StartRoutine(CloseWindow(), "CloseWindow");
}

void UI_Expedition_QA::OnGetReward() {
    const auto passed = [] {
        Manager<ExpeditionMap>().DoPassLevelLogicByExpeditionMode();
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "expedition_QA", kReportedGems, false,
                                                          false);
    };
    if (!*SessionFlags::IsUseTcp) return passed();
    PlaneTcpOp::ExpeditionFAQ([passed](bool success) {
        // On failure the level is not passed and no gems are reported.
        if (success) passed();
    });
}

void UI_Expedition_QA::OnError() {
    // The callback is copied into the lambda because the reply can come after the window is gone.
    // It runs first, then the stage data is set, and only then does the wait for the battle start.
    const auto granted = [callback = mFAQErrorCallback_] {
        if (callback) callback();
        Running<StageCatalogue>().SetExpeditionActivityExtraData(static_cast<int>(eEliteBattle),
                                                                 Manager<ExpeditionRun>().mCurrentDifficult_);
        expedition::WaitToBattleAfterQuestion();
    };
    // Raised before the request, so that it covers the time until the reply. A refusal lowers it
    // again; on success it is left raised here for the battle that follows.
    expedition::SetBattleOnItsWay(true);
    if (!*SessionFlags::IsUseTcp) return granted();
    PlaneTcpOp::ExpeditionEnter(expedition::kActivity, static_cast<int>(eEliteBattle),
                                Manager<ExpeditionRun>().DifficultyLetter(), [granted](bool success) {
                                    if (!success) {
                                        expedition::SetBattleOnItsWay(false);
                                        return void(Running<Tips>().ShowTips(Tips::kSilentTip));
                                    }
                                    granted();
                                });
}

Routine UI_Expedition_QA::CloseWindow() {
    co_await Seconds(kCloseSeconds);
    UI_Manager::GetInstance()->RemoveWindowByName(kName);
}

void UI_Expedition_QA::OnDisposed() {
    // Undoes the registration made in Init, with the same node as its key, before the base class
    // disposes of the window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Expedition_QA, UI_WindowBase);
