/*
 * Opens the VIP window for different medals held and checks which blocks it shows, then how it
 * answers payment messages. HoldMedal writes the medal state into Purchases and must come before
 * OpenVip, as the window is checked against that state. The first test goes through a table of
 * cases, closing the window after each. The second sends payment results through
 * UI_Manager::Refresh and counts the calls of the window's callback.
 */
#include <doctest/doctest.h>

#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/sync/ChargePoints.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/menu/vip/UI_Vip.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The tag is 0 for no medal, 1 for silver and 2 for gold, as the cases below use it. The second
// tag is reset to 0, so that nothing left from an earlier case has a say in what is shown.
void HoldMedal(int tag, bool trial = false) {
    Purchases& purchases = Running<Purchases>();
    purchases.mMedalGotTag_ = tag;
    purchases.mMedalGotTagNew_ = 0;
    purchases.IsTrail = trial;
}

Handle<UI_Vip> OpenVip() {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Vip>(UI_Vip::NAME);
}

// As the play page's VIP button opens it for a player without a medal.
const AddToGallery kVip{"UI_Vip", {.open = [](Journey&) {
                            HoldMedal(0);
                            const auto window = OpenVip();
                            return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                        }}};

// One case: the state to hold, and the names of nodes that must be on or off in it. The holder is
// a label for failure messages.
struct Shown {
    const char* holder;
    int tag;
    bool trial;
    std::vector<std::string> visible;
    std::vector<std::string> hidden;
};

}  // namespace

TEST_CASE_FIXTURE(TaskServer, "the window shows the blocks of the medal held") {
    // The two cases without a medal differ in the trial flag alone: set, it hides the trial button
    // and offers silver; clear, it does the reverse.
    const std::vector<Shown> cases{
        {"silver",
         1,
         false,
         {"Bg_SilverMedal", "Bg_GoldMedal", "Text_SilverSubscribed", "Btn_UpgradeGold", "Btn_SubVip"},
         {"Bg_VipMedal", "Btn_SubSilver", "Btn_SubTrial", "Btn_SubGold", "Text_GoldSubscribed"}},
        {"none, trial flag set",
         0,
         true,
         {"Bg_VipMedal", "Btn_SubVip", "Btn_SubGold", "Btn_SubSilver"},
         {"Bg_SilverMedal", "Bg_GoldMedal", "Btn_SubTrial", "Text_VipSubscribed"}},
        {"none, trial flag clear", 0, false, {"Bg_VipMedal", "Btn_SubVip", "Btn_SubTrial"}, {"Btn_SubSilver"}},
        {"gold",
         2,
         false,
         {"Bg_VipMedal", "Text_VipSubscribed", "Text_GoldSubscribed"},
         {"Btn_SubVip", "Btn_SubGold", "Bg_SilverMedal"}},
    };
    for (const Shown& c : cases) {
        CAPTURE(c.holder);
        HoldMedal(c.tag, c.trial);
        const auto window = OpenVip();
        REQUIRE(window);
        game.RunSeconds(1);
        for (const std::string& name : c.visible) {
            CAPTURE(name);
            // The name must exist in the window, since the result is used directly. IsActiveSelf
            // reads the node's own switch, whatever its parents are set to.
            CHECK(window->GetNode().FindDescendant(name)->IsActiveSelf());
        }
        for (const std::string& name : c.hidden) {
            CAPTURE(name);
            CHECK_FALSE(window->GetNode().FindDescendant(name)->IsActiveSelf());
        }
        if (c.tag == 0 && !c.trial) {
            const std::vector<std::string> faults = WindowFaults(window->GetNode());
            CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
            if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Vip_none.png");
        }
        // The cases share one fixture, so the window is closed and given time to go before the
        // next one opens under the same name.
        window->Close(true);
        game.RunSeconds(0.5);
    }
}

TEST_CASE_FIXTURE(TaskServer, "a medal's payment closes the window for its caller; another product only redraws") {
    HoldMedal(0);
    auto window = OpenVip();
    game.RunSeconds(1);
    int closedFor = 0;
    // The second argument is the callback counted here; the first is left empty.
    window->SetCallBack({}, [&] { ++closedFor; });
    // Neither a payload that is no number nor another product's id may close the window or call
    // back.
    UI_Manager::Refresh("PaymentResultWithPayload", "not a number");
    UI_Manager::Refresh("PaymentResultWithPayload", "2");
    game.RunSeconds(0.5);
    CHECK(closedFor == 0);
    REQUIRE(window);
    // The id is looked up by charge type rather than written out, and goes into the message as
    // text, just like the payloads above.
    const int medal = Running<ChargePoints>().GetPayIdFromChargeInfoByType(ChargeType::eMedalGoldNew);
    if (medal > 0) {
        UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(medal));
        game.RunSeconds(0.5);
        CHECK(closedFor == 1);
        CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(std::string(UI_Vip::NAME)));
    }
}
