/*
 * Opens the window with the offer, either directly or from a routine that first lets a tutorial
 * finish.
 */
#include "game/flow/show/FrameRateReport.h"

#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"

namespace {

constexpr double kAfterTutorialSeconds = 1.0;

bool IsTutoring() {
    const auto tutor = UI_TutorManager::GetInstance();
    // Without a tutorial manager nothing is running, so the wait ends at once.
    return tutor && tutor->IsTutoring();
}

}  // namespace

void FrameRateReport::OfferLowerQuality() {
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Tips_DynamicQuality", UILayer::kTopMost);
}

void FrameRateReport::OfferLowerQualityAfterTutorial() {
    Host().StartRoutine(WaitForTutorialThenOffer(), "WaitForTutorialThenOffer");
}

Routine FrameRateReport::WaitForTutorialThenOffer() {
    co_await While(IsTutoring);
    // Real time, so a changed time scale does not stretch the second.
    co_await RealSeconds(kAfterTutorialSeconds);
    OfferLowerQuality();
}
