/*
 * Drives the crystal window the way a player does, by taps on named nodes, and compares what it
 * shows with the running game's storage and wallet. Tests that need crystals or gems grant them
 * before the window opens, then buy sockets before anything is set in. The window's handle and the
 * last confirmation's text live in the fixture, so UnlockSocket works only after OpenWindow.
 * Purchases and fusions finish some time after their tap, so the tests poll the game's state
 * instead of reading it at once. Most tests end by comparing the game's books with the server's.
 */
#include <doctest/doctest.h>

#include <string>

#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/session/GameQueries.h"
#include "game/session/ListSelections.h"
#include "game/state/Storage.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "net/convert/ItemNumber.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/game/NewPlayer.h"
#include "support/player/HarmedTrips.h"
#include "support/ui/WindowCheck.h"
#include "tables/Crystal.h"
#include "ui/hangar/crystal/UI_CrystalCore.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/widgets/cells/CrystalCell.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

int CrystalRow(std::string_view name) {
    return TestGame::Row(tables::Crystal::kTable, name);
}

// Packs the table number and the row into one goods number. The server's ledger and the equip
// refresh take this number, while the storage's crystal dictionary is looked up by the bare row,
// so the two must not be mixed.
uint32_t CrystalId(std::string_view name) {
    return ItemNumber{tables::Crystal::kTable.number, CrystalRow(name)}.AsGoods();
}

// Gives 0 both for a crystal that has no stack in storage and for a stack whose count has run down
// to 0, so callers need not tell the two apart.
int Held(std::string_view name) {
    const auto stack = FindOrEmpty(Running<Storage>().mAllCrystalDic_, CrystalRow(name));
    return stack ? stack->mCount_ : 0;
}

/// The crystal core window over the hangar, with crystals held here and on the server alike.
struct AtCrystalCore : InHangar {
    /// The crystal cores open with the homeland's stage.
    AtCrystalCore() { ReachStage(15); }

    // The same count goes to the game's storage and to the server's ledger. Granting on one side
    // only would make CheckLedger report a difference that the tested action did not cause.
    static void Hold(std::string_view name, int count) {
        auto crystals = BaseItemData::CreateBaseItem<CrystalData>(tables::Crystal::kTable.number, CrystalRow(name));
        crystals->mCount_ = count;
        Running<Storage>().AddBaseItemToStorage(crystals, false);
        const uint32_t id = CrystalId(name);
        OnServer([id, count](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eCrystal, id, count); });
    }

    // Keeps the handle in the fixture, because UnlockSocket and the tests' polling lambdas read
    // the window through it.
    Handle<UI_CrystalCore> OpenWindow() {
        window = Open<UI_CrystalCore>(UI_CrystalCore::kName);
        game.RunSeconds(0.5);
        return window;
    }

    /// Buys socket s of the shown position through its confirmation.
    void UnlockSocket(int s) {
        // The socket must be the next one that can be bought and its price must be held. For a
        // socket that costs too much the tap brings a tip and no panel, so the confirm below would
        // have nothing to press.
        game.Tap(Format("UI_CrystalCore/Slots/Slot{0}", s));
        game.RunSeconds(0.4);
        // Read while the panel is still up, before the confirm closes it. The price test later
        // looks for the 200 gems in this text.
        asked = game.Read("UI_CrystalCore/Panel_UnlockSlot/Text_UnlockSlot");
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CrystalCoreUnlock");
        game.Tap("UI_CrystalCore/Panel_UnlockSlot/Btn_Confirm");
        // The socket does not open with the tap itself, so this polls for up to ten seconds.
        // REQUIRE ends the test on a timeout, since the steps that follow need an open socket.
        REQUIRE(game.RunUntil([&] { return window->CurInlaidData()->IsSlotUnlocked(s); }, 10));
        game.RunSeconds(0.5);
    }

    void CheckLedger() {
        // Gives requests still on their way a second to be answered before the two sides are
        // compared.
        game.RunSeconds(1);
        CheckNoDifferences(LedgerDifferences());
    }

    Handle<UI_CrystalCore> window;
    /// What the last unlock's confirmation asked.
    std::string asked;
};

}  // namespace

