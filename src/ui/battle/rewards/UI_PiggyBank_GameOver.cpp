/*
 * Plays the piggy's animation, then counts the battle's added gems up into the bank's bar and
 * closes itself. Update polls the animation and hands over to OnPiggyDone once, which either shows
 * the end state directly or schedules timed steps that finish with it. The numbers come from the
 * PiggyBank manager, which already holds the new total, so the old fill is derived from it. The
 * added amount must stay in the manager until disposal, because the timed steps still read it.
 */
#include "ui/battle/rewards/UI_PiggyBank_GameOver.h"

#include "engine/core/data/Register.h"
#include "game/offers/PiggyBank.h"
#include "game/session/Counts.h"
#include "protocol/common/Offers.pb.h"

namespace {

constexpr std::string_view kPiggyState = "animation";
/// Fewer gems than this are shown at once, without counting up.
constexpr int kCountedGems = 5;
constexpr int kCountSteps = 6;
constexpr float kStepSeconds = 0.1f;
constexpr float kQuickCloseSeconds = 1.f;
constexpr float kCountedCloseSeconds = 0.6f;

const PiggyBankData* Bank() {
    return HasManager() ? Manager<PiggyBank>().mPiggyBankData_.get() : nullptr;
}

/// The fill as the player reads counts: "460/1,000".
std::string Fill(std::string_view pattern, int64_t held, int64_t most) {
    return Format(pattern, Counts::CountText(held), Counts::CountText(most));
}

}  // namespace

void UI_PiggyBank_GameOver::Init() {
    // The patterns are kept because the same texts are filled anew at each step of the count.
    if (Text_GemNum) mText = Text_GemNum->Pattern();
    if (Text_TMP_GemNum) mAddText = Text_TMP_GemNum->Pattern();
    if (Gem_Popup) Gem_Popup->SetActive(false);
    const PiggyBankData* bank = Bank();
    // The new gems are already part of curdiamond: with 460 held and 40 added, the bar starts at
    // 420.
    const int before = bank ? static_cast<int>(bank->curdiamond() - Manager<PiggyBank>().mPiggAddDiamond) : 0;
    if (Text_GemNum) Text_GemNum->SetText(bank ? Fill(mText, before, bank->maxdiamond()) : std::string());
    SetBar(before);
    if (Spine_Piggy) Spine_Piggy->Play(kPiggyState, 0);
}

void UI_PiggyBank_GameOver::Update() {
    if (mPiggyDone_) return;
    // normalizedTime reaches 1 when the state has played through once. Without a piggy the count
    // starts at the first update.
    if (Spine_Piggy && Spine_Piggy->CurrentState(0).normalizedTime < 1.f) return;
    mPiggyDone_ = true;
    OnPiggyDone();
}

void UI_PiggyBank_GameOver::OnPiggyDone() {
    const PiggyBankData* bank = Bank();
    // Nothing to show, and the settlement waits for this window to go.
    if (!bank) return Close();
    if (Gem_Popup) Gem_Popup->SetActive(true);
    const int added = static_cast<int>(Manager<PiggyBank>().mPiggAddDiamond);
    if (added < kCountedGems) {
        ShowFinal();
        return CloseAfter(kQuickCloseSeconds);
    }
    const int before = static_cast<int>(bank->curdiamond()) - added;
    ShowStep(0, before);
    for (int step = 0; step < kCountSteps; ++step) {
        // Integer division: 23 gems give 4 a step, so the steps show 0, 4, 8, 12, 16 and 20, and
        // ShowFinal then puts in the exact 23.
        const int shown = step * (added / 5);
        CallAfter(RealSeconds(kStepSeconds * step), [this, step, shown, before] {
            ShowStep(shown, before + shown);
            if (step < kCountSteps - 1) return;
            ShowFinal();
            CloseAfter(kCountedCloseSeconds);
        });
    }
}

void UI_PiggyBank_GameOver::ShowStep(int added, int held) {
    const PiggyBankData* bank = Bank();
    if (!bank) return;
    if (Text_TMP_GemNum) Text_TMP_GemNum->SetText(Format(mAddText, Counts::CountText(added)));
    if (Text_GemNum) Text_GemNum->SetText(Fill(mText, held, bank->maxdiamond()));
    SetBar(held);
}

void UI_PiggyBank_GameOver::ShowFinal() {
    const PiggyBankData* bank = Bank();
    if (!bank) return;
    const bool full = bank->curdiamond() == bank->maxdiamond();
    if (Text_Completed) Text_Completed->SetActive(full);
    if (Text_Tip) Text_Tip->SetActive(!full);
    if (Text_TMP_GemNum) {
        Text_TMP_GemNum->GetNode().SetActive(!full);
        Text_TMP_GemNum->SetText(Format(mAddText, Counts::CountText(Manager<PiggyBank>().mPiggAddDiamond)));
    }
    if (Text_GemNum) Text_GemNum->SetText(Fill(mText, bank->curdiamond(), bank->maxdiamond()));
    SetBar(static_cast<int>(bank->curdiamond()));
}

void UI_PiggyBank_GameOver::SetBar(int held) {
    const PiggyBankData* bank = Bank();
    if (!bank || !Slider_PiggyBank) return;
    const float span = static_cast<float>(bank->maxdiamond()) - static_cast<float>(bank->basediamond());
    const float filled = static_cast<float>(held) - static_cast<float>(bank->basediamond());
    // The bar runs from basediamond to maxdiamond: with 200 and 1,000, a fill of 600 gives 400 /
    // 800 = 0.5. An empty or negative span shows a full bar instead of dividing by zero.
    Slider_PiggyBank->SetFraction(span > 0.f ? filled / span : 1.f);
}

void UI_PiggyBank_GameOver::CloseAfter(float seconds) {
    CallAfter(RealSeconds(seconds), [this] { Close(); });
}

void UI_PiggyBank_GameOver::OnDisposed() {
    // Once for each battle.
    if (HasManager() && Manager<PiggyBank>().IsShowAddPiggAnimate()) Manager<PiggyBank>().mPiggAddDiamond = 0;
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PiggyBank_GameOver, UI_WindowBase);
