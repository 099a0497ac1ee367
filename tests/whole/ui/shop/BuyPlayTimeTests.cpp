/*
 * Puts the question of one more entry in front of a player and checks what the player sees and
 * what the caller hears. Each case sets the gems and the counts first, opens the window, hands it
 * a price or an activity together with a listener, and lets half a second pass before it reads or
 * taps. The listener gathers answers on the player object, so a yes, a no and silence can be told
 * apart.
 */
#include <doctest/doctest.h>

#include <cstdlib>
#include <optional>

#include "game/modes/EndlessRecord.h"
#include "game/state/Wallet.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/DailyAllowances.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "support/Screenshot.h"
#include "ui/shop/UI_Activity_BuyPlayTime.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

constexpr std::string_view kWindow = "UI_Activity_BuyPlayTime";

/// A player in the menu with the gems given, asked whether one more entry is worth its price.
struct AskedForEntry : InHangar {
    // The argument is a difference, not a target: what is already held is taken off, so the wallet
    // ends at exactly `gems`.
    explicit AskedForEntry(int gems) { GiveGems(gems - Running<Wallet>().DiamondCount()); }

    Handle<UI_Activity_BuyPlayTime> Ask() { return Open<UI_Activity_BuyPlayTime>(kWindow); }
    // The returned callback points at this player, so it must not run after the player is gone.
    std::function<void(bool)> Listen() {
        return [this](bool sure) { answers.push_back(sure); };
    }

    std::vector<bool> answers;
};

}  // namespace

TEST_CASE("the endless entry costs its 50 gems: with fewer the gem shop is offered and the caller hears nothing") {
    struct Case {
        int gems;
        bool bought;
    };
    // The two cases sit on either side of the price: 50 gems just pay for it, 49 are one short.
    for (const Case& given : {Case{50, true}, Case{49, false}}) {
        CAPTURE(given.gems);
        AskedForEntry player(given.gems);
        Manager<EndlessRecord>().mEndlessDiamondBuyTimes_ = 2;
        const auto window = player.Ask();
        window->InitByEndless(50, player.Listen());
        player.game.RunSeconds(0.5);
        if (given.bought && std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("BuyPlayTime_Endless");
        CHECK(player.game.Read("UI_Activity_BuyPlayTime/Btn_BuyPlayTime/Content/Text_Price") == "50");
        // The question says the count, once.
        CHECK(player.game.Read("UI_Activity_BuyPlayTime/Text_Content_3").find('2') != std::string::npos);
        CHECK_FALSE(window->GetNode().FindDescendant("Text_PlayTime_2")->IsActive());
        player.game.Tap("UI_Activity_BuyPlayTime/Btn_BuyPlayTime");
        player.game.RunSeconds(0.5);
        // A no would put false in the list, so the empty list for 49 gems also shows that the
        // listener was not called with a refusal.
        CHECK(player.answers == (given.bought ? std::vector<bool>{true} : std::vector<bool>{}));
        // A yes closes the pop-up; a shortage leaves it open along with the gem shop.
        CHECK(player.game.IsOpen(kWindow) != given.bought);
        CHECK(player.game.IsOpen("UI_LackShop_Gem") != given.bought);
        // The pop-up only asks: the caller buys the entry.
        CHECK(Running<Wallet>().DiamondCount() == given.gems);
    }
}

TEST_CASE("an activity's entry is priced by the activity and counts the entries that it still sells today") {
    AskedForEntry player(500);
    Manager<DailyAllowances>().mActivityLevelStatus = std::make_shared<ActivityLevelStatus>();
    auto zone = std::make_shared<Activity>();
    zone->set_id("21");
    zone->set_activityid(3);
    zone->set_diamondcount(80);
    // The activity says 3 in both counts while 1 is set for it below, so the digit looked for in
    // the text cannot come from these two fields.
    zone->set_maxbuynumber(3);
    zone->set_remainbuynumber(3);
    REQUIRE(Manager<ActivityEntries>().SetActivityBuyEnterTime(*zone, 1));
    const auto window = player.Ask();
    window->InitByActivity(zone, player.Listen());
    player.game.RunSeconds(0.5);
    CHECK(window->GemCost() == 80);
    CHECK(player.game.Read("UI_Activity_BuyPlayTime/Btn_BuyPlayTime/Content/Text_Price") == "80");
    CHECK(player.game.Read("UI_Activity_BuyPlayTime/Text_Content_3").find('1') != std::string::npos);
    player.game.Tap("UI_Activity_BuyPlayTime/Btn_BuyPlayTime");
    player.game.RunSeconds(0.5);
    CHECK(player.answers == std::vector<bool>{true});
}

TEST_CASE("the close button, the backdrop and the back key close the entry's pop-up and tell the caller nothing") {
    // Each way gets a player and a listener of its own, so an answer from one way cannot show up
    // in the next.
    for (const int way : {0, 1, 2}) {
        CAPTURE(way);
        AskedForEntry player(500);
        const auto window = player.Ask();
        window->InitByEndless(50, player.Listen());
        player.game.RunSeconds(0.5);
        if (way == 0) player.game.Tap("UI_Activity_BuyPlayTime/Btn_Close");
        if (way == 1) player.game.TapAt({40, 40});
        if (way == 2) player.game.PressBack();
        player.game.RunSeconds(0.5);
        CHECK_FALSE(player.game.IsOpen(kWindow));
        CHECK(player.answers.empty());
    }
}