TEST_CASE_FIXTURE(AtCrystalCore, "a crystal set in fills the first open empty socket and raises the combat power") {
    Hold("Ruby3", 1);
    OpenWindow();
    UnlockSocket(0);
    // Read after the socket is open, so that the rise checked below comes from the crystal and not
    // from the purchase.
    const int power = Manager<GameQueries>().Power();
    // The crystal's cell opens its pop-up, whose button sets it in.
    game.Tap("UI_CrystalCore/Bg_CrystalCore/C0");
    game.WaitFor(UI_CrystalCore_Popup::kName);
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CrystalCorePopup");
    game.Tap("UI_CrystalCore_Popup/Btn_Equip");
    // Waits for the pointer itself, because the next line reads the row through it.
    REQUIRE(game.RunUntil([&] { return window->CurInlaidData()->GetCrystalData(0) != nullptr; }, 10));
    CHECK(window->CurInlaidData()->GetCrystalData(0)->mDataIndex_ == CrystalRow("Ruby3"));
    // Setting a crystal in moves it: the one Ruby3 held leaves the bag, so the count goes from 1
    // to 0.
    CHECK(Held("Ruby3") == 0);
    CHECK(Manager<GameQueries>().Power() > power);
    CHECK(game.Read("UI_CrystalCore/Slot0/Text_Level") == "Lv.3");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CrystalCore");
    CheckLedger();

    // Taken out again, it is back in the bag.
    game.Tap("UI_CrystalCore/Slots/Slot0");
    game.WaitFor(UI_CrystalCore_Popup::kName);
    game.RunSeconds(0.5);
    // For a crystal that already sits in a socket the pop-up hides both setting in and upgrading,
    // and taking out is what remains.
    CHECK_FALSE(UI_Manager::Find<UI_CrystalCore_Popup>()->GetNode().FindDescendant("Btn_Equip")->IsActiveSelf());
    CHECK_FALSE(
        UI_Manager::Find<UI_CrystalCore_Popup>()->GetNode().FindDescendant("Btn_CrystalCore_Upgrade")->IsActiveSelf());
    game.Tap("UI_CrystalCore_Popup/Btn_Unequip");
    REQUIRE(game.RunUntil([&] { return window->CurInlaidData()->GetCrystalData(0) == nullptr; }, 10));
    CHECK(Held("Ruby3") == 1);
    CheckLedger();
}

TEST_CASE_FIXTURE(AtCrystalCore, "the four sockets and their prices lie inside the stage's edge") {
    OpenWindow();
    const Handle<Node> root(&window->GetNode());
    const Rect stage = Named<UiRect>(root, "Stage").ScreenRect();
    for (int s = 0; s < 4; ++s) {
        CAPTURE(s);
        const Handle<Node> slot = root->FindDescendant(Format("Slot{0}", s));
        // The price tag is measured as well as the socket, since a child can reach beyond its
        // parent's rectangle.
        for (const Rect part : {slot->GetComponent<UiRect>()->ScreenRect(),
                                slot->Find("Btn_Unlock")->GetComponent<UiRect>()->ScreenRect()}) {
            // Only the vertical extent is compared: the part's lowest y against the stage's lowest
            // and its highest against the highest.
            CHECK(part.y >= stage.y);
            CHECK(part.Max().y <= stage.Max().y);
        }
    }
}

