/*
 * Buys battle experience with gems through the shortage window and checks the price, the balance,
 * the experience and the callback. ShortOfExperience sets up a battle with an exact number of gems
 * and opens the window; its tests then tap or press back, let half a second pass and compare
 * Wallet and BattleTally with what they held before. The last test makes the same purchase in
 * InHangar and compares the ledgers as well. One test stands apart and covers the count on a
 * reward's icon.
 */
#include <doctest/doctest.h>

#include "data/Tables.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "support/game/NewPlayer.h"
#include "support/game/TestGame.h"
#include "support/player/Journey.h"
#include "tables/Stage.h"
#include "ui/widgets/commerce/UI_ExpLack_Popup.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

/// A campaign battle whose shop lacks `missing` experience, with the gems given, and the server switch off.
struct ShortOfExperience {
    // The members are initialised before this body, so the battle is already running here. The
    // prepare step comes before the window opens, so that a price it changes is the one the window
    // shows.
    explicit ShortOfExperience(int gems, int missing = 3, const std::function<void()>& prepare = {}) {
        *SessionFlags::IsUseTcp = false;
        if (prepare) prepare();
        // Gives the difference, which may be negative: with 50 gems in the wallet and 30 asked
        // for, it gives -20. The tests can then rely on the exact balance.
        NewPlayer::Give(ItemType::eDiamond, gems - Running<Wallet>().DiamondCount());
        expBefore = Running<BattleTally>().mExpInBattle_;
        // The battle's own screen is the base of the back key's windows.
        BackKeyControl::GetInstance()->registUIWindow(hud, nullptr);
        popup = UI_Manager::Open<UI_ExpLack_Popup>();
        popup->InitWithData(missing, [this] { ++bought; });
        game.RunSeconds(0.5);
    }

    // Declared first, so that the game exists before the node below is created and outlives both
    // handles.
    Journey game = Journey::InBattle(Journey::Stage{1});
    Handle<Node> hud = Node::Create("UI_InGame");
    Handle<UI_ExpLack_Popup> popup;
    int expBefore = 0;
    int bought = 0;
};

}  // namespace

TEST_CASE("three missing experience cost the stage's price per point in gems") {
    struct Case {
        std::string storedPrice;
        int expected;
    };
    // Three points at 10 cost 30 and at 15 cost 45. A stored price of 0 does not make them free:
    // it falls back to 10 a point, so 30 again.
    for (const Case& given : {Case{"0", 30}, Case{"10", 30}, Case{"15", 45}}) {
        CAPTURE(given.storedPrice);
        const int row = 1;
        std::string before;
        // Handed to the fixture, which calls it once its battle has started. It keeps the old cell
        // so that the end of the case can put it back.
        const auto setPrice = [&] {
            before = TestGame::StoredCell(tables::Stage::GemPrice, row);
            TestGame::StoredCell(tables::Stage::GemPrice, row) = given.storedPrice;
            TestGame::Reparse();
        };
        {
            // The wallet holds exactly the price, so a purchase at the right price leaves 0.
            ShortOfExperience shop(given.expected, 3, setPrice);
            CHECK(shop.game.Read("UI_ExpLack_Popup/Text_Price") == ToText(given.expected));
            shop.game.Tap("UI_ExpLack_Popup/Btn_Buy");
            shop.game.RunSeconds(0.5);
            CHECK(Running<Wallet>().DiamondCount() == 0);
            CHECK(Running<BattleTally>().mExpInBattle_ == shop.expBefore + 3);
            CHECK(shop.bought == 1);
            CHECK_FALSE(shop.game.IsOpen("UI_ExpLack_Popup"));
            // The table outlasts the case, so the cell is restored and parsed again. The checks
            // above go on after a failure and still reach this; a REQUIRE in their place would
            // skip it.
            TestGame::StoredCell(tables::Stage::GemPrice, row) = before;
            TestGame::Reparse();
        }
    }
}

