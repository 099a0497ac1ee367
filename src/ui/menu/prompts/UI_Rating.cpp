/*
 * Decides after a stage whether to ask for a rating, opens the prompt, and handles its two
 * answers. OfferAfterStage asks IsOfferDue, which reads two stored flags: one cleared for good by
 * Rate, one set for the day by OfferAfterStage itself. The back key counts as Later, which changes
 * neither of them.
 */
#include "ui/menu/prompts/UI_Rating.h"

#include "data/Edition.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/MenuMarks.h"
#include "game/sync/PersonFields.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// The stage after which the offer does not use up the day.
constexpr int kFirstOfferStage = 2;
/// Passed by nearly every player at once; no offer.
constexpr int kSkippedStage = 5;

}  // namespace

bool UI_Rating::IsOfferDue(int sortId, bool firstPass, bool allWavesReached) {
    if (Edition::IsChina || !Manager<PersonFields>().mIsCanPopUpRate_ || Manager<MenuMarks>().mPopedRatingUITagToday_)
        return false;
    if (!firstPass || !allWavesReached) return false;
    // Sort id 2 is the one even id let through. Id 1 fails the lower bound, 4 and 6 fail the odd
    // test, and 5 is odd but left out by name, so 7 is the next after 3.
    return sortId >= kFirstOfferStage && sortId != kSkippedStage && (sortId == kFirstOfferStage || sortId % 2 == 1);
}

bool UI_Rating::OfferAfterStage(int sortId, bool firstPass, bool allWavesReached) {
    if (!IsOfferDue(sortId, firstPass, allWavesReached)) return false;
    UI_Manager::Open<UI_Rating>(UILayer::kTopMost);
    // Since id 2 sets no mark, a first pass of stage 3 on the same day can still bring the prompt;
    // from then on the mark makes IsOfferDue refuse.
    if (sortId != kFirstOfferStage) {
        Manager<MenuMarks>().mPopedRatingUITagToday_ = true;
        OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    }
    return true;
}

void UI_Rating::Init() {
    // All five lights are lit from the start, whatever the player does.
    for (const auto* light : {&Star_Light_1, &Star_Light_2, &Star_Light_3, &Star_Light_4, &Star_Light_5})
        (*light)->GetNode().SetActive(true);
    Img_Hand->SetActive(false);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Later(); });
    Btn_Rate->OnClick.Add(this, [this] { Rate(); });
    Btn_Later->OnClick.Add(this, [this] { Later(); });
}

void UI_Rating::Rate() {
    Manager<CurrentBattle>().IsClickResponse = false;
    // The server keeps the opposite flag, so the account is not asked again.
    Manager<PersonFields>().mIsCanPopUpRate_ = false;
    PlaneTcpOp::UpdateTeachVars();
    KeloSdk::Instance().Rate();
    UI_Manager::GetInstance()->RemoveWindowByName(NAME);
}

void UI_Rating::Later() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(NAME);
}

void UI_Rating::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Rating, UI_WindowBase);