TEST_CASE_FIXTURE(AtCrystalCore, "only the socket after the last open one can be bought, for its price in gems") {
    // The 300 gems cover the first socket's 0 and the second's 200. What is left falls short of
    // the third's 500, and the red price, the greyed face and the tip further down depend on that
    // shortfall.
    GiveGems(300);
    OpenWindow();
    // Tells whether the socket's own button takes taps. This is separate from how its price tag
    // looks, which looksAble reads.
    const auto enabled = [&](int s) {
        return window->GetNode().FindDescendant(Format("Slot{0}", s))->GetComponent<Button>()->IsInteractable();
    };
    const auto shown = [&](int s, std::string_view part) {
        return window->GetNode()
            .FindDescendant(Format("Slot{0}", s))
            ->Find(Format("Btn_Unlock/{0}", part))
            ->IsActiveSelf();
    };
    const auto price = [&](int s) {
        return window->GetNode()
            .FindDescendant(Format("Slot{0}", s))
            ->Find("Btn_Unlock/Text_Price")
            ->GetComponent<Text>();
    };
    // Goes by thresholds rather than one exact colour: red above 0.6 with green below 0.35. White
    // fails the test because its green is high.
    const auto red = [&](int s) { return price(s)->GetColor().r > 0.6f && price(s)->GetColor().g < 0.35f; };
    // Reads the look of the tag's face, which can disagree with enabled. After the second purchase
    // socket 2 takes taps but looks greyed, while socket 3 takes none and still looks able.
    const auto looksAble = [&](int s) {
        return button_look::LooksAbleToAct(*window->GetNode().FindDescendant(Format("Slot{0}", s))->Find("Btn_Unlock"));
    };
    CHECK(price(0)->GetText() == "0");
    CHECK(price(1)->GetText() == "200");
    // The first socket opens for nothing: its lock is sprung, and no gem stands beside its price as on a purchase.
    const auto lock = [&](int s) {
        return window->GetNode()
            .FindDescendant(Format("Slot{0}", s))
            ->Find("Locked")
            ->GetComponent<Image>()
            ->GetSprite()
            ->name;
    };
    CHECK(lock(0) == "LockOpen");
    CHECK_FALSE(shown(0, "Gem"));
    // With no gem beside it, the free price stands at the middle of its tag.
    {
        const Handle<Node> tag = window->GetNode().FindDescendant("Slot0")->Find("Btn_Unlock");
        const Rect face = UiRect::Of(*tag).ScreenRect();
        const Rect words = UiRect::Of(price(0)->GetNode()).ScreenRect();
        // Compares the two centres, left edge plus half the width, with a small relative tolerance
        // for rounding in the layout.
        CHECK(words.x + words.width / 2 == doctest::Approx(face.x + face.width / 2).epsilon(0.01));
    }
    // A price in the count's one form, its thousands apart.
    const auto figure = [](std::string text) {
        // Without this, std::stoi would stop at the comma and read "1,000" as 1.
        std::erase(text, ',');
        return std::stoi(text);
    };
    // Socket 0 is left out because it is free: it has the open lock and no gem, as checked above.
    for (const int s : {1, 2, 3}) {
        CAPTURE(s);
        CHECK(lock(s) == "Lock");
        CHECK(shown(s, "Gem"));
        // A price that is more than the gems held is red, also on a socket that waits for the one before it.
        CHECK(red(s) == (Running<Wallet>().DiamondCount() < figure(price(s)->GetText())));
    }
    UnlockSocket(0);
    CHECK_FALSE(enabled(0));  // open and empty
    // Opening one socket hands the turn to the next one alone: socket 1 becomes active, while 2
    // and 3 stay disabled with the inactive background.
    CHECK(enabled(1));
    CHECK(shown(1, "Bg_Active"));
    for (const int s : {2, 3}) {
        CAPTURE(s);
        CHECK_FALSE(enabled(s));
        CHECK(shown(s, "Bg_Inactive"));
    }
    // Read after the free socket has been opened, so the difference below is the second socket's
    // price and nothing else.
    const int gems = Running<Wallet>().DiamondCount();
    UnlockSocket(1);
    CHECK(asked.find("200") != std::string::npos);
    CHECK(Running<Wallet>().DiamondCount() == gems - 200);
    CHECK(enabled(2));
    // The next socket's 500 gems are not held: the price is red on a greyed face. The last waits on its own face.
    CHECK(red(2));
    CHECK_FALSE(looksAble(2));
    CHECK(looksAble(3));
    CHECK(red(3));
    CHECK(shown(3, "Bg_Inactive"));
    // The third costs 500: tip 7, and nothing is asked.
    std::vector<int> tips;
    // The listener is added just before the tap, so tips from the earlier purchases are not
    // counted and the list must hold tip 7 alone.
    Running<Tips>().OnTipShown.Add([&](int tip) { tips.push_back(tip); });
    game.Tap("UI_CrystalCore/Slots/Slot2");
    game.RunSeconds(0.5);
    CHECK(tips == std::vector<int>{7});
    CHECK_FALSE(window->GetNode().Find("Panel_UnlockSlot")->IsActiveSelf());
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, "UI_LackShop_Gem", true);
    CheckLedger();
}

