#pragma once

#include <string>
#include <string_view>

#include "game/modes/TrialField.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/player/Journey.h"
#include "ui/menu/activities/UI_Adv_Activity.h"
#include "ui/menu/home/Page_PlayAutoPop.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "whole/ui/hangar/InHangar.h"

/// The proving ground's advert leads to a battle of its own: the way by which a window that the menu puts up by itself
/// could start a second battle while another one that is paid for waits for its curtain.
namespace proving_ground_detour {

/// Its first level open and its gem start paid for, here and on the server.
inline void OpenFirstLevel() {
    Manager<TrialField>().mTrialFieldCurrentPassTallLevelNum_ = 1;
    InHangar::OnServerRecord(
        [](PlaneTcp::Person& record) { record.mutable_trialfielddata()->set_currentpasstalllevelnum(1); });
    InHangar::GiveGems(100);
}

/// The play page asks for the advert, as its own check does when the page was made a moment before, and a quick
/// player takes whatever comes up: the advert, the proving ground, its first level's gem start. Whether the advert
/// came.
inline bool Follow(Journey& game, double settleSeconds = 0.2) {
    Page_PlaySAComponent::Current()->GetComponent<Page_PlayAutoPop>()->AutoAdvWindownNoWait(
        UI_Adv_Activity::AdvActivityType::TypeProvingGroundMain);
    const auto tapWhenOpen = [&](std::string_view window, std::string_view button) {
        if (!game.RunUntil([&] { return game.IsOpen(window); }, 0.6)) return false;
        game.RunSeconds(settleSeconds);
        game.Tap(std::string(window) + "/" + std::string(button));
        return true;
    };
    if (!tapWhenOpen("UI_Adv_Activity", "Btn_Select")) return false;
    if (tapWhenOpen("UI_ProvingGround_Main", "item_1/Btn_Click"))
        tapWhenOpen("UI_ProvingGround_LevelInfo", "Btn_GemStart");
    return true;
}

}  // namespace proving_ground_detour
