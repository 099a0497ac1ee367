/*
 * Picks the panel to show, once, in Init: the login limits if ShowLimitInfo was called before it,
 * otherwise the plain rating or its third-party form, by a remote setting.
 */
#include "ui/menu/prompts/UI_SLTS_12Plus.h"

#include "engine/core/data/Register.h"
#include "services/sdk/KeloSdk.h"

void UI_SLTS_12Plus::Init() {
    if (showLimitLogin) {
        Background->SetActive(false);
        Background_Limit->SetActive(true);
        return;
    }
    const bool thirdParty = KeloSdk::Instance().GetRemoteConfigBoolean("thirdPartyAgeLimit");
    Background->SetActive(!thirdParty);
    Background_Limit_2->SetActive(thirdParty);
    Background_Limit->SetActive(false);
}

REGISTER_CLASS(UI_SLTS_12Plus, UI_WindowBase);