TEST_CASE_FIXTURE(AtCrystalCore, "a socket's unlock confirmed twice while its panel closes is bought once") {
    GiveGems(300);
    OpenWindow();
    const int gems = Running<Wallet>().DiamondCount();
    const int price = window->CurInlaidData()->mGemCostList.at(0);
    game.Tap("UI_CrystalCore/Slots/Slot0");
    game.RunSeconds(0.4);
    game.Tap("UI_CrystalCore/Panel_UnlockSlot/Btn_Confirm");
    // Only two steps pass between the confirms, so the second one lands while the panel is still
    // closing. A longer wait would find the panel gone and test nothing.
    game.Step(2);
    game.Tap("UI_CrystalCore/Panel_UnlockSlot/Btn_Confirm");
    REQUIRE(game.RunUntil([&] { return window->CurInlaidData()->IsSlotUnlocked(0); }, 10));
    CHECK(Running<Wallet>().DiamondCount() == gems - price);
    CheckLedger();
}

TEST_CASE_FIXTURE(AtCrystalCore,
                  "a socket bought or a crystal set in whose answer is lost after the server booked it: the game "
                  "takes the server's crystals and sockets once the link is back, and the window shows them") {
    GiveGems(300);
    Hold("Ruby3", 1);
    OpenWindow();
    FaultyLink link;
    StandBehind(link);
    // Aims at the request whose number equals the count so far. With five requests counted,
    // numbers 0 to 4 are past and number 5 is hit. It must therefore be called right before the
    // tap, or another request could take the fault.
    const auto loseNextAnswer = [&] { link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests); };
    // Kept to show later that the window still uses the same object after the recovery, so the
    // server's sockets were taken into it and it was not replaced.
    const auto sockets = window->CurInlaidData();
    // doctest runs the whole test again for each subcase, with a new fixture, so this is true only
    // in the pass that sets the crystal in.
    bool setIn = false;
    SUBCASE("a socket bought") {
        loseNextAnswer();
        game.Tap("UI_CrystalCore/Slots/Slot0");
        game.RunSeconds(0.4);
        game.Tap("UI_CrystalCore/Panel_UnlockSlot/Btn_Confirm");
    }
    SUBCASE("a crystal set in") {
        // The purchase completes before the fault is armed, so that only the answer to setting the
        // crystal in is lost.
        UnlockSocket(0);
        game.Tap("UI_CrystalCore/Bg_CrystalCore/C0");
        game.WaitFor(UI_CrystalCore_Popup::kName);
        game.RunSeconds(0.5);
        loseNextAnswer();
        game.Tap("UI_CrystalCore_Popup/Btn_Equip");
        setIn = true;
    }
    game.RunSeconds(21);
    // Proves that the answer really was dropped. Without this the checks below would also pass on
    // a trip that nothing had disturbed.
    REQUIRE(link.Counts().struck);
    game.WaitUntilGone("UI_Tips_Network_Error", 30);
    game.RunSeconds(3);
    // Before, the game kept the socket locked, or the crystal in the bag, until the next login.
    CHECK(window->CurInlaidData() == sockets);
    CHECK(sockets->IsSlotUnlocked(0));
    CHECK_FALSE(window->GetNode().FindDescendant("Slot0")->Find("Btn_Unlock")->IsActiveSelf());
    // Both passes end with socket 0 open. A bought socket is still empty and Ruby3 stays in the
    // bag, while a crystal set in fills the socket and leaves the bag at 0.
    CHECK(static_cast<bool>(sockets->GetCrystalData(0)) == setIn);
    if (setIn) CHECK(game.Read("UI_CrystalCore/Slot0/Text_Level") == "Lv.3");
    CHECK(Held("Ruby3") == (setIn ? 0 : 1));
    CheckLedger();
    // The link errors were provoked on purpose here, so they are not to count against the test.
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(AtCrystalCore, "the positions list the crystals of their type numbers") {
    Hold("Ruby1", 1);
    // Two are held to show that the list has one entry for each crystal and not one for each
    // stack: the chip and wingman positions expect 2 entries.
    Hold("Sapphire1", 2);
    Hold("Amber1", 1);
    OpenWindow();
    // Chips take type 2 and wingmen type 3, whatever the names of those values say.
    for (const auto& [position, row, units] : std::vector<std::tuple<int, const char*, size_t>>{
             {0, "Ruby1", 1}, {1, nullptr, 0}, {2, "Sapphire1", 2}, {3, "Sapphire1", 2}, {4, "Amber1", 1}}) {
        CAPTURE(position);
        game.Tap(Format("UI_CrystalCore/Positions/Tgl_Pos{0}", position));
        game.RunSeconds(0.2);
        REQUIRE(window->CrystalList().size() == units);
        // Position 1 has no crystals and so a null row, which keeps the first entry of an empty
        // list from being read.
        if (row) CHECK(window->CrystalList()[0]->mDataIndex_ == CrystalRow(row));
        CHECK(window->GetNode().FindDescendant("Text_Crystal_empty")->IsActiveSelf() == (units == 0));
        // The well is one row of crystals high, with them or with the word that there are none.
        const Rect well = Named<UiRect>(window->GetNode(), "Bg_CrystalCore").ScreenRect();
        // 130 plus twice 8 makes 146. The empty position 1 has to give the same height as the
        // filled ones, so the well does not jump when the position changes.
        CHECK(well.height == doctest::Approx(130.f + 2 * 8.f));
        const Rect word = Named<UiRect>(window->GetNode(), "Text_Crystal_empty").ScreenRect();
        CHECK(word.y >= well.y);
        CHECK(word.Max().y <= well.Max().y);
    }
}