TEST_CASE("a gem short, the price is red on a greyed face, the experience is not bought and the window stays") {
    // Three points cost 30, so 29 is the largest balance that must be refused.
    ShortOfExperience shop(29);
    const Node& buy = *shop.popup->GetNode().FindDescendant("Btn_Buy");
    CHECK_FALSE(button_look::LooksAbleToAct(buy));
    shop.game.Tap("UI_ExpLack_Popup/Btn_Buy");
    shop.game.RunSeconds(0.5);
    CHECK(Running<Wallet>().DiamondCount() == 29);
    CHECK(Running<BattleTally>().mExpInBattle_ == shop.expBefore);
    CHECK(shop.bought == 0);
    CHECK(shop.game.IsOpen("UI_ExpLack_Popup"));
    // The gem that comes while it waits, as from the shortage's shop, makes the price payable at once.
    Running<Wallet>().SetDiamondValue(30);
    // No frame runs between the new balance and this check, so the button has to follow the wallet
    // within the call itself.
    CHECK(button_look::LooksAbleToAct(buy));
}

TEST_CASE("outside the campaign a point of experience costs 10 gems whatever the stage says") {
    Journey game = Journey::InBattle(Journey::Activity{1});
    const auto popup = UI_Manager::Open<UI_ExpLack_Popup>();
    popup->InitWithData(2, {});
    game.RunSeconds(0.5);
    CHECK(popup->PricePerPoint() == 10);
    CHECK(game.Read("UI_ExpLack_Popup/Text_Price") == "20");
}

TEST_CASE("the back key and the backdrop close the window without buying") {
    for (const bool byBack : {true, false}) {
        // 100 gems cover the price of 30, so a purchase made by mistake would show as a balance of
        // 70.
        ShortOfExperience shop(100);
        if (byBack) {
            shop.game.PressBack();
        } else {
            shop.game.TapAt({40, 40});
        }
        shop.game.RunSeconds(0.5);
        CHECK_FALSE(shop.game.IsOpen("UI_ExpLack_Popup"));
        CHECK(Running<Wallet>().DiamondCount() == 100);
    }
}

#include "data/items/ItemData.h"
#include "ui/widgets/commerce/RewardIcons.h"

TEST_CASE("a super-value reward shows its count only for more than one item") {
    TestGame game;
    game.Start();
    const auto icon =
        game.Spawn(R"xml(<Node name="Reward" size="120"><Canvas/><Image/><Button/><SuperValuePopup_ItemSAComponent/>
      <Node name="Img_Icon"><Image/></Node><Node name="Text_Count"><Text/></Node></Node>)xml")
            ->GetComponent<SuperValuePopup_ItemSAComponent>();
    icon->InitWithItemData(ItemData::CreateGoldItem(1));
    CHECK_FALSE(icon->Text_Count->GetNode().IsActiveSelf());
    // The same component is filled again, so this also checks that a count hidden for one item
    // comes back for two.
    icon->InitWithItemData(ItemData::CreateGoldItem(2));
    CHECK(icon->Text_Count->GetNode().IsActiveSelf());
    CHECK(icon->Text_Count->GetText() == "x2");
}

#include "whole/ui/hangar/InHangar.h"

TEST_CASE("experience bought with gems is booked by the server too, so that the two agree after") {
    InHangar hangar;
    InHangar::GiveGems(30);
    const int expBefore = Running<BattleTally>().mExpInBattle_;
    // The window takes its count before it starts.
    const Handle<UI_ExpLack_Popup> popup = UI_Manager::Open<UI_ExpLack_Popup>();
    REQUIRE(popup);
    int bought = 0;
    popup->InitWithData(3, [&] { ++bought; });
    hangar.game.RunSeconds(0.5);
    CHECK(hangar.game.Read("UI_ExpLack_Popup/Text_Price") == "30");
    hangar.game.Tap("UI_ExpLack_Popup/Btn_Buy");
    // The callback is awaited rather than expected after a fixed delay, and the test stops here if
    // it does not come.
    REQUIRE(hangar.game.RunUntil([&] { return bought == 1; }, 10));
    // Lets both sides finish their booking before the ledgers are compared.
    hangar.game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == 0);
    CHECK(Running<BattleTally>().mExpInBattle_ == expBefore + 3);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
