/*
 * Opens two reward windows over a running battle on stage 0 and checks what they show, what they
 * change and when they close. The piggy bank's window is fed through the PiggyBank manager and
 * read frame by frame until it closes by itself. The level-up window is given a level, pays its
 * gems into the Wallet and stays open until it is tapped.
 */
#include <doctest/doctest.h>

#include "game/offers/PiggyBank.h"
#include "game/state/Wallet.h"
#include "protocol/common/Offers.pb.h"
#include "support/player/Journey.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/battle/rewards/UI_PiggyBank_GameOver.h"

TEST_CASE("the piggy bank counts a battle's gems up in five steps, ends on what it holds, and shows them once") {
    struct Case {
        int added, held, max;
        std::vector<std::string> counts;
        bool full;
    };
    const Case cases[] = {
        // The sixth step, 5, comes with the final count.
        {7, 57, 100, {"+0", "+1", "+2", "+3", "+4", "+7"}, false},
        {3, 100, 100, {}, true},
    };
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    for (const Case& given : cases) {
        CAPTURE(given.added);
        auto bank = std::make_shared<PiggyBankData>();
        bank->set_curdiamond(given.held);
        bank->set_basediamond(50);
        bank->set_maxdiamond(given.max);
        Manager<PiggyBank>().mPiggyBankData_ = bank;
        Manager<PiggyBank>().mPiggAddDiamond = given.added;

        const Handle<UI_PiggyBank_GameOver> window = UI_Manager::Open<UI_PiggyBank_GameOver>();
        std::vector<std::string> seen;
        // The handle turns false once the window is gone, which ends the loop. The limit of 600
        // frames lets a window that stays open fail the check below instead of hanging the test.
        for (int frame = 0; frame < 600 && window; ++frame) {
            game.Step();
            if (!window) break;
            const auto shown = [&](std::string_view name) {
                return window->GetNode().FindDescendant(name)->IsActive();
            };
            // Added on every frame that shows the text, so "full" can appear many times. That is
            // why the full case asks for a count above zero, not for an exact list.
            if (shown("Text_Completed")) seen.push_back("full");
            if (!shown("Text_TMP_GemNum")) continue;
            const std::string count = game.Read("UI_PiggyBank_GameOver/Text_TMP_GemNum");
            if (seen.empty() || seen.back() != count) seen.push_back(count);
        }
        CHECK_FALSE(window);
        if (given.full) {
            CHECK(std::ranges::count(seen, "full") > 0);
        } else {
            CHECK(seen == given.counts);
        }
        CHECK(Manager<PiggyBank>().mPiggAddDiamond == 0);
    }
}

TEST_CASE("a new rank level grants 20 gems, once, and waits for a tap") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    const int gems = Running<Wallet>().DiamondCount();
    const Handle<UI_LevelUp_Reward> reward = UI_Manager::Open<UI_LevelUp_Reward>();
    reward->InitWithData(3);
    game.RunSeconds(2);
    CHECK(Running<Wallet>().DiamondCount() == gems + UI_LevelUp_Reward::kRewardGems);
    CHECK(game.Read("UI_LevelUp_Reward/Text_TMP_Level") == "3");
    CHECK(game.IsOpen(UI_LevelUp_Reward::kName));
    game.Tap("UI_LevelUp_Reward/Text_TMP_Level");
    game.WaitUntilGone(UI_LevelUp_Reward::kName);
    // The same total as before the tap shows that closing the window pays nothing more.
    CHECK(Running<Wallet>().DiamondCount() == gems + UI_LevelUp_Reward::kRewardGems);
}
