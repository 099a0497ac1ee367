/*
 * Shows the tab when the rules' mark or the store-review purchase type calls for it, a choice made
 * once at start, then asks the same rules again every thirtieth frame, for the red dot alone.
 */
#include "ui/activities/hub/WonderfulActivity_ItemSAComponent.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "game/payments/Purchases.h"
#include "ui/activities/hub/TimedActivityRules.h"

void WonderfulActivity_ItemSAComponent::OnStart() {
    const auto mark = TimedActivityRules::DoCheckActivityMark();
    const bool review = Running<Purchases>().mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine;
    GetNode().SetActive(mark.show || review);
    RedPoint.SetActive(mark.redPoint);
}

void WonderfulActivity_ItemSAComponent::Update() {
    if (Time::FrameCount() % kRedDotFrames != 0) return;
    RedPoint.SetActive(TimedActivityRules::DoCheckActivityMark().redPoint);
}

REGISTER_CLASS(WonderfulActivity_ItemSAComponent, Component);