TEST_CASE_FIXTURE(AtCrystalCore, "three of a kind in the fuse slots lock the rest, and fusing makes the next kind") {
    Hold("Ruby1", 4);
    Hold("Topaz2", 1);
    OpenWindow();
    game.Tap("UI_CrystalCore/Tgl_Strengthening");
    game.RunSeconds(0.3);
    const auto& units = window->CurForgeList();
    // Four Ruby1 and one Topaz2 make five entries, as the fuse list also has one entry for each
    // crystal.
    REQUIRE(units.size() == 5);
    // Kinds held three times or more come first.
    CHECK(units[0]->mDataIndex_ == CrystalRow("Ruby1"));
    CHECK(units[4]->mDataIndex_ == CrystalRow("Topaz2"));
    for (int i = 0; i < 3; ++i) {
        game.Tap(Format("UI_CrystalCore/ForgeGrid/F{0}", i));
        game.RunSeconds(0.4);
    }
    // The fourth Ruby1 is locked although it is of the chosen kind, because the three slots are
    // full. Topaz2 would not match in any case.
    CHECK(units[3]->mForgeState_ == UI_CrystalCore::eLocked);
    CHECK(units[4]->mForgeState_ == UI_CrystalCore::eLocked);
    CHECK(units[0]->mForgeState_ == UI_CrystalCore::eInForge);
    CHECK(window->GetNode().FindDescendant("Btn_Strengthening")->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CrystalCoreFuse");
    // A tap on a chosen one frees the others again.
    game.Tap("UI_CrystalCore/ForgeGrid/F0");
    game.RunSeconds(0.2);
    // With two Ruby1 still in the slots, only another Ruby1 can complete the three. The spare one
    // is therefore freed, while Topaz2 stays locked.
    CHECK(units[3]->mForgeState_ == UI_CrystalCore::eFree);
    CHECK(units[4]->mForgeState_ == UI_CrystalCore::eLocked);
    CHECK_FALSE(window->GetNode().FindDescendant("Btn_Strengthening")->IsActiveSelf());
    // The fourth Ruby1 takes the place of the first, so entries 1, 2 and 3 are fused.
    game.Tap("UI_CrystalCore/ForgeGrid/F3");
    game.RunSeconds(0.4);
    game.Tap("UI_CrystalCore/Btn_Strengthening");
    REQUIRE(game.RunUntil([&] { return Held("Ruby2") == 1; }, 10));
    // Three of the four Ruby1 went into the one Ruby2, which leaves 4 - 3 = 1.
    CHECK(Held("Ruby1") == 1);
    game.RunSeconds(0.5);
    // One Ruby1, one Ruby2 and one Topaz2 are left. No kind is held three times, so there is
    // nothing to fuse all of.
    CHECK_FALSE(window->GetNode().FindDescendant("Btn_StrengtheningAll")->IsActiveSelf());
    CheckLedger();
}

TEST_CASE_FIXTURE(AtCrystalCore, "seven of one crystal give two ticked fuse-all rows, sent as one request of two") {
    Hold("Emerald1", 7);
    OpenWindow();
    game.Tap("UI_CrystalCore/Tgl_Strengthening");
    game.RunSeconds(0.3);
    game.Tap("UI_CrystalCore/Btn_StrengtheningAll");
    game.WaitFor(UI_CrystalCoreAll_Popup::kName);
    game.RunSeconds(0.5);
    const auto popup = UI_Manager::Find<UI_CrystalCoreAll_Popup>();
    // A row stands for one fusion of three: seven crystals give two rows and one crystal over.
    REQUIRE(popup->Rows().size() == 2);
    // The ticks are kept in the shared ListSelections, one for each row and in this case set from
    // the start, so confirming without touching them fuses both rows.
    CHECK(Manager<ListSelections>().mForgeSelectedTagList == std::vector<bool>{true, true});
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CrystalCoreAll");
    // Set up before the confirm, because it has to catch the refresh that the confirm leads to.
    RefreshWatch reset("UI_CrystalCore_ResetForgeDataAndUI");
    game.Tap("UI_CrystalCoreAll_Popup/Btn_Confirm");
    // Nothing is left to fuse, so the pop-up closes, and the window rebuilds its fuse tab.
    game.WaitUntilGone(UI_CrystalCoreAll_Popup::kName);
    // Two fusions use 6 of the 7 crystals, so 1 Emerald1 is left beside 2 new Emerald2. The
    // rebuilt list below therefore has 3 entries.
    CHECK(Held("Emerald1") == 1);
    CHECK(Held("Emerald2") == 2);
    // Two rows were fused, yet the window is told to reset only once.
    CHECK(reset.Texts().size() == 1);
    CHECK(window->CurForgeList().size() == 3);
    CheckLedger();
}

TEST_CASE_FIXTURE(AtCrystalCore, "with every open socket full, setting a crystal in swaps it for the one chosen") {
    Hold("Ruby1", 1);
    Hold("Ruby2", 1);
    OpenWindow();
    UnlockSocket(0);
    // Sends the crystal's goods number as text straight to the window, without going through the
    // pop-up. Socket 0 is open and empty, so the crystal goes in without a question.
    UI_Manager::Refresh("UI_CrystalCore_Equip", std::to_string(CrystalId("Ruby1")));
    REQUIRE(game.RunUntil([&] { return window->CurInlaidData()->GetCrystalData(0) != nullptr; }, 10));
    game.RunSeconds(0.3);
    // Now no open socket is empty, so the same refresh raises the exchange panel and waits for a
    // choice.
    UI_Manager::Refresh("UI_CrystalCore_Equip", std::to_string(CrystalId("Ruby2")));
    game.RunSeconds(0.2);
    CHECK(window->GetNode().Find("Panel_Exchange")->IsActiveSelf());
    // Arrows stand only at sockets that can be swapped. Socket 0 is open and filled, socket 1 is
    // still locked.
    CHECK(window->GetNode().Find("Panel_Exchange/Arrow0")->IsActiveSelf());
    CHECK_FALSE(window->GetNode().Find("Panel_Exchange/Arrow1")->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CrystalCoreExchange");
    game.Tap("UI_CrystalCore/Panel_Exchange/Arrow0");
    REQUIRE(game.RunUntil(
        [&] { return window->CurInlaidData()->GetCrystalData(0)->mDataIndex_ == CrystalRow("Ruby2"); }, 10));
    // The crystal pushed out returns to the bag, and the one that took its place leaves it.
    CHECK(Held("Ruby1") == 1);
    CHECK(Held("Ruby2") == 0);
    // A parameter that is no number is passed over.
    UI_Manager::Refresh("UI_CrystalCore_Equip", "ruby");
    UI_Manager::Refresh("UI_CrystalCore_Unequip", "");
    game.RunSeconds(0.3);
    // Covers two things: the panel closed after the swap, and neither of the unreadable parameters
    // raised it again.
    CHECK_FALSE(window->GetNode().Find("Panel_Exchange")->IsActiveSelf());
    CheckLedger();
}

TEST_CASE_FIXTURE(AtCrystalCore, "closing tells the equipment page to redraw, whatever was done") {
    OpenWindow();
    // The watches start once the window is open, so that they count what closing sends and not
    // what opening may have sent. Nothing is changed in the window in between.
    RefreshWatch totals("UpdateEquipUI_RefreshAtkAndHp");
    RefreshWatch entry("Page_Play_CheckCrystal");
    RefreshWatch slots("UpdateEquipUI_RefreshEquipedInfo");
    game.Tap("UI_CrystalCore/Btn_Back");
    game.WaitUntilGone(UI_CrystalCore::kName);
    CHECK(totals.Texts().size() == 1);
    CHECK(entry.Texts().size() == 1);
    CHECK(slots.Texts().size() == 1);
}

TEST_CASE_FIXTURE(InHangar, "a crystal shown from elsewhere offers nothing to do, and one shown without data closes") {
    auto crystal = BaseItemData::CreateBaseItem<CrystalData>(tables::Crystal::kTable.number, CrystalRow("Opal4"));
    // Without InitWithData the pop-up has no crystal to show and goes away by itself. The second
    // one below gets its data before any time runs, and so it stays.
    REQUIRE(UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_CrystalCore_Popup::kName));
    game.WaitUntilGone(UI_CrystalCore_Popup::kName);
    const auto popup =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_CrystalCore_Popup>(UI_CrystalCore_Popup::kName);
    // The second argument makes it show only, which hides the whole button group.
    popup->InitWithData(crystal, true, -1);
    game.RunSeconds(0.5);
    CHECK_FALSE(popup->GetNode().FindDescendant("BtnGroup")->IsActiveSelf());
    CHECK(game.Read("UI_CrystalCore_Popup/Text_Level") == "Lv.4");
    game.Tap("UI_CrystalCore_Popup/Btn_Close");
    game.WaitUntilGone(UI_CrystalCore_Popup::kName);
}

TEST_CASE_FIXTURE(InHangar, "a crystal's panel ends under its abilities, or under the buttons that follow them") {
    // With false the buttons follow the abilities, with true they are hidden, so the panel has to
    // end at a different place in each pass.
    for (const bool onlyShow : {false, true}) {
        CAPTURE(onlyShow);
        auto crystal = BaseItemData::CreateBaseItem<CrystalData>(tables::Crystal::kTable.number, CrystalRow("Opal4"));
        const auto popup =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_CrystalCore_Popup>(UI_CrystalCore_Popup::kName);
        popup->InitWithData(crystal, onlyShow, -1);
        game.RunSeconds(0.5);
        const Node& root = popup->GetNode();
        const Node& lines = *root.FindDescendant("Text_Ab")->Parent();
        // Less than a tenth of the abilities' own area may be bare. The next check looks at the
        // whole body and allows no empty band of 40 or more.
        CHECK(BareShare(lines, lines) < 0.1f);
        CHECK(TallestBareBand(*root.FindDescendant("Body")) < 40.f);
        game.Tap("UI_CrystalCore_Popup/Btn_Close");
        // The next pass opens a window of the same name and taps it by that name, so this one must
        // be gone first.
        game.WaitUntilGone(UI_CrystalCore_Popup::kName);
    }
}
